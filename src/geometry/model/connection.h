// Connect Two Entities: the candidate lines that join two entities of the
// drawing (tangents to circles, lines between points and line ends), appended
// as "Line Tangent" records under consecutive new numbers.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "geometry/model/geometrystore.h"
#include "geometry/model/tangents.h"

namespace mx::geometry {

// One side of the Connect panel: the entry text as it stands in its box and
// the kind of that box.
struct ConnectEntry {
    EntityKind kind = EntityKind::None;
    QString text;
};

// The side's entry from its circle, line and point boxes: a later non-empty
// box overrides an earlier one; all empty gives no kind.
ConnectEntry connectEntry(const QString& circleText, const QString& lineText, const QString& pointText);

// The capacity refusal of a connection, tested before anything is built:
// empty when there is room, else the message to show. Room for four lines is
// asked while the Connect panel is visible, whatever the kinds.
QString connectCapacityMessage(const EntityArrays& arrays, bool connectPanelVisible);

// The candidates of the two entities in the order of production, looked up in
// the records by number and kind; none when no kind pair matches. *allTangent
// is false when a circle is joined and some candidate is no true tangent
// (the circles touch, overlap or nest, or the point lies on or inside the
// circle); true otherwise.
std::vector<Segment> connectCandidates(const QStringList& records, const ConnectEntry& first,
                                       const ConnectEntry& second, bool* allTangent = nullptr);

// The candidates as new lines numbered from firstNumber, each record
// carrying the two entry texts as given.
std::vector<NewEntity> lineTangentEntities(const std::vector<Segment>& candidates, int firstNumber,
                                           const QString& firstText, const QString& secondText,
                                           PictureOffset offset);

// The store part of connecting two entities: looks the entities up in geometry.dat, builds
// the candidates and appends them. *count receives how many were appended
// (1, 2 or 4; 0 when no kind pair matched), *allTangent whether they are all
// true tangents (as connectCandidates). Refused, like any append, when the
// line array has no room for them, a number would pass the largest, or a
// value is beyond the range of numbers.
StoreResult connectEntities(GeometryStore& store, const ConnectEntry& first, const ConnectEntry& second,
                            PictureOffset offset, int* count = nullptr, bool* allTangent = nullptr);

}  // namespace mx::geometry
