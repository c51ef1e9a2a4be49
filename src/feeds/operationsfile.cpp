// The operations data base: records, lists, look-up, save, delete, conversion.
#include "feeds/operationsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>

#include "base/filelock.h"
#include "base/lengthunit.h"
#include "base/numbertext.h"
#include "base/programfiles.h"
#include "base/systemtext.h"
#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"

namespace mx::feeds {

namespace {

constexpr char16_t kDelimiters[] = u"_!@#$%^";

double number(const QString& text) { return leadingNumber(text.toStdString()); }

OperationsFile::Writer& writerSlot() {
    static OperationsFile::Writer writer;
    return writer;
}

// The seven fields of a line, cut at the first occurrence of each delimiter;
// nullopt for an empty line, one lacking a delimiter or holding them out of
// order. The unit letter is the line's first character.
std::optional<std::array<QStringView, 7>> fieldsOf(QStringView line) {
    if (line.isEmpty()) return std::nullopt;
    qsizetype at[7];
    for (int i = 0; i < 7; ++i) {
        at[i] = line.indexOf(QChar(kDelimiters[i]));
        if (at[i] < 0 || (i > 0 && at[i] < at[i - 1])) return std::nullopt;
    }
    std::array<QStringView, 7> fields;
    fields[0] = line.left(1);
    for (int i = 1; i < 7; ++i) fields[i] = line.sliced(at[i - 1] + 1, at[i] - at[i - 1] - 1);
    return fields;
}

enum Field { UnitLetter, Tool, ToolMaterial, Material, SpeedRange, FeedRange, PowerConstant };

// A file that changed within this time of being read may change again
// unseen: its times can stay the same (they are as coarse as two seconds on
// some file systems), so it is read again at the next use.
constexpr qint64 kUnsettledNs = 2'000'000'000;

qint64 clockNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

constexpr int kDefaultLockWaitMs = 5000;
int g_lockWaitMs = kDefaultLockWaitMs;

// The characters of a text one at a time, a pair of UTF-16 units as one.
template <typename Each>
void forEachCharacter(const QString& text, Each each) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        each(QStringView(text).sliced(i, n));
        i += n - 1;
    }
}


}  // namespace

const QList<Machine>& machines() {
    static const QList<Machine> machines{{QStringLiteral("Mill"), QStringLiteral("Mill.dat")}};
    return machines;
}

std::optional<Machine> findMachine(const QString& name) {
    for (const Machine& m : machines())
        if (m.name == name) return m;
    return std::nullopt;
}

QString OperationRecord::line() const {
    return unitLetter + u'_' + tool + u'!' + toolMaterial + u'@' + material + u'#' + speedRange + u'$' +
           feedRange + u'%' + powerConstant + u'^';
}

std::optional<OperationRecord> OperationRecord::parse(const QString& line) {
    const auto f = fieldsOf(line);
    if (!f) return std::nullopt;
    return OperationRecord{(*f)[UnitLetter].toString(),   (*f)[Tool].toString(),      (*f)[ToolMaterial].toString(),
                     (*f)[Material].toString(),     (*f)[SpeedRange].toString(), (*f)[FeedRange].toString(),
                     (*f)[PowerConstant].toString()};
}

OperationsIndex::OperationsIndex() : nodes_(1) {}

OperationsIndex::OperationsIndex(QStringList lines) : lines_(std::move(lines)), nodes_(1) {
    nextLine_.assign(size_t(lines_.size()), -1);
    // Most lines name a material of their own: room for a node each.
    nodes_.reserve(size_t(lines_.size()) + 1);
    children_.reserve(lines_.size());
    // The node of a name under its parent, made when it is new.
    auto childMade = [this](int parent, QStringView name) {
        const Key key{parent, name};
        if (const auto known = children_.constFind(key); known != children_.cend()) return known.value();
        const int node = int(nodes_.size());
        children_.insert(key, node);
        Node n;
        n.name = name;
        nodes_.push_back(n);
        Node& p = nodes_[size_t(parent)];
        if (p.lastChild < 0)
            p.firstChild = node;
        else
            nodes_[size_t(p.lastChild)].nextSibling = node;
        p.lastChild = node;
        return node;
    };
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto f = fieldsOf(lines_[i]);
        if (!f) continue;
        int node = 0;
        for (Field level : {UnitLetter, Tool, ToolMaterial, Material}) node = childMade(node, (*f)[level]);
        Node& m = nodes_[size_t(node)];
        if (m.lastLine < 0)
            m.firstLine = int(i);
        else
            nextLine_[size_t(m.lastLine)] = int(i);
        m.lastLine = int(i);
    }
}

