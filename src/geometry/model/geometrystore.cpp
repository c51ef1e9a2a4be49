// The entity store: loads, appends and rewrites of the work file.
#include "geometry/model/geometrystore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "base/programfiles.h"
#include "base/atomicreplace.h"
#include "geometry/model/tangentreferences.h"

namespace mx::geometry {

// Returns half the scale width and half the scale height. The halving is done in float before
// widening to double, and loaded and placed coordinates are shifted by these halves.
PictureOffset PictureOffset::fromScale(float scaleWidth, float scaleHeight)
{
    return {static_cast<double>(scaleWidth / 2.0f), static_cast<double>(scaleHeight / 2.0f)};
}

// Returns the rounding error of value + half (the two-sum method): the exact sum equals the
// rounded sum plus this rest. Example: value 1e16 and half 1 give the sum 1e16, since doubles
// there are 2 apart. halfPart is then 0, so the rest is (1e16 - 1e16) + (1 - 0) = 1.
double sumRest(double value, double half)
{
    const double sum = value + half, halfPart = sum - value;
    return (value - (sum - halfPart)) + (half - halfPart);
}

// The circle slot is centre X, centre Y and radius. The record's first value is the diameter
// written from 2 × radius, followed by the X and Y texts exactly as given. The slot's last entry
// is not used, because append stores the entity number in that cell.
NewEntity placedCircle(int number, double radius, const QString& xText, const QString& yText,
                       PictureOffset offset)
{
    const double x = numericValue(xText), y = numericValue(yText);
    return {EntityKind::Circle,
            {x + offset.halfWidth, y + offset.halfHeight, radius, 0},
            number,
            entityRecord(number, {numberText(2 * radius), xText, yText}, kCircleWord)};
}

// Both ends are shifted by the offset, and each shifted coordinate keeps its rounding rest, the
// part the double sum lost.
NewEntity placedLine(int number, const std::array<QString, 4>& texts, PictureOffset offset)
{
    const double x1 = numericValue(texts[0]), y1 = numericValue(texts[1]);
    const double x2 = numericValue(texts[2]), y2 = numericValue(texts[3]);
    return {EntityKind::Line,
            {x1 + offset.halfWidth, y1 + offset.halfHeight, x2 + offset.halfWidth, y2 + offset.halfHeight},
            number,
            entityRecord(number, {texts[0], texts[1], texts[2], texts[3]}, kLineWord),
            {sumRest(x1, offset.halfWidth), sumRest(y1, offset.halfHeight), sumRest(x2, offset.halfWidth),
             sumRest(y2, offset.halfHeight)}};
}

NewEntity placedPoint(int number, const QString& xText, const QString& yText, PictureOffset offset)
{
    return {EntityKind::Point,
            {numericValue(xText) + offset.halfWidth, numericValue(yText) + offset.halfHeight, 0, 0},
            number,
            entityRecord(number, {xText, yText}, kPointWord)};
}

GeometryStore::GeometryStore(const QString& directory)
    : directory_(directory), writer_([](const QString& path, const QStringList& lines) {
          // Work files live only while the window is open: replaced
          // atomically, failures reported, but not synced to the disk; never
          // written through a link.
          return mx::ProgramFile(mx::ProgramFileKind::Work, path).writeLines(lines);
      })
{
}

// Replaces the writer for every later write of both the work file and the pairing file.
void GeometryStore::setWriter(LinesWriter writer) { writer_ = std::move(writer); }

QString GeometryStore::workFilePath() const
{
    // With no directory the bare file name is used, which resolves against the current directory.
    return directory_.isEmpty() ? kWorkFileName : QDir(directory_).filePath(kWorkFileName);
}

QString GeometryStore::pairingFilePath() const
{
    return directory_.isEmpty() ? kPairingFileName : QDir(directory_).filePath(kPairingFileName);
}

std::optional<QStringList> GeometryStore::readRecords(QString* error) const
{
    const QString path = workFilePath();
    // Only a name that does not exist at all (ENOENT from lstat, which does not follow links)
    // counts as an empty drawing. Every other case, a dangling link included, is left to
    // readLines, whose failure is reported with the file's name.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT)
        return QStringList();
    QString reason;
    auto lines = mx::ProgramFile(mx::ProgramFileKind::Work, path).readLines(&reason);
    // error may be null, in which case the reason is dropped and only the empty optional tells the
    // caller of the failure.
    if (!lines && error)
        *error = kWorkFileName + QStringLiteral(": ") + reason;
    return lines;
}

namespace {

// Why a work file was not written, naming it: the outcome as saveMessage
// words it, after the file's name unless the sentence begins with it
// ("geometry.dat belongs to ...").
QString workFileFailure(const QString& name, const mx::SaveOutcome& outcome)
{
    const QString reason = mx::saveMessage(outcome);
    return outcome.refusalNamesFile ? reason : name + QStringLiteral(": ") + reason;
}

}  // namespace

StoreResult GeometryStore::write(const QStringList& lines)
{
    // Done once in place: a right the file could not keep is not told for a
    // file no other run reads.
    const mx::SaveOutcome saved = writer_(workFilePath(), lines);
    // On failure the result names the work file, so callers can tell this failure apart from a
    // pairing-file failure.
    if (!saved.confirmed()) {
        StoreResult failed = StoreResult::failure(workFileFailure(kWorkFileName, saved));
        failed.file = kWorkFileName;
        return failed;
    }
    return {};
}

// The line pairing's scratch file is never read back: one left by another
// user that this run may not replace (their file in a folder with the sticky
// bit, as /tmp is) holds nothing of this run's and is left alone.
bool GeometryStore::othersScratchFile(const QString& path)
{
    // lstat looks at the name itself, so for a link this compares the owner of the link rather
    // than the owner of its target.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid != ::geteuid();
}

StoreResult GeometryStore::prepareForWindow()
{
    // The work file and the arrays are emptied before the pairing file is made empty. If that
    // first step fails, the pairing file is not touched.
    if (auto result = startEmpty(); !result)
        return result;
    const mx::SaveOutcome made = writer_(pairingFilePath(), {});
    // A failure to write the pairing file counts only when the file standing there belongs to this
    // user.
    if (!made.confirmed() && !othersScratchFile(pairingFilePath())) {
        StoreResult failed = StoreResult::failure(workFileFailure(kPairingFileName, made));
        failed.file = kPairingFileName;
        return failed;
    }
    return {};
}

StoreResult GeometryStore::startEmpty()
{
    // The arrays are reset only after the empty file has been written, so a failed write leaves
    // memory as it was.
    if (auto result = write({}); !result)
        return result;
    arrays_ = EntityArrays{};
    recordCount_ = 0;
    return {};
}

bool GeometryStore::removeWorkFile()
{
    // The name goes, whatever stands there; a link's target is never touched.
    return mx::ProgramFile(mx::ProgramFileKind::Work, workFilePath()).removeName();
}

bool GeometryStore::removePairingFile() const
{
    // As the drawing's own: by its name, from the walk of its folder.
    return mx::ProgramFile(mx::ProgramFileKind::Work, pairingFilePath()).removeName();
}

StoreResult GeometryStore::loadFrom(const QStringList& lines, PictureOffset offset, int startNumber,
                                    EntityArrays* out, const QList<PictureOffset>* lineOffsets) const
{
    // Fills a fresh set of arrays from record texts without touching the store. lastNumber starts
    // at startNumber and only grows.
    EntityArrays a;
    a.lastNumber = startNumber;
    StoreResult result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // lineOffsets is indexed by position in the file, lines without a kind word included. A
        // list shorter than the file lends its last offset to the remaining lines.
        if (lineOffsets && !lineOffsets->isEmpty())
            offset = lineOffsets->value(i, lineOffsets->last());
        const RecordKinds kinds = recordKinds(line);
        if (!kinds.any())
            continue;
        const std::optional<int> number = recordNumber(line);
        if (!number) {  // no entity number of 16 bits: nothing to identify it by
            ++result.recordsLeftOut;
            continue;
        }
        const double v1 = recordValue(line, 1), v2 = recordValue(line, 2);
        const double v3 = recordValue(line, 3), v4 = recordValue(line, 4);
        // The three kinds are tested independently, so one record may fill a slot in more than one
        // array. Each full array is reported on its own, and every kind left out adds one to
        // recordsLeftOut.
        if (kinds.circle) {
            // Counts are positions in doubles, not numbers of entities: a slot fits when the count
            // plus the slot size stays within the array.
            if (a.circleCount + kCircleSlot > static_cast<int>(a.circleData.size())) {
                result.overCapacity = true;
                ++result.recordsLeftOut;
            } else {
                const int k = a.circleCount;
                // A circle slot holds centre X, centre Y, radius (half the recorded diameter) and
                // the entity number, in that order.
                a.circleData[k + 2] = v1 / 2;
                a.circleData[k] = v2 + offset.halfWidth;
                a.circleData[k + 1] = v3 + offset.halfHeight;
                a.circleData[k + 3] = *number;
                a.circleCount = a.circleNext = k + kCircleSlot;
            }
        }
        if (kinds.line) {
            if (a.lineCount + kLineSlot > static_cast<int>(a.lineData.size())) {
                result.overCapacity = true;
                ++result.recordsLeftOut;
            } else {
                const int k = a.lineCount;
                a.lineData[k] = v1 + offset.halfWidth;
                a.lineData[k + 1] = v2 + offset.halfHeight;
                a.lineData[k + 2] = v3 + offset.halfWidth;
                a.lineData[k + 3] = v4 + offset.halfHeight;
                a.lineData[k + 4] = *number;
                // Each shifted end keeps its rounding rest in the matching cell of lineRests. The
                // cell for the number has no rest and is set to 0.
                a.lineRests[k] = sumRest(v1, offset.halfWidth);
                a.lineRests[k + 1] = sumRest(v2, offset.halfHeight);
                a.lineRests[k + 2] = sumRest(v3, offset.halfWidth);
                a.lineRests[k + 3] = sumRest(v4, offset.halfHeight);
                a.lineRests[k + 4] = 0;
                a.lineCount = a.lineNext = k + kLineSlot;
            }
        }
        if (kinds.point) {
            if (a.pointCount + kPointSlot > static_cast<int>(a.pointData.size())) {
                result.overCapacity = true;
                ++result.recordsLeftOut;
            } else {
                const int k = a.pointCount;
                a.pointData[k] = v1 + offset.halfWidth;
                a.pointData[k + 1] = v2 + offset.halfHeight;
                a.pointData[k + 2] = *number;
                a.pointCount = a.pointNext = k + kPointSlot;
            }
        }
        // A record left out still holds its number: giving it out again
        // would make two entities share it.
        if (*number > a.lastNumber)
            a.lastNumber = *number;
    }
    // An over-capacity load is still a load: the arrays hold what fitted and are handed out, and
    // the error names the work file.
    if (result.overCapacity)
        result.error = kWorkFileName + QStringLiteral(": more entities than the drawing can hold");
    *out = a;
    return result;
}

