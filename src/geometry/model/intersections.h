// The line intersections of the drawing: every pair of line records, in file
// order, sorted into the pairs whose segments cross or touch and the pairs
// whose lines meet outside a segment; and Extend, which lengthens the two
// lines of a potential intersection to their meeting point.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "geometry/model/geometrystore.h"

namespace mx::geometry {

// An IntersectionItem: the two lines' numbers, each widened with blanks to
// three characters, " , ", 15 blanks, "/", X, "\", Y.
QString intersectionItem(int first, int second, double x, double y);

struct IntersectionPair {
    int first = 0;   // the line that comes first in geometry.dat
    int second = 0;
    double x = 0;
    double y = 0;
};
// The pair an item names; none when it lacks its markers or a number does not fit 16 bits.
std::optional<IntersectionPair> parseIntersectionItem(const QString& item);

struct IntersectionLists {
    QStringList crossing;     // segments cross or touch (the Circle Tangent to Angle list)
    QStringList potential;    // lines meet outside a segment (the Extend list)
    QStringList lineRecords;  // the line records, in file order, for the angle circles
};

// The pairing of every line record with every later one.
IntersectionLists findIntersections(const QStringList& records);
// The file part of refreshing the intersection lists: the lists from geometry.dat; the pairing scratch file
// does not exist afterwards.
std::optional<IntersectionLists> rebuildIntersections(const GeometryStore& store, QString* error = nullptr);

// The item to select after a rebuild, from the text shown before it (empty
// when none was): its index, or -1 for no selection. The crossing list
// selects nothing when that text is gone; the potential list its first item.
int crossingSelection(const QStringList& items, const QString& shownBefore);
int potentialSelection(const QStringList& items, const QString& shownBefore);

// The read-out of a potential intersection: "X 1.500000, Y -.250000".
QString meetingPointText(const QString& item);

// Extend: the two lines of a potential intersection moved out to their
// meeting point and rewritten as plain "Line" records; their line slots follow.
StoreResult extendLines(GeometryStore& store, const QString& item, PictureOffset offset);

}  // namespace mx::geometry