int OperationsIndex::child(int parent, QStringView name) const {
    return children_.value(Key{parent, name}, -1);
}

int OperationsIndex::nodeAt(std::initializer_list<QStringView> path) const {
    int node = 0;
    for (QStringView name : path)
        if ((node = child(node, name)) < 0) break;
    return node;
}

QStringList OperationsIndex::names(int node) const {
    QStringList out;
    if (node < 0) return out;
    for (int c = nodes_[size_t(node)].firstChild; c >= 0; c = nodes_[size_t(c)].nextSibling)
        if (!nodes_[size_t(c)].name.isEmpty()) out << nodes_[size_t(c)].name.toString();
    return out;
}

QStringList OperationsIndex::tools(const QString& unitLetter) const { return names(nodeAt({unitLetter})); }

QStringList OperationsIndex::toolMaterials(const QString& unitLetter, const QString& tool) const {
    return names(nodeAt({unitLetter, tool}));
}

QStringList OperationsIndex::materials(const QString& unitLetter, const QString& tool,
                                       const QString& toolMaterial) const {
    return names(nodeAt({unitLetter, tool, toolMaterial}));
}

std::optional<OperationData> OperationsIndex::find(const QString& unitLetter, const QString& tool,
                                                   const QString& toolMaterial, const QString& material) const {
    const int node = nodeAt({unitLetter, tool, toolMaterial, material});
    if (node < 0) return std::nullopt;
    OperationData found;
    for (int i = nodes_[size_t(node)].firstLine; i >= 0; i = nextLine_[size_t(i)]) {
        const auto f = fieldsOf(lines_[i]);
        found.speedRange = (*f)[SpeedRange].toString();
        found.feedRange = (*f)[FeedRange].toString();
        const QString power = (*f)[PowerConstant].toString();
        if (number(power) != 0) found.powerConstant = power;
    }
    return found;
}

QStringList tools(const QStringList& lines, const QString& unitLetter) {
    return OperationsIndex(lines).tools(unitLetter);
}

QStringList toolMaterials(const QStringList& lines, const QString& unitLetter, const QString& tool) {
    return OperationsIndex(lines).toolMaterials(unitLetter, tool);
}

QStringList materials(const QStringList& lines, const QString& unitLetter, const QString& tool,
                      const QString& toolMaterial) {
    return OperationsIndex(lines).materials(unitLetter, tool, toolMaterial);
}

std::optional<OperationData> findOperation(const QStringList& lines, const QString& unitLetter,
                                           const QString& tool, const QString& toolMaterial,
                                           const QString& material) {
    return OperationsIndex(lines).find(unitLetter, tool, toolMaterial, material);
}

ListItems sortedListItems(const QStringList& names, const std::optional<QString>& kept) {
    std::vector<const QString*> sorted;
    sorted.reserve(size_t(names.size()));
    for (const QString& name : names)
        if (!kept || name != *kept) sorted.push_back(&name);
    // Equal names regardless of case keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString* a, const QString* b) {
        return a->compare(*b, Qt::CaseInsensitive) < 0;
    });
    ListItems out;
    out.items.reserve(qsizetype(sorted.size()) + 1);
    if (kept) {
        // Added first, it stands before the names equal to it.
        const auto at = std::partition_point(sorted.begin(), sorted.end(), [&](const QString* name) {
            return name->compare(*kept, Qt::CaseInsensitive) < 0;
        });
        out.keptIndex = int(at - sorted.begin());
    }
    for (size_t i = 0; i <= sorted.size(); ++i) {
        if (int(i) == out.keptIndex) out.items << *kept;
        if (i < sorted.size()) out.items << *sorted[i];
    }
    return out;
}