StoreResult GeometryStore::load(PictureOffset offset, LastNumberStart start)
{
    QString error;
    const auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    EntityArrays loaded;
    // Kept continues from the number the store had already reached, so numbers of entities no
    // longer in the file are not given out again. Otherwise numbering starts afresh from what the
    // file holds.
    const int startNumber = start == LastNumberStart::Kept ? arrays_.lastNumber : 0;
    StoreResult result = loadFrom(*lines, offset, startNumber, &loaded);
    // Only an unreadable file leaves the arrays alone. An over-capacity load still replaces them
    // with what fitted.
    arrays_ = loaded;
    return result;
}

StoreResult GeometryStore::loadInViews(const QList<PictureOffset>& lineOffsets)
{
    QString error;
    const auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    EntityArrays loaded;
    // Each record takes its own offset from lineOffsets, and numbering restarts from the file.
    StoreResult result = loadFrom(*lines, PictureOffset{}, 0, &loaded, &lineOffsets);
    arrays_ = loaded;
    return result;
}

StoreResult GeometryStore::reloadKeepingNumbers(PictureOffset offset)
{
    StoreResult loaded = load(offset, LastNumberStart::Kept);
    if (!loaded)
        return loaded;
    // Tangent tails are rechecked after the load, and the file is rewritten only when a tail
    // changes. A successful call returns the load's result, including any records left out.
    if (StoreResult rewritten = checkTangents(); !rewritten)
        return rewritten;
    return loaded;
}

