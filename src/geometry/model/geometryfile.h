// Geometry files (".geo"): a unit line, "I" or "M", then the lines of the
// work file geometry.dat as they stand. Reading is lenient about the unit line
// (any line that is exactly "I" or "M", wherever it stands, switches the unit
// from there on) and strict about everything else: every other line is an
// entity record or empty, and what the records hold must fit the entity
// arrays. A file is checked whole before anything of it reaches the drawing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "geometry/model/geometrystore.h"
#include "geometry/model/unitconversion.h"

namespace mx::geometry {

inline const QString kGeometryFileFilter = QStringLiteral("Geometry Files (*.geo)");
inline const QString kInchUnitLine = QStringLiteral("I");
inline const QString kMillimeterUnitLine = QStringLiteral("M");
// A drawing file larger than this is refused unread: twelve circles, fourteen
// lines and fourteen points take a few kilobytes.
inline constexpr qint64 kMaxGeometryFileBytes = 1024 * 1024;

// Why a file could not be opened.
enum class GeometryFileFailure {
    None,
    Unreadable,    // missing, unreadable, or too large
    OtherEncoding, // saved as UTF-8 with its byte-order mark (reason: the base's check, naming the encoding)
    OverCapacity,  // more than 12 circles, 14 lines or 14 points
    BadValue,      // a circle diameter that is no number, or a value out of range
    CutShort,      // the last line, after the drawing's lines, is the front of a record
    NotADrawing,   // a line that is neither a record nor a unit line, or neither at all
    BadNumber,     // an entity number the program never gives out: not a whole number from 1, or one that two
                   // records, or two kind words of one record, share
};

// What a drawing file holds once it passed every check.
struct GeometryFileContent {
    QStringList records;  // every line but the unit lines, in order (empty lines included)
    QList<LengthUnit> recordUnits;  // the unit in force when each record was read
    LengthUnit unit = LengthUnit::Inches;  // the unit of the last unit line, inches without one
};

struct GeometryFileRead {
    std::optional<GeometryFileContent> content;
    GeometryFileFailure failure = GeometryFileFailure::None;
    QString reason;  // for Unreadable: what the system said; otherwise what was wrong
    explicit operator bool() const { return content.has_value(); }
};

// The lines of a drawing file: the unit line, then the records unchanged.
QStringList geometryFileLines(LengthUnit unit, const QStringList& records);

// Checks the lines of a drawing file (already read) as Open does.
GeometryFileRead parseGeometryFile(const QStringList& lines);
// Reads and checks a drawing file; nothing beyond kMaxGeometryFileBytes is read.
GeometryFileRead readGeometryFile(const QString& path);

// The message for a file Open refused, in the frame's forms: "could not be
// opened:" and the reason, or "holds values this window cannot use." (with
// what is wrong when there were too many entities, a record cut short, a
// line that belongs to no drawing or an entity number the drawing cannot
// tell apart) and "Nothing was changed.".
QString openFailureMessage(const QString& path, const GeometryFileRead& read);
// Save As: geometry.dat is read first, then the unit line and its lines are
// written to path atomically through writer (writeTextLines by default). On
// failure the file at path is left as it was and the reason names the file,
// except where the new file took its place and only the disk's confirmation
// failed (storedAnyway, with a reason that says so).
StoreResult saveGeometryFile(const GeometryStore& store, LengthUnit unit, const QString& path,
                             const GeometryStore::LinesWriter& writer = {});

// Open's store part, for a file that passed its checks: geometry.dat replaced
// by the file's records and the arrays loaded in the view of the file's last
// unit (the last number from 0). When the write fails nothing has changed.
StoreResult openGeometryFile(GeometryStore& store, const GeometryFileContent& content,
                             PictureOffset offset);

// The same with each record loaded in the view that viewFor gives for the
// unit in force where it stood in the file: records after an "M" line in the
// millimetre view, after an "I" line (or before any) in the inch view.
StoreResult openGeometryFile(GeometryStore& store, const GeometryFileContent& content,
                             const std::function<PictureOffset(LengthUnit)>& viewFor);

// Open in one call: the file read and checked whole, then, only when it
// passed, put into the store with each record in its unit's view (above).
// read says why a file was refused (openFailureMessage words it), stored why
// the store could not take it.
struct GeometryFileOpening {
    GeometryFileRead read;
    StoreResult stored;
    explicit operator bool() const { return read && stored; }
};
GeometryFileOpening openGeometryFile(GeometryStore& store, const QString& path,
                                     const std::function<PictureOffset(LengthUnit)>& viewFor);

}  // namespace mx::geometry
