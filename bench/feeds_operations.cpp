// The speeds-and-feeds operations file at shop size: a Mill.dat of 10,000
// operations (100 tools x 10 tool materials x 10 materials, every record
// readable and every one different, in a shuffled order) written to a
// temporary directory. Times, as medians of repeated runs, the opening of the
// file with its tool list, and one operation found through the three picks
// (tool, tool material, material) down to its ranges: first on the operations
// file alone, then through the speeds-and-feeds window offscreen, driven by
// the names of its controls. Each figure is printed beside its goal; the exit
// status is 2 when an answer is wrong, 0 otherwise.
// Arguments: the number of runs (101) and the directory to work in (a new
// temporary one under TMPDIR by default).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "app/application.h"
#include "common/textfile.h"
#include "common/windows.h"
#include "feeds/operationsfile.h"
#include "feeds/speedsfeedswindow.h"

using namespace mx;

namespace {

constexpr int kTools = 100;
constexpr int kToolMaterials = 10;
constexpr int kMaterials = 10;
constexpr double kGoalMs = 50;

const char* const kToolMaterialNames[kToolMaterials] = {
    "HSS",    "Cobalt HSS", "Powder HSS", "Carbide", "Coated Carbide",
    "Cermet", "Ceramic",    "CBN",        "PCD",     "Micrograin Carbide"};
const char* const kMaterialNames[kMaterials] = {
    "Aluminum 6061", "Aluminum 7075", "Brass 360",      "Bronze 932",    "Cast Iron",
    "Steel 1018",    "Steel 4140",    "Stainless 304",  "Tool Steel D2", "Titanium 6Al-4V"};

// One operation of the generated file and the ranges a full match loads.
struct Operation {
    QString tool, toolMaterial, material, speedRange, feedRange, powerConstant;
};

QString toolName(int t) {
    static const char* const kinds[] = {"End Mill", "Drill", "Face Mill", "Reamer", "Tap"};
    return QStringLiteral("%1 %2").arg(QLatin1String(kinds[t % 5])).arg(t / 5 + 1, 2, 10, QLatin1Char('0'));
}

std::vector<Operation> operations() {
    std::vector<Operation> all;
    all.reserve(kTools * kToolMaterials * kMaterials);
    for (int t = 0; t < kTools; ++t)
        for (int k = 0; k < kToolMaterials; ++k)
            for (int m = 0; m < kMaterials; ++m) {
                const int low = 40 + 10 * m + 25 * k + t;
                const int feed = 1 + (t + k + m) % 9;
                all.push_back({toolName(t), QLatin1String(kToolMaterialNames[k]), QLatin1String(kMaterialNames[m]),
                               QStringLiteral("%1-%2").arg(low).arg(low + 20 + k),
                               QStringLiteral(".00%1-.0%2").arg(feed).arg(10 + feed),
                               QStringLiteral("%1").arg(0.5 + 0.01 * (t + k + m), 0, 'f', 2)});
            }
    std::mt19937 shuffle(19);
    std::shuffle(all.begin(), all.end(), shuffle);
    return all;
}

bool writeMillFile(const std::vector<Operation>& all) {
    QStringList lines;
    lines.reserve(qsizetype(all.size()));
    for (const Operation& op : all)
        lines << feeds::OpsRecord{QStringLiteral("I"), op.tool,      op.toolMaterial,   op.material,
                                  op.speedRange,       op.feedRange, op.powerConstant}
                     .line();
    return writeTextLines(QStringLiteral("Mill.dat"), lines);
}

// The file as the window reads it: every line a readable record, no two alike.
bool everyRecordReadableAndDistinct(qsizetype expected) {
    const auto lines = feeds::OperationsFile(QStringLiteral("Mill.dat")).read();
    if (!lines || lines->size() != expected) return false;
    QSet<QString> distinct;
    for (const QString& line : *lines) {
        const auto record = feeds::OpsRecord::parse(line);
        if (!record || record->line() != line) return false;
        distinct.insert(line);
    }
    return distinct.size() == expected;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The milliseconds of one call of `work`; a wrong answer sets `wrong`.
double timed(const std::function<bool()>& work, bool& wrong) {
    QElapsedTimer t;
    t.start();
    const bool right = work();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!right) wrong = true;
    return ms;
}

// The user's pick from a list, as the window tests make it.
bool pick(QComboBox* list, const QString& text) {
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) return false;
    list->setCurrentIndex(i);
    emit list->activated(i);
    return true;
}

