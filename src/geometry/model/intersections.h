// The line intersections of the drawing: every pair of line records, in file
// order, sorted into the pairs whose segments cross or touch and the pairs
// whose lines meet outside a segment; and Extend, which lengthens the two
// lines of a potential intersection to their meeting point.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "geometry/model/geometrystore.h"

namespace mx::geometry {

// A pair of lines that meet, as the intersection lists offer it: the two
// lines' numbers and their meeting point. The point is held as its list text
// writes it (15 significant digits), so that Extend reaches, and a circle
// record quotes, the very point the list shows.
struct IntersectionPair {
    int first = 0;   // the line that comes first in geometry.dat
    int second = 0;
    double x = 0;
    double y = 0;
    bool operator==(const IntersectionPair&) const = default;
};

// A list item: the two lines' numbers, each widened with blanks to three
// characters, " , ", 15 blanks, "/", X, "\", Y.
QString intersectionItem(int first, int second, double x, double y);
QString intersectionItem(const IntersectionPair& pair);
QStringList intersectionItems(const std::vector<IntersectionPair>& pairs);
// The pair an item names; none when it lacks its markers or a number does not
// fit 16 bits. The report reads the list's items this way.
std::optional<IntersectionPair> parseIntersectionItem(const QString& item);

struct IntersectionLists {
    std::vector<IntersectionPair> crossing;   // segments cross or touch (the Circle Tangent to Angle list)
    std::vector<IntersectionPair> potential;  // lines meet outside a segment (the Extend list)
    QStringList lineRecords;                  // the line records, in file order, for the angle circles
};

// The pairing of every line record with every later one.
IntersectionLists findIntersections(const QStringList& records);
// The file part of refreshing the intersection lists: the lists from
// geometry.dat; the pairing scratch file does not exist afterwards.
std::optional<IntersectionLists> rebuildIntersections(const GeometryStore& store, QString* error = nullptr);

// The pair to select after a rebuild, from the one selected before it (none
// when nothing was): its index, or -1 for no selection. The crossing list
// selects nothing when that pair is gone; the potential list its first pair.
int crossingSelection(const std::vector<IntersectionPair>& pairs, const std::optional<IntersectionPair>& before);
int potentialSelection(const std::vector<IntersectionPair>& pairs, const std::optional<IntersectionPair>& before);

// The read-out of a potential intersection: "X 1.500000, Y -.250000".
QString meetingPointText(const IntersectionPair& pair);

// Extend: the two lines of a potential intersection moved out to their
// meeting point and rewritten as plain "Line" records; their line slots follow.
StoreResult extendLines(GeometryStore& store, const IntersectionPair& pair, PictureOffset offset);

}  // namespace mx::geometry
