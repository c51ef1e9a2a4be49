// The operations data base: records, lists, look-up, save, delete, conversion.
#include "feeds/operationsfile.h"

#include <QFileInfo>
#include <cmath>

#include "common/numbertext.h"
#include "common/textfile.h"

namespace mx::feeds {

namespace {

constexpr char16_t kDelimiters[] = u"_!@#$%^";

double number(const QString& text) { return LeadingNumber(text.toStdString()); }

OperationsFile::Writer& writerSlot() {
    static OperationsFile::Writer writer;
    return writer;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error) {
    if (const auto& writer = writerSlot()) return writer(path, lines, error);
    return writeTextLines(path, lines, error);
}

void addOnce(QStringList& list, const QString& name) {
    if (!name.isEmpty() && !list.contains(name)) list << name;
}

template <typename Visit>
void forEachRecord(const QStringList& lines, Visit visit) {
    for (const QString& line : lines)
        if (const auto record = OpsRecord::parse(line)) visit(*record);
}

}  // namespace

const QList<Machine>& Machines() {
    static const QList<Machine> machines{{QStringLiteral("Mill"), QStringLiteral("Mill.dat")}};
    return machines;
}

std::optional<Machine> FindMachine(const QString& name) {
    for (const Machine& m : Machines())
        if (m.name == name) return m;
    return std::nullopt;
}

QString OpsRecord::line() const {
    return unitLetter + u'_' + tool + u'!' + toolMaterial + u'@' + material + u'#' + speedRange + u'$' +
           feedRange + u'%' + powerConstant + u'^';
}

std::optional<OpsRecord> OpsRecord::parse(const QString& line) {
    if (line.isEmpty()) return std::nullopt;
    qsizetype at[7];
    for (int i = 0; i < 7; ++i) {
        at[i] = line.indexOf(QChar(kDelimiters[i]));
        if (at[i] < 0 || (i > 0 && at[i] < at[i - 1])) return std::nullopt;
    }
    auto between = [&](int i) { return line.mid(at[i - 1] + 1, at[i] - at[i - 1] - 1); };
    return OpsRecord{line.left(1), between(1), between(2), between(3), between(4), between(5), between(6)};
}

QStringList Tools(const QStringList& lines, const QString& unitLetter) {
    QStringList tools;
    forEachRecord(lines, [&](const OpsRecord& r) {
        if (r.unitLetter == unitLetter) addOnce(tools, r.tool);
    });
    return tools;
}

QStringList ToolMaterials(const QStringList& lines, const QString& unitLetter, const QString& tool) {
    QStringList materials;
    forEachRecord(lines, [&](const OpsRecord& r) {
        if (r.unitLetter == unitLetter && r.tool == tool) addOnce(materials, r.toolMaterial);
    });
    return materials;
}

QStringList Materials(const QStringList& lines, const QString& unitLetter, const QString& tool,
                      const QString& toolMaterial) {
    QStringList materials;
    forEachRecord(lines, [&](const OpsRecord& r) {
        if (r.unitLetter == unitLetter && r.tool == tool && r.toolMaterial == toolMaterial)
            addOnce(materials, r.material);
    });
    return materials;
}

std::optional<OperationData> FindOperation(const QStringList& lines, const QString& unitLetter,
                                           const QString& tool, const QString& toolMaterial,
                                           const QString& material) {
    std::optional<OperationData> found;
    forEachRecord(lines, [&](const OpsRecord& r) {
        if (r.unitLetter != unitLetter || r.tool != tool || r.toolMaterial != toolMaterial || r.material != material)
            return;
        if (!found) found.emplace();
        found->speedRange = r.speedRange;
        found->feedRange = r.feedRange;
        if (number(r.powerConstant) != 0) found->powerConstant = r.powerConstant;
    });
    return found;
}

int SortedIndex(const QStringList& items, const QString& name) {
    int index = 0;
    while (index < items.size() && items[index].compare(name, Qt::CaseInsensitive) <= 0) ++index;
    return index;
}

QStringList LinesAfterSave(const QStringList& lines, const OpsRecord& record) {
    const QString saved = record.line();
    QStringList out;
    for (const QString& line : lines)
        if (!line.isEmpty() && line != saved) out << line;
    out << saved;
    return out;
}

std::optional<QStringList> LinesAfterDelete(const QStringList& lines, const OpsRecord& record) {
    auto matches = [&](const QString& line) {
        const auto r = OpsRecord::parse(line);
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

QString RefusedCharacters(const QString& text) {
    QString refused;
    for (QChar ch : text) {
        const bool delimiter = QStringView(kDelimiters).contains(ch);
        if ((delimiter || ch.category() == QChar::Other_Control) && !refused.contains(ch)) refused += ch;
    }
    return refused;
}

QString RefusedCharactersMessage(const QString& refused) {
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

QStringList OperationsFile::lines() const { return read().value_or(QStringList()); }

bool OperationsFile::save(const OpsRecord& record, QString* error) const {
    const auto old = read(error);
    if (!old) return false;
    return writeLines(path_, LinesAfterSave(*old, record), error);
}

OperationsFile::DeleteOutcome OperationsFile::remove(const OpsRecord& record, QString* error) const {
    const auto old = read(error);
    if (!old) return DeleteOutcome::Failed;
    const auto kept = LinesAfterDelete(*old, record);
    if (!kept) return DeleteOutcome::NotFound;
    return writeLines(path_, *kept, error) ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

void OperationsFile::setWriter(Writer writer) { writerSlot() = std::move(writer); }

namespace {

constexpr double kSpeedFactor = 0.3048;
constexpr double kLengthFactor = 25.4;
constexpr double kPowerFactor = 2.73;

// A box converted by its factor, four decimals; a result beyond a double
// leaves it as it was.
void convert(QString& text, double factor, Conversion direction) {
    const double x = direction == Conversion::ToMetric ? number(text) * factor : number(text) / factor;
    if (std::isfinite(x)) text = QString::fromStdString(PatternText(x, ".0000"));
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
    for (float v : values) parts << QString::fromStdString(PatternText(v, pattern));
    return parts.join(u'-');
}

}  // namespace

ConvertibleValues ConvertValues(const ConvertibleValues& values, Conversion direction) {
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

std::optional<ConvertedRanges> ConvertRanges(const QString& speedRange, const QString& feedRange,
                                             Conversion direction) {
    const QList<float> speeds = rangeValues(speedRange, kSpeedFactor, direction);
    const QList<float> feeds = rangeValues(feedRange, kLengthFactor, direction);
    for (const QList<float>* values : {&speeds, &feeds})
        for (float v : *values)
            if (v == 0 || !std::isfinite(v)) return std::nullopt;
    return ConvertedRanges{rangeText(speeds, "0"), rangeText(feeds, ".0000")};
}

}  // namespace mx::feeds