int sortedIndex(const QStringList& items, const QString& name) {
    int index = 0;
    while (index < items.size() && items[index].compare(name, Qt::CaseInsensitive) <= 0) ++index;
    return index;
}

QStringList linesAfterSave(const QStringList& lines, const OperationRecord& record) {
    const QString saved = record.line();
    QStringList out;
    for (const QString& line : lines)
        if (!line.isEmpty() && line != saved) out << line;
    out << saved;
    return out;
}

std::optional<QStringList> linesAfterDelete(const QStringList& lines, const OperationRecord& record) {
    auto matches = [&](const QString& line) {
        const auto r = OperationRecord::parse(line);
        return r && r->unitLetter == record.unitLetter && r->tool == record.tool &&
               r->toolMaterial == record.toolMaterial && r->material == record.material &&
               r->speedRange == record.speedRange && r->feedRange == record.feedRange &&
               number(r->powerConstant) == number(record.powerConstant);
    };
    QStringList out;
    bool found = false;
    for (const QString& line : lines) {
        if (matches(line))
            found = true;
        else if (!line.isEmpty())
            out << line;
    }
    if (!found) return std::nullopt;
    return out;
}

QString refusedCharacters(const QString& text) {
    QString refused;
    forEachCharacter(text, [&](QStringView ch) {
        const bool delimiter = QStringView(kDelimiters).contains(ch.front());
        const bool control = ch.size() == 1 && ch.front().category() == QChar::Other_Control;
        if ((delimiter || control || !holdsInCp1252(ch.toString())) && !refused.contains(ch)) refused += ch;
    });
    return refused;
}

QString refusedCharactersMessage(const QString& refused) {
    QStringList shown;
    bool control = false;
    forEachCharacter(refused, [&](QStringView ch) {
        if (ch.size() == 1 && ch.front().category() == QChar::Other_Control)
            control = true;
        else
            shown << ch.toString();
    });
    if (control) shown << QStringLiteral("control characters");
    return QStringLiteral("An operation cannot be stored with these characters:\r\n") +
           shown.join(QStringLiteral("  "));
}

std::optional<BoundsRefusal> beyondReadBounds(const QStringList& lines) {
    // Every character is one byte of the file, every line end two.
    qint64 bytes = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > kMaxTextLineLength)
            return BoundsRefusal{ChangeFailure::LineTooLong,
                                 QStringLiteral("Its line %1 would hold %2 characters, more than the %3 a line may "
                                                "hold (what a text box holds).")
                                     .arg(i + 1)
                                     .arg(lines[i].size())
                                     .arg(kMaxTextLineLength)};
        bytes += lines[i].size() + 2;
    }
    if (bytes > kMaxTextFileBytes)
        return BoundsRefusal{ChangeFailure::TooLarge,
                             QStringLiteral("It would hold %1 bytes, more than the %2 MiB Mensurex reads.")
                                 .arg(bytes)
                                 .arg(kMaxTextFileBytes / (1024 * 1024))};
    return std::nullopt;
}

OperationsFile::OperationsFile(QString path) : path_(std::move(path)) {}

QString OperationsFile::lockPath() const {
    // Beside the file a link leads to, named after it: every run that reaches
    // the file, by whatever path, meets the same lock.
    return ProgramFile(ProgramFileKind::Operations, path_).lockPath();
}

OperationsFile::DiskState OperationsFile::diskStateOf(const QString& path) {
    DiskState state;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        state.known = errno == ENOENT;  // missing; anything else may hide a change
        return state;
    }
    state.known = true;
    state.exists = true;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.size = info.st_size;
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    state.changedNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return state;
}

void OperationsFile::setStateProbe(StateProbe probe) { probe_ = std::move(probe); }
void OperationsFile::setClock(Clock clock) { clock_ = std::move(clock); }

OperationsFile::DiskState OperationsFile::stateNow() const { return probe_ ? probe_(path_) : diskStateOf(path_); }
qint64 OperationsFile::nowNs() const { return clock_ ? clock_() : clockNs(); }