std::optional<int> GeometryStore::countRecords(QString* error)
{
    const auto lines = readRecords(error);
    if (!lines)
        return std::nullopt;
    // Every line counts, including those with no kind word. A failed read leaves the previous
    // count in place.
    recordCount_ = static_cast<int>(lines->size());
    return recordCount_;
}

std::optional<bool> GeometryStore::connectToolEnabled(int recordCount)
{
    // No records gives no answer rather than false, one record disables the tool, and two or more
    // enable it. Example: 0 gives nullopt, 1 gives false and 3 gives true.
    if (recordCount <= 0)
        return std::nullopt;
    return recordCount >= 2;
}

StoreResult GeometryStore::append(const std::vector<NewEntity>& entities)
{
    // All changes are staged in this copy, and arrays_ and the file change together in commit. Any
    // refusal below therefore leaves both as they were.
    EntityArrays next = arrays_;
    QStringList records;
    // A record the program would refuse to read back is never written.
    for (const NewEntity& e : entities)
        if (e.number > kLargestEntityNumber)
            return StoreResult::failure(QStringLiteral("entity %1: no more entity numbers").arg(e.number),
                                        StoreFailure::NumbersUsedUp);
    // The 16-bit number limit has already been checked for the whole batch above. This pass checks
    // each entity's values and record, and that the numbers run on from lastNumber without a gap.
    // Example: with lastNumber 7, a batch numbered 8 and 9 passes, while a batch numbered 8 and 10
    // stops at 10.
    for (const NewEntity& e : entities) {
        if (!std::all_of(e.slot.begin(), e.slot.end(), [](double v) { return std::isfinite(v); }) ||
            recordFault(e.record) != RecordFault::None)
            return StoreResult::outOfRange(QStringLiteral("entity %1: a value beyond the range of numbers").arg(e.number));
        if (e.number != next.lastNumber + 1)
            return StoreResult::failure(QStringLiteral("entity %1 does not follow %2").arg(e.number).arg(next.lastNumber));
        double* slot = nullptr;
        double* rests = nullptr;
        int size = 0;
        int* count = nullptr;
        int* cursor = nullptr;
        int capacity = 0;
        switch (e.kind) {
        case EntityKind::Circle:
            slot = next.circleData.data(), size = kCircleSlot, count = &next.circleCount,
            cursor = &next.circleNext, capacity = static_cast<int>(next.circleData.size());
            break;
        case EntityKind::Line:
            slot = next.lineData.data(), rests = next.lineRests.data(), size = kLineSlot, count = &next.lineCount,
            cursor = &next.lineNext, capacity = static_cast<int>(next.lineData.size());
            break;
        case EntityKind::Point:
            slot = next.pointData.data(), size = kPointSlot, count = &next.pointCount,
            cursor = &next.pointNext, capacity = static_cast<int>(next.pointData.size());
            break;
        case EntityKind::None:
            return StoreResult::failure(QStringLiteral("an entity without a kind"));
        }
        // The cursor and the count must both leave room for a whole slot.
        if (*cursor + size > capacity || *count + size > capacity)
            return StoreResult::failure(kWorkFileName + QStringLiteral(": no room for entity %1").arg(e.number));
        // The entity's values fill every cell but the last, and the last cell takes the entity
        // number. Lines also copy their rests, with 0 in the cell for the number.
        for (int i = 0; i < size - 1; ++i)
            slot[*cursor + i] = e.slot[i];
        slot[*cursor + size - 1] = e.number;
        for (int i = 0; rests && i < size; ++i)
            rests[*cursor + i] = i < size - 1 ? e.rests[i] : 0;
        *cursor += size;
        *count += size;
        next.lastNumber = e.number;
        records << e.record;
    }
    QString error;
    // The file is read only after every entity has been staged, and the new records are added
    // after what the file holds now.
    auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    return commit(*lines + records, next);
}