// The offscreen platform's notes that it cannot raise a window or pass on
// size hints, once per window opened, are left out of the report.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void report(const char* what, const std::vector<double>& ms) {
    const double m = median(ms);
    std::printf("%-58s median %7.3f ms  goal < %.0f ms  %s\n", what, m, kGoalMs, m < kGoalMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietPlatformNotes);
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/feeds-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/feeds-XXXXXX"));
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) return 1;
    registerAllWindows();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;

    const std::vector<Operation> all = operations();
    if (!writeMillFile(all)) return 1;
    if (!everyRecordReadableAndDistinct(qsizetype(all.size()))) return 2;
    const QString inch = QStringLiteral("I");
    // The operation each run looks for: spread over the file.
    auto target = [&](int run) -> const Operation& { return all[(size_t(run) * 7919 + 13) % all.size()]; };
    bool wrong = false;

    // --- The operations file alone ---
    const feeds::OperationsFile file(QStringLiteral("Mill.dat"));
    std::vector<double> fileOpen, filePicks;
    for (int run = 0; run < runs; ++run) {
        fileOpen.push_back(timed(
            [&] {
                if (!file.ensureExists()) return false;
                return feeds::Tools(file.lines(), inch).size() == kTools;
            },
            wrong));
        const Operation& op = target(run);
        // Each pick reads the file again, as the window's lists do.
        filePicks.push_back(timed(
            [&] {
                if (feeds::ToolMaterials(file.lines(), inch, op.tool).size() != kToolMaterials) return false;
                if (feeds::Materials(file.lines(), inch, op.tool, op.toolMaterial).size() != kMaterials) return false;
                const auto found = feeds::FindOperation(file.lines(), inch, op.tool, op.toolMaterial, op.material);
                return found && found->speedRange == op.speedRange && found->feedRange == op.feedRange &&
                       found->powerConstant == op.powerConstant;
            },
            wrong));
    }

    // --- Through the window ---
    std::vector<double> windowOpen, windowPicks;
    for (int run = 0; run < runs; ++run) {
        SpeedsFeedsWindow* w = nullptr;
        windowOpen.push_back(timed(
            [&] {
                w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
                // The tool list: the name box's empty item and the 100 tools.
                return w && w->findChild<QComboBox*>(QStringLiteral("Combo2"))->count() == kTools + 1;
            },
            wrong));
        if (!w) return 1;
        QApplication::processEvents();
        const Operation& op = target(run);
        auto* tools = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
        auto* toolMaterials = w->findChild<QComboBox*>(QStringLiteral("Combo3"));
        auto* materials = w->findChild<QComboBox*>(QStringLiteral("Combo4"));
        auto* speedRange = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* feedRange = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        auto* powerConstant = w->findChild<QLineEdit*>(QStringLiteral("Text9"));
        windowPicks.push_back(timed(
            [&] {
                return pick(tools, op.tool) && toolMaterials->count() == kToolMaterials &&
                       pick(toolMaterials, op.toolMaterial) && materials->count() == kMaterials &&
                       pick(materials, op.material) && speedRange->text() == op.speedRange &&
                       feedRange->text() == op.feedRange && powerConstant->text() == op.powerConstant;
            },
            wrong));
        Windows::destroyAll();
        QApplication::processEvents();
    }

    std::printf("Mill.dat: %zu operations, %d tools, %d tool materials, %d materials; %d runs each\n", all.size(),
                kTools, kToolMaterials, kMaterials, runs);
    report("operations file: open and list the tools", fileOpen);
    report("operations file: three picks to the ranges", filePicks);
    report("window (Form19): open to the tool list", windowOpen);
    report("window (Form19): three picks to the ranges", windowPicks);
    if (wrong) {
        std::printf("a run gave a wrong answer\n");
        return 2;
    }
    return 0;
}