bool OperationsFile::ensureExists(QString* error) const { return touchFile(path_, error); }

namespace {

// The lines of the file at the end of a walk; a file not there (removed
// meanwhile, or not made yet) holds none, and the next save creates it.
std::optional<QStringList> readOperations(const ProgramFile& file, const WalkedPath& walked, QString* error) {
    if (!walked.exists()) return QStringList();
    std::optional<QStringList> lines = file.readLines(walked, error);
    if (!lines) return std::nullopt;
    if (const auto why = otherEncoding(*lines)) {
        if (error) *error = *why;
        return std::nullopt;
    }
    return lines;
}

}  // namespace

std::optional<QStringList> OperationsFile::read(QString* error) const {
    const ProgramFile file(ProgramFileKind::Operations, path_);
    WalkRefusal refused;
    const std::optional<WalkedPath> walked = file.walk(&refused);
    if (!walked) {
        // A folder removed from under the run holds no operations either.
        if (refused.failure == WalkFailure::System && refused.code == ENOENT) return QStringList();
        if (error) *error = refused.reason;
        return std::nullopt;
    }
    return readOperations(file, *walked, error);
}

const OperationsIndex* OperationsFile::current(QString* error, QString* newRefusal) const {
    const DiskState state = stateNow();
    const bool unchanged = cache_ && state.known && cache_->state == state &&
                           std::max(state.modifiedNs, state.changedNs) < cache_->readAtNs - kUnsettledNs;
    if (!unchanged) {
        // Taken before the read: a change during it shows as a change next time.
        Cache fresh;
        fresh.state = state;
        fresh.readAtNs = nowNs();
        if (state.exists || !state.known) {
            QString reason;
            if (auto lines = read(&reason))
                fresh.index = OperationsIndex(std::move(*lines));
            else
                fresh.refusal = reason;
        }
        // The same refusal of the same file is news only once.
        const bool news = fresh.refusal && !(cache_ && cache_->refusal == fresh.refusal && cache_->state == state);
        if (news && newRefusal) *newRefusal = *fresh.refusal;
        cache_ = std::move(fresh);
    }
    if (cache_->refusal) {
        if (error) *error = *cache_->refusal;
        return nullptr;
    }
    return &cache_->index;
}

const OperationsIndex& OperationsFile::operations(QString* refusal) const {
    static const OperationsIndex none;
    const OperationsIndex* index = current(nullptr, refusal);
    return index ? *index : none;
}

