// The operations data base: records, lists, look-up, save, delete, conversion.
#include "feeds/operationsfile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "base/lengthunit.h"
#include "base/numbertext.h"
#include "base/textfile.h"

namespace mx::feeds {

namespace {

constexpr char16_t kDelimiters[] = u"_!@#$%^";

double number(const QString& text) { return leadingNumber(text.toStdString()); }

OperationsFile::Writer& writerSlot() {
    static OperationsFile::Writer writer;
    return writer;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error) {
    if (const auto& writer = writerSlot()) return writer(path, lines, error);
    return writeTextLines(path, lines, error);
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

OperationsFile::DiskState diskState(const QString& path) {
    OperationsFile::DiskState state;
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
    for (QChar ch : text) {
        const bool delimiter = QStringView(kDelimiters).contains(ch);
        if ((delimiter || ch.category() == QChar::Other_Control) && !refused.contains(ch)) refused += ch;
    }
    return refused;
}

QString refusedCharactersMessage(const QString& refused) {
    QStringList shown;
    bool control = false;
    for (QChar ch : refused) {
        if (ch.category() == QChar::Other_Control)
            control = true;
        else
            shown << QString(ch);
    }
    if (control) shown << QStringLiteral("control characters");
    return QStringLiteral("An operation cannot be stored with these characters:\r\n") +
           shown.join(QStringLiteral("  "));
}

bool OperationsFile::ensureExists(QString* error) const { return touchFile(path_, error); }

std::optional<QStringList> OperationsFile::read(QString* error) const {
    // A file removed meanwhile holds no operations; the next save creates it.
    if (!QFileInfo::exists(path_)) return QStringList();
    return readTextLines(path_, error);
}

const OperationsIndex* OperationsFile::current(QString* error, QString* newRefusal) const {
    const DiskState state = diskState(path_);
    const bool unchanged = cache_ && state.known && cache_->state == state &&
                           std::max(state.modifiedNs, state.changedNs) < cache_->readAtNs - kUnsettledNs;
    if (!unchanged) {
        // Taken before the read: a change during it shows as a change next time.
        Cache fresh;
        fresh.state = state;
        fresh.readAtNs = clockNs();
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

bool OperationsFile::rewrite(const QStringList& lines, QString* error) const {
    const qint64 startedNs = clockNs();
    if (!writeLines(path_, lines, error)) return false;  // the file and what was read stay
    cache_ = Cache{diskState(path_), startedNs, std::nullopt, OperationsIndex(lines)};
    return true;
}

bool OperationsFile::save(const OperationRecord& record, QString* error) const {
    const OperationsIndex* old = current(error);
    if (!old) return false;
    return rewrite(linesAfterSave(old->lines(), record), error);
}

OperationsFile::DeleteOutcome OperationsFile::remove(const OperationRecord& record, QString* error) const {
    const OperationsIndex* old = current(error);
    if (!old) return DeleteOutcome::Failed;
    const auto kept = linesAfterDelete(old->lines(), record);
    if (!kept) return DeleteOutcome::NotFound;
    return rewrite(*kept, error) ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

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
