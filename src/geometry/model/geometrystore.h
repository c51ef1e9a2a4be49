// The entity store of the geometry window: the work file geometry.dat (the
// authority) and the circle, line and point arrays that mirror it in picture
// coordinates, with their counts, cursors and the last entity number given out.
//
// Every change writes the whole new content of geometry.dat through the
// store's writer, which replaces the file atomically; when the write fails
// the file, the arrays, the counts and the last number stay as they were and the
// reason comes back. Window code reads and changes geometry.dat only here.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "base/atomicreplace.h"
#include "geometry/model/geometryrecord.h"

namespace mx::geometry {

inline constexpr int kMaxCircles = 12;
inline constexpr int kMaxLines = 14;
inline constexpr int kMaxPoints = 14;
inline constexpr int kCircleSlot = 4;  // X, Y, radius, number
inline constexpr int kLineSlot = 5;    // X1, Y1, X2, Y2, number
inline constexpr int kPointSlot = 3;   // X, Y, number

inline const QString kWorkFileName = QStringLiteral("geometry.dat");
// The lock that keeps a second run of the program out of the folder's work
// files (geometry/view/workfileslock.h): hidden, beside them.
inline const QString kWorkFilesLockName = QStringLiteral(".geometry.lock");
// The scratch file of the line pairing: the window's load leaves it empty,
// every rebuild of the intersection lists removes it.
inline const QString kPairingFileName = QStringLiteral("aaaa.tmp");

// Half the drawing area's scale width and height: added to drawing
// coordinates they give picture coordinates.
struct PictureOffset {
    double halfWidth = 0;
    double halfHeight = 0;
    // From the view's single-precision scale (the height is negative, Y up).
    static PictureOffset fromScale(float scaleWidth, float scaleHeight);
};

// What a double sum left out of the exact sum: value + half is
// (value + half) + sumRest(value, half) exactly. A drawing coordinate far off
// loses its last digits when half the view is added (3E+15 to half a unit);
// with the rest the drawing sees where the line truly lies.
double sumRest(double value, double half);

struct EntityArrays {
    std::array<double, kMaxCircles * kCircleSlot> circleData{};
    std::array<double, kMaxLines * kLineSlot> lineData{};
    // What rounding each line end to picture coordinates left out, slot for
    // slot with lineData (the number's place 0).
    std::array<double, kMaxLines * kLineSlot> lineRests{};
    std::array<double, kMaxPoints * kPointSlot> pointData{};
    int circleCount = 0, circleNext = 0;
    int lineCount = 0, lineNext = 0;
    int pointCount = 0, pointNext = 0;
    int lastNumber = 0;
    bool operator==(const EntityArrays&) const = default;
};

// Where a load starts the last number: kept (and only raised), or from 0 so that
// numbers freed at the top are given out again.
enum class LastNumberStart { Kept, FromZero };

// Why a change was not made: the work file could not be read or written, or
// the change itself cannot be made (a value beyond the range of numbers, an
// entity number past the largest).
// Why a change of the drawing failed: the work file could not be written,
// or could not be read before the change (a file this user may not read), a
// result out of range, or the entity numbers used up.
enum class StoreFailure { None, WorkFile, WorkFileUnread, OutOfRange, NumbersUsedUp };

struct StoreResult {
    bool ok = true;
    QString error;              // why it failed, naming the file
    bool overCapacity = false;  // a load left out records beyond 12 circles, 14 lines or 14 points
    int recordsLeftOut = 0;     // records a load did not put into the arrays
    StoreFailure cause = StoreFailure::None;
    QString file;               // the work file that failed, where one did
    // A save whose new file is in place, though the disk did not confirm it
    // or its group was not kept.
    bool storedAnyway = false;
    explicit operator bool() const { return ok; }
    static StoreResult failure(const QString& why, StoreFailure cause = StoreFailure::WorkFile)
    {
        return {false, why, false, 0, cause, {}};
    }
    static StoreResult outOfRange(const QString& why) { return failure(why, StoreFailure::OutOfRange); }
    static StoreResult unread(const QString& why) { return failure(why, StoreFailure::WorkFileUnread); }
};

// One new entity for the arrays and the file: its slot in picture
// coordinates (circle X, Y, radius; line X1, Y1, X2, Y2; point X, Y), its
// number and its record.
struct NewEntity {
    EntityKind kind = EntityKind::None;
    std::array<double, 4> slot{};
    int number = 0;
    QString record;
    std::array<double, 4> rests{};  // a line's: what rounding its slot left out
};

// The entities Place It creates from typed coordinates: the coordinates are
// stored as typed, the circle's diameter (twice the radius) as number text.
NewEntity placedCircle(int number, double radius, const QString& xText, const QString& yText,
                       PictureOffset offset);
NewEntity placedLine(int number, const std::array<QString, 4>& texts, PictureOffset offset);
NewEntity placedPoint(int number, const QString& xText, const QString& yText, PictureOffset offset);

class GeometryStore {
public:
    // Writes the lines in place of the file at path, and tells what became of it.
    using LinesWriter = std::function<mx::SaveOutcome(const QString& path, const QStringList& lines)>;