bool OperationsFile::change(const std::function<std::optional<QStringList>(const QStringList&)>& edit,
                            const std::function<bool(const QStringList&)>& madeIn, bool* found, QString* error,
                            ChangeFailure* failure) const {
    auto fail = [&](ChangeFailure kind, const QString& reason) {
        if (error) *error = reason;
        if (failure) *failure = kind;
        return false;
    };
    if (failure) *failure = ChangeFailure::None;
    if (found) *found = true;
    // The system frees the lock of a run that ended, however it ended, so
    // only a live run's lock is waited for, a little. In a shared folder
    // with the sticky bit, a lock file its owner could remove from under
    // this run is refused: another run would then make its own and change
    // the file at the same time.
    const ProgramFile file(ProgramFileKind::Operations, path_);
    ChangeSteps steps;
    steps.lockOwners = LockOwners::Unremovable;
    steps.lockWaitMs = g_lockWaitMs;
    steps.beforeLock = [] { InjectedBeforeOperationsLock::reached(); };
    // What the steps found: a refusal of the edit, or after the write a lock
    // lost, and why.
    ChangeFailure stepFailure = ChangeFailure::None;
    QString reason;
    bool nothingToChange = false;
    std::optional<QStringList> changed;
    qint64 startedNs = 0;
    steps.edit = [&](const WalkedPath& target) {
        // The file as it stands now, whatever was read of it before: another
        // run may have changed it, or made it, a moment ago.
        const DiskState before = stateNow();
        const qint64 readAt = nowNs();
        std::optional<QStringList> lines = readOperations(file, target, &reason);
        if (!lines) {
            stepFailure = ChangeFailure::CannotRead;
            return false;
        }
        changed = edit(*lines);
        if (!changed) {
            nothingToChange = true;
            cache_ = Cache{before, readAt, std::nullopt, OperationsIndex(std::move(*lines))};
            return false;
        }
        if (const auto refused = beyondReadBounds(*changed)) {
            stepFailure = refused->failure;
            reason = refused->reason;
            return false;
        }
        if (const QString split = file.changeRefusal(target); !split.isEmpty()) {
            stepFailure = ChangeFailure::CannotWrite;
            reason = split;
            return false;
        }
        return true;
    };
    steps.write = [&](const WalkedPath& target) {
        startedNs = nowNs();
        if (const auto& writer = writerSlot()) {
            QString why;
            return writer(target.filePath(), *changed, &why) ? SaveOutcome::saved() : SaveOutcome::notSaved(why);
        }
        return file.writeLines(target, *changed);
    };
    steps.written = [&](const WalkedPath& target, bool lockKept) {
        if (lockKept) {
            cache_ = Cache{stateNow(), startedNs, std::nullopt, OperationsIndex(std::move(*changed))};
            return;
        }
        // A file several users share may have its lock removed by another
        // user while this run holds it, and a run that then makes a new one
        // is let in as well: the change is in place, but perhaps over
        // another run's change, or under it. The lists show the file as it
        // stands, read anew, in the folder the walk reached; whether the
        // change is there is told from that file, and a change not in the
        // file is never told as made.
        cache_.reset();
        const QString lock = file.lockPath(target), name = QFile::decodeName(target.name);
        QString rereadError;
        std::optional<QStringList> now;
        int code = 0;
        if (const std::optional<WalkedPath> again = nameInWalkedFolder(target, target.name, &code))
            now = readOperations(file, *again, &rereadError);
        else
            rereadError = systemError(code);
        if (!now) {
            stepFailure = ChangeFailure::ChangeUnknown;
            reason = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, and %2 could "
                                    "not be read again (%3), so whether the change is in it cannot be told. The "
                                    "lists show the file as it stands now.")
                         .arg(lock, name, rereadError);
        } else if (!madeIn(*now)) {
            stepFailure = ChangeFailure::ChangeLost;
            reason = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, and another "
                                    "run replaced %2 meanwhile: the change is not in it. The lists show the file "
                                    "as it stands now.")
                         .arg(lock, name);
        } else {
            stepFailure = ChangeFailure::LockLost;
            reason = QStringLiteral("Its lock \"%1\" was removed or replaced while this run held it, so another "
                                    "run may have changed %2 meanwhile. The lists show the file as it stands now.")
                         .arg(lock, name);
        }
    };
    const ChangeResult result = file.lockedChange(steps);
    switch (result.step) {
    case ChangeStep::Walk: {
        // A link refused is refused before any lock; a path the system
        // cannot walk (a folder gone) fails at its lock, which names the reason.
        if (result.walkRefusal.failure != WalkFailure::System) return fail(ChangeFailure::CannotWrite, result.reason);
        FileLock lock(file.lockPath(), LockOwners::Unremovable);
        if (const LockOutcome taken = lock.lock(g_lockWaitMs); !taken)
            return fail(ChangeFailure::CannotLock, lockRefusal(lock, taken, g_lockWaitMs));
        return fail(ChangeFailure::CannotWrite, result.reason);
    }
    case ChangeStep::Lock:
    case ChangeStep::FurtherLock: return fail(ChangeFailure::CannotLock, result.reason);
    case ChangeStep::Look: return fail(ChangeFailure::CannotRead, result.reason);
    case ChangeStep::Edit:
        if (nothingToChange) {
            if (found) *found = false;
            return false;
        }
        return fail(stepFailure, reason);
    case ChangeStep::Replaced: return fail(ChangeFailure::CannotWrite, result.reason);
    case ChangeStep::Write:
    case ChangeStep::Done:
        if (!result.stored() && result.step == ChangeStep::Write) return fail(ChangeFailure::CannotWrite, result.reason);
        if (stepFailure != ChangeFailure::None) return fail(stepFailure, reason);
        // In place, but the disk did not confirm it: told, and not undone.
        if (result.step == ChangeStep::Write) return fail(ChangeFailure::NotSynced, result.reason);
        return true;
    }
    return false;
}