namespace {

// The records whose number passes the test, in their order.
QStringList filtered(const QStringList& lines, const std::function<bool(std::optional<int>)>& keep)
{
    QStringList out;
    for (const QString& line : lines)
        if (keep(recordNumber(line)))
            out << line;
    return out;
}

}  // namespace

StoreResult GeometryStore::rewrite(const std::function<QStringList(const QStringList&)>& change)
{
    QString error;
    const auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    const QStringList changed = change(*lines);
    // Unchanged content is not written at all, so a change that changes nothing succeeds even
    // where the file could not be written. The arrays are never touched here.
    if (changed == *lines)
        return {};
    return write(changed);
}

StoreResult GeometryStore::dropNumbers(const QSet<int>& numbers)
{
    // Records whose number cannot be read are kept here, but keepNumbers drops them.
    return rewrite([&](const QStringList& lines) {
        return filtered(lines, [&](std::optional<int> n) { return !n || !numbers.contains(*n); });
    });
}

StoreResult GeometryStore::keepNumbers(const QSet<int>& numbers)
{
    return rewrite([&](const QStringList& lines) {
        return filtered(lines, [&](std::optional<int> n) { return n && numbers.contains(*n); });
    });
}

StoreResult GeometryStore::replaceRecord(int number, const QString& record)
{
    return rewrite([&](QStringList lines) {
        // Every record with that number is replaced, and records without a readable number never
        // match.
        for (QString& line : lines)
            if (recordNumber(line) == number)
                line = record;
        return lines;
    });
}

// Writes the lines even when they equal the file's content, and leaves the arrays as they are.
StoreResult GeometryStore::replaceContent(const QStringList& lines) { return write(lines); }

StoreResult GeometryStore::checkTangents()
{
    return rewrite([](const QStringList& lines) { return geometry::checkTangents(lines); });
}

StoreResult GeometryStore::appendLines(const QStringList& lines)
{
    // Appending nothing leaves the content equal, so no write happens.
    return rewrite([&](const QStringList& current) { return current + lines; });
}