    // The work file lies in directory (the current directory when empty).
    explicit GeometryStore(const QString& directory = QString());

    // The seam through which every change is written; the default replaces
    // the file atomically (writeWorkTextLines).
    void setWriter(LinesWriter writer);

    QString workFilePath() const;
    QString pairingFilePath() const;

    const EntityArrays& arrays() const { return arrays_; }
    int lastNumber() const { return arrays_.lastNumber; }
    // The number of lines of geometry.dat when countRecords last counted them.
    int recordCount() const { return recordCount_; }

    // The lines of geometry.dat; a missing file reads as empty.
    std::optional<QStringList> readRecords(QString* error = nullptr) const;

    // The window's load: geometry.dat and the pairing scratch file exist and
    // are empty; arrays, counts and the last number are 0.
    StoreResult prepareForWindow();
    // A new drawing (New, before opening a drawing): geometry.dat exists and
    // is empty; arrays, counts, the last number and the record count are 0.
    StoreResult startEmpty();
    // The window closes or is left by Exit: geometry.dat is deleted.
    bool removeWorkFile();
    // Removes the pairing scratch file the same way.
    bool removePairingFile() const;

    // The arrays rebuilt from geometry.dat. Records beyond the arrays' room
    // are left out and reported (the last number still counts them).
    StoreResult load(PictureOffset offset, LastNumberStart start);
    // The reloads after a change of scale (zoom, fit, resize, maximise) and
    // after a drawing was opened: the last number from 0.
    StoreResult reload(PictureOffset offset) { return load(offset, LastNumberStart::FromZero); }
    // Opening a drawing file: the arrays loaded from geometry.dat with each
    // line in its own view (the unit in force where it stood in the file; the
    // last view for lines beyond the list), the last number from 0.
    StoreResult loadInViews(const QList<PictureOffset>& lineOffsets);
    // After records were dropped: a load keeping the last number, so that
    // deleted numbers are not given out again, then the tangency rewrite.
    StoreResult reloadKeepingNumbers(PictureOffset offset);

    // Counts the lines of geometry.dat into the record count.
    std::optional<int> countRecords(QString* error = nullptr);
    // What the count means for the Connect tool button: enabled from two
    // records, disabled at one, unchanged (nullopt) when the file is empty.
    static std::optional<bool> connectToolEnabled(int recordCount);

    // Appends the entities' records to geometry.dat and their slots at the
    // array cursors. Their numbers must run on from the last number; refused when
    // an array has no room, when a number would pass kLargestEntityNumber
    // (NumbersUsedUp), or when a record is one a drawing file may not hold or
    // a value is not a finite number (OutOfRange).
    StoreResult append(const std::vector<NewEntity>& entities);
    // Appends lines to geometry.dat as they are (opening a drawing); the
    // arrays are not touched.
    StoreResult appendLines(const QStringList& lines);

    // File rewrites; the arrays are not touched.
    StoreResult dropNumbers(const QSet<int>& numbers);  // every other record kept, in order
    StoreResult keepNumbers(const QSet<int>& numbers);  // only these records kept, in order
    StoreResult replaceRecord(int number, const QString& record);
    StoreResult replaceContent(const QStringList& lines);
    // The tangency rewrite (checkTangents) on the work file, written only when a tail changes.
    StoreResult checkTangents();

    // Settling an offer: the discarded candidates' records dropped, the tails
    // that named them reduced, the arrays reloaded with the last number from 0.
    StoreResult keepCandidates(const QSet<int>& discarded, PictureOffset offset);
    // Place It's Delete: the records of these numbers dropped, then reloadKeepingNumbers.
    StoreResult deleteEntities(const QSet<int>& numbers, PictureOffset offset);
    // The store part of removing what the mouse caught: the caught slots (by their first element) taken
    // out of the arrays, which keep the others in order; the file keeps the
    // records of the remaining slots; then the tangency rewrite. The last number is kept.
    StoreResult removeSlots(const QSet<int>& circleStarts, const QSet<int>& lineStarts,
                            const QSet<int>& pointStarts);

    // For the constructions that change line slots in place (Extend): the new
    // content is written, and only then the arrays are taken over.
    StoreResult commit(const QStringList& lines, const EntityArrays& arrays);

private:
    StoreResult write(const QStringList& lines);
    // Whether the file at path belongs to another user.
    static bool othersScratchFile(const QString& path);
    // Reads geometry.dat, and writes what change makes of it when that differs.
    StoreResult rewrite(const std::function<QStringList(const QStringList&)>& change);
    // Each line in offset, or in its own of lineOffsets when given.
    StoreResult loadFrom(const QStringList& lines, PictureOffset offset, int startNumber,
                         EntityArrays* out, const QList<PictureOffset>* lineOffsets = nullptr) const;

    QString directory_;
    LinesWriter writer_;
    EntityArrays arrays_;
    int recordCount_ = 0;
};

}  // namespace mx::geometry