bool OperationsFile::save(const OperationRecord& record, QString* error, ChangeFailure* failure) const {
    const QString line = record.line();
    return change([&](const QStringList& lines) { return std::optional(linesAfterSave(lines, record)); },
                  [&](const QStringList& lines) { return lines.contains(line); }, nullptr, error, failure);
}

OperationsFile::DeleteOutcome OperationsFile::remove(const OperationRecord& record, QString* error,
                                                     ChangeFailure* failure) const {
    bool found = true;
    if (change([&](const QStringList& lines) { return linesAfterDelete(lines, record); },
               [&](const QStringList& lines) { return !linesAfterDelete(lines, record).has_value(); }, &found, error,
               failure))
        return DeleteOutcome::Deleted;
    return found ? DeleteOutcome::Failed : DeleteOutcome::NotFound;
}

void OperationsFile::setLockWaitMs(int milliseconds) {
    g_lockWaitMs = milliseconds > 0 ? milliseconds : kDefaultLockWaitMs;
}

int OperationsFile::lockWaitMs() { return g_lockWaitMs; }

void OperationsFile::setWriter(Writer writer) { writerSlot() = std::move(writer); }

namespace {

constexpr double kSpeedFactor = 0.3048;
constexpr double kLengthFactor = kMillimetersPerInch;
constexpr double kPowerFactor = 2.73;

// A box converted by its factor, four decimals; a result beyond a double
// leaves it as it was.
void convert(QString& text, double factor, Conversion direction) {
    const double x = direction == Conversion::ToMetric ? number(text) * factor : number(text) / factor;
    if (std::isfinite(x)) text = QString::fromStdString(patternText(x, ".0000"));
}

// A range's values in single precision: its two ends, or its one value.
QList<float> rangeValues(const QString& range, double factor, Conversion direction) {
    const qsizetype dash = range.indexOf(u'-');
    const QStringList ends = dash < 0 ? QStringList{range} : QStringList{range.left(dash), range.mid(dash + 1)};
    QList<float> values;
    for (const QString& end : ends)
        values << static_cast<float>(direction == Conversion::ToMetric ? number(end) * factor : number(end) / factor);
    return values;
}

QString rangeText(const QList<float>& values, const char* pattern) {
    QStringList parts;
    for (float v : values) parts << QString::fromStdString(patternText(v, pattern));
    return parts.join(u'-');
}

}  // namespace

ConvertibleValues convertValues(const ConvertibleValues& values, Conversion direction) {
    ConvertibleValues out = values;
    convert(out.surfaceSpeed, kSpeedFactor, direction);
    convert(out.feedPerTooth, kLengthFactor, direction);
    convert(out.toolDiameter, kLengthFactor, direction);
    if (!out.depthOfCut.isEmpty() && !out.widthOfCut.isEmpty()) {
        convert(out.depthOfCut, kLengthFactor, direction);
        convert(out.widthOfCut, kLengthFactor, direction);
    }
    if (!out.lengthOfCut.isEmpty() && !out.numberOfCuts.isEmpty()) convert(out.lengthOfCut, kLengthFactor, direction);
    if (!out.powerConstant.isEmpty()) convert(out.powerConstant, kPowerFactor, direction);
    return out;
}

std::optional<ConvertedRanges> convertRanges(const QString& speedRange, const QString& feedRange,
                                             Conversion direction) {
    const QList<float> speeds = rangeValues(speedRange, kSpeedFactor, direction);
    const QList<float> feeds = rangeValues(feedRange, kLengthFactor, direction);
    for (const QList<float>* values : {&speeds, &feeds})
        for (float v : *values)
            if (v == 0 || !std::isfinite(v)) return std::nullopt;
    return ConvertedRanges{rangeText(speeds, "0"), rangeText(feeds, ".0000")};
}

}  // namespace mx::feeds
