// What the mouse finds on the geometry drawing, without widgets: the pointer
// position as the window keeps and shows it, whether an entity lies under the
// pointer or inside a dragged window, the tooltip that describes an entity,
// the entities caught for removal, and the Connect pick's capacity refusals
// and candidate counts.
#pragma once

#include <QSet>
#include <QString>
#include <array>

#include "geometry/model/geometryrecord.h"
#include "geometry/model/geometrystore.h"
#include "geometry/model/unitconversion.h"

namespace mx::geometry {

// The pointer's drawing coordinate as the hover tests compare it: rounded to
// two decimals by the ".00" mask and read back as a single.
float pointerCoordinate(double drawing);
// The read-out under the drawing: four decimals, no "0" before the point.
QString readOutText(double drawing);

// Whether two values give the same text under a mask ("0", "0.", ".0", "0.0").
bool sameUnderMask(double a, double b, const char* mask);

// Under the pointer (mouseX, mouseY, drawing coordinates). A circle is under
// it when the pointer's distance from the centre and the radius agree to a
// tenth of an inch or a whole millimetre; a point when both coordinates agree
// to a tenth of an inch or a whole millimetre.
bool circleUnderPointer(float mouseX, float mouseY, double centreX, double centreY, double radius,
                        LengthUnit unit);
bool pointUnderPointer(float mouseX, float mouseY, double x, double y, LengthUnit unit);

// A line by its ends in drawing coordinates.
struct LineEnds {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The line is under the pointer when the slope seen from its start point
// matches the line's slope in whole degrees and the pointer lies strictly
// between the ends in X or, failing that, in Y. The pointer on the start
// point itself has no slope and is not on the line.
bool lineUnderPointer(float mouseX, float mouseY, const LineEnds& line);
// The hover's extra chance for a horizontal line: the pointer strictly
// between its ends in X and at the line's own Y to a tenth.
bool nearHorizontalLine(float mouseX, float mouseY, const LineEnds& line);

// The direction from a line's start to its end, counter-clockwise from +X, in
// degrees (0 for a line of no length); its length.
double lineDirection(const LineEnds& line);
double lineLength(const LineEnds& line);

// The tooltips, from drawing coordinates.
QString circleTip(int number, double radius, double x, double y);
QString lineTip(int number, const LineEnds& line);
QString pointTip(int number, double x, double y);

// A dragged window in picture coordinates; open while all four corners are
// non-zero. A reference point is inside only strictly within it.
struct SelectionWindow {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool open() const { return x1 != 0 && y1 != 0 && x2 != 0 && y2 != 0; }
    bool contains(double x, double y) const;
};

// The entities the drawing pass found, by kind and slot (the slot's first
// element): those caught for removal, kept apart from those the pointer only
// passed over or picked. Each is held once however often it is found.
class PassSelection {
public:
    void clear();
    void caught(EntityKind kind, int start) { caught_[index(kind)].insert(start); }
    void passed(EntityKind kind, int start) { passed_[index(kind)].insert(start); }
    const QSet<int>& caughtSlots(EntityKind kind) const { return caught_[index(kind)]; }
    const QSet<int>& passedSlots(EntityKind kind) const { return passed_[index(kind)]; }
    bool anyCaught() const;

private:
    static int index(EntityKind kind);
    std::array<QSet<int>, 3> caught_;
    std::array<QSet<int>, 3> passed_;
};

// The refusal of a Connect pick for want of room, or empty. pickKind is the
// kind just picked, pickStep 1 for a second pick; first and second are the
// kinds the panel's two groups have selected (None when none is).
QString pickCapacityMessage(EntityKind pickKind, int pickStep, EntityKind first, EntityKind second,
                            const EntityArrays& arrays);

// How many candidate lines a connection of these kinds offers (4, 2 or 1);
// 0 when a side has no kind.
int candidateCount(EntityKind first, EntityKind second);

}  // namespace mx::geometry