StoreResult GeometryStore::keepCandidates(const QSet<int>& discarded, PictureOffset offset)
{
    QString error;
    auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    // As in dropNumbers, records without a readable number survive.
    const QStringList kept =
        filtered(*lines, [&](std::optional<int> n) { return !n || !discarded.contains(*n); });
    EntityArrays loaded;
    // Numbering restarts from what survives, unlike deleteEntities, which keeps the number already
    // reached.
    StoreResult result = loadFrom(kept, offset, 0, &loaded);
    // A candidate may already be named in a tail (a line joined to a
    // candidate, a circle fitted to one): those tails are reduced too.
    if (StoreResult written = commit(geometry::checkTangents(kept), loaded); !written)
        return written;
    return result;
}

StoreResult GeometryStore::deleteEntities(const QSet<int>& numbers, PictureOffset offset)
{
    QString error;
    auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    const QStringList kept = filtered(*lines, [&](std::optional<int> n) { return !n || !numbers.contains(*n); });
    EntityArrays loaded;
    // Starting from the kept lastNumber means the numbers of deleted entities are not given out
    // again.
    StoreResult result = loadFrom(kept, offset, arrays_.lastNumber, &loaded);
    // The tangency rewrite changes tails only, never the arrays.
    if (StoreResult written = commit(geometry::checkTangents(kept), loaded); !written)
        return written;
    return result;
}

namespace {

// Packs the slots of one array that were not caught, keeping their order.
template <std::size_t N>
void compact(std::array<double, N>& data, int& count, int& cursor, int slotSize, const QSet<int>& caught)
{
    // caught holds slot start positions in the array, not entity numbers. When nothing is caught
    // the function returns before setting count and cursor, so both keep their values.
    if (caught.isEmpty())
        return;
    std::array<double, N> work{};
    int copied = 0;
    const int used = std::min(count, static_cast<int>(N));
    // Example: with slot size 3, count 9 and caught {3}, the slots at 0 and 6 move to 0 and 3,
    // count and cursor become 6, and the cells after them are zero.
    for (int start = 0; start + slotSize <= used; start += slotSize) {
        if (caught.contains(start))
            continue;
        for (int i = 0; i < slotSize; ++i)
            work[copied + i] = data[start + i];
        copied += slotSize;
    }
    data = work;
    count = cursor = copied;
}

template <std::size_t N>
void collectNumbers(const std::array<double, N>& data, int count, int slotSize, QSet<int>* numbers)
{
    // The last cell of each slot holds the entity number. A value that is not a 16-bit whole
    // number is skipped.
    const int used = std::min(count, static_cast<int>(N));
    for (int start = 0; start + slotSize <= used; start += slotSize)
        if (auto n = wholeNumber(data[start + slotSize - 1]))
            numbers->insert(*n);
}

}  // namespace

StoreResult GeometryStore::removeSlots(const QSet<int>& circleStarts, const QSet<int>& lineStarts,
                                       const QSet<int>& pointStarts)
{
    QString error;
    auto lines = readRecords(&error);
    if (!lines)
        return StoreResult::unread(error);
    EntityArrays next = arrays_;
    compact(next.circleData, next.circleCount, next.circleNext, kCircleSlot, circleStarts);
    // lineRests is packed using copies of the line counts, because compact rewrites the count it
    // is given. Packing lineData first would leave the rests with a shorter count to walk.
    int restsCount = next.lineCount, restsNext = next.lineNext;
    compact(next.lineRests, restsCount, restsNext, kLineSlot, lineStarts);
    compact(next.lineData, next.lineCount, next.lineNext, kLineSlot, lineStarts);
    compact(next.pointData, next.pointCount, next.pointNext, kPointSlot, pointStarts);
    QSet<int> remaining;
    collectNumbers(next.circleData, next.circleCount, kCircleSlot, &remaining);
    collectNumbers(next.lineData, next.lineCount, kLineSlot, &remaining);
    collectNumbers(next.pointData, next.pointCount, kPointSlot, &remaining);
    // Only records whose number is still in some array are kept. Records without a readable
    // number, and records left out at load because an array was full, also leave the file.
    const QStringList kept = filtered(*lines, [&](std::optional<int> n) { return n && remaining.contains(*n); });
    return commit(geometry::checkTangents(kept), next);
}

StoreResult GeometryStore::commit(const QStringList& lines, const EntityArrays& arrays)
{
    // The arrays change only after a confirmed write, so a failed write leaves memory matching the
    // file.
    if (StoreResult written = write(lines); !written)
        return written;
    arrays_ = arrays;
    return {};
}

}  // namespace mx::geometry
