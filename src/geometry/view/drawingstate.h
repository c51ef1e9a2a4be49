// The geometry drawing's working state, kept apart from the widgets that
// show it: the tool in use, the scale unit, the zoom steps, the pick of two
// entities for Connect, the candidates each set of Keep buttons offers, the
// pairs of lines and the entities its lists offer, and the Edit menu's two
// switches. The window renders its captions, check marks, lists and
// read-outs from it and never reads them back.
#pragma once

#include <QSet>
#include <QString>
#include <array>
#include <optional>

#include <vector>

#include "geometry/model/geometryrecord.h"
#include "geometry/model/intersections.h"
#include "geometry/model/unitconversion.h"

namespace mx::geometry {

// The window's tools, one per toolbar button that shows a panel.
enum class Tool { Circle, Line, Point, Connect, AngleCircles, Extend, ShowHide };
// The two sets of Keep buttons: in the Connect panel and in the Circle
// Tangent to Angle panel.
enum class KeepSet { Connect, AngleCircles };

// The tool of a toolbar button's key ("Circle", "PotInt", "ID"...); none for
// the view buttons and unknown keys.
std::optional<Tool> toolOfKey(const QString& key);

class DrawingState {
public:
    static constexpr int kKeepButtons = 4;
    // Each step of the zoom counts two, in or out.
    static constexpr float kZoomStep = 2;

    Tool tool() const { return tool_; }
    void setTool(Tool tool) { tool_ = tool; }

    LengthUnit unit() const { return unit_; }
    void setUnit(LengthUnit unit) { unit_ = unit; }
    // The read-out's word for the unit.
    QString unitWord() const;

    float zoomFactor() const { return zoomFactor_; }
    void zoomIn() { zoomFactor_ += kZoomStep; }
    void zoomOut() { zoomFactor_ -= kZoomStep; }
    void resetZoom() { zoomFactor_ = 0; }

    // The pick of two entities for Connect: the kind picked (0 none, else
    // the entity kind's number), its entity number, and whether the first
    // entity is in (step 1) and the second one awaited.
    struct Pick {
        int kind = 0;
        int number = 0;
        int step = 0;
    };
    Pick pick;
    void clearPick() { pick = {}; }

    // The candidates a set offers, one entity number per Keep button (0 for
    // a button offering nothing).
    const std::array<int, kKeepButtons>& offered(KeepSet set) const;
    // The first count buttons offer the numbers from firstNumber on; the
    // buttons beyond keep what they offered.
    void offer(KeepSet set, int firstNumber, int count);
    void offerAt(KeepSet set, int index, int number);
    void withdraw(KeepSet set, int index);
    void withdrawAll(KeepSet set);
    bool offersAny(KeepSet set) const;
    // The numbers still offered, which a settling discards.
    QSet<int> stillOffered(KeepSet set) const;
    // A Keep button's caption: its number as number text, empty for none.
    QString caption(KeepSet set, int index) const;

    // The pairs of lines the two intersection lists offer, in list order:
    // crossing lines (Circle Tangent to Angle) and lines that meet beyond a
    // segment (Extend). The pair at a list index; none for -1 or beyond.
    std::vector<IntersectionPair> crossingPairs;
    std::vector<IntersectionPair> potentialPairs;
    static std::optional<IntersectionPair> pairAt(const std::vector<IntersectionPair>& pairs, int index);

    // The Show, Hide, Delete lists: each offers the drawing's entities, less
    // the ones chosen in the other lists.
    static constexpr int kEntityLists = 6;
    const std::vector<ListedEntity>& entityList(int list) const { return entityLists_[list]; }
    // Every list offers these entities, or none.
    void offerEntities(const std::vector<ListedEntity>& entities);
    void clearEntityLists() { entityLists_ = {}; }
    std::optional<ListedEntity> entityAt(int list, int index) const;
    // The first index of the entity in a list; -1 when the list lacks it.
    int indexOfEntity(int list, const ListedEntity& entity) const;
    // The entity's first item taken out of a list: its index, -1 when the list lacked it.
    int dropEntity(int list, const ListedEntity& entity);

    // Edit > "Auto Fit": Place It and a removal fit the view to the drawing.
    bool autoFit = false;
    // Edit > "No Numbers": entities are drawn without their numbers.
    bool noNumbers = false;

private:
    std::array<int, kKeepButtons>& offeredOf(KeepSet set);

    Tool tool_ = Tool::Circle;
    LengthUnit unit_ = LengthUnit::Inches;
    float zoomFactor_ = 0;
    std::array<int, kKeepButtons> connectOffered_{};
    std::array<int, kKeepButtons> angleOffered_{};
    std::array<std::vector<ListedEntity>, kEntityLists> entityLists_;
};

}  // namespace mx::geometry
