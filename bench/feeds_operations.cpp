// The speeds-and-feeds operations file from shop size to the largest file the
// program reads. Four Mill.dat files, each in a folder of its own under a
// temporary directory, every record readable and every one different, in a
// shuffled order:
//   1,000 records   (10 tools x 10 tool materials x 10 materials)
//   10,000 records  (100 x 10 x 10)
//   70,000 records  (100 x 10 x 70, just under the 4 MiB the program reads)
//   10,000 tools    (10,000 records, each a tool of its own)
// For each, as medians of repeated runs: the floor (reading the file's bytes
// and cutting them into lines), the file read into its index with the tool
// list, the speeds-and-feeds window opened offscreen up to its filled tool
// list, and one operation found through the window's three picks (tool, tool
// material, material) down to its ranges and power constant, driven by the
// names of its controls. The files are left to settle before the picks are
// timed, as a shop's file written earlier would be. Each goal is printed
// beside its figure; the exit status is 2 when an answer is wrong, 0
// otherwise.
// Arguments: the number of runs (101) and the directory to work in (a new
// temporary one under TMPDIR by default).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "app/application.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "widgets/windows.h"
#include "feeds/operationsfile.h"
#include "feeds/speedsfeedswindow.h"

using namespace mx;

namespace {

constexpr double kOpenGoalMs = 50;
constexpr double kPicksGoalMs = 5;

const char* const kToolMaterialNames[10] = {
    "HSS",    "Cobalt HSS", "Powder HSS", "Carbide", "Coated Carbide",
    "Cermet", "Ceramic",    "CBN",        "PCD",     "Micrograin Carbide"};
const char* const kMaterialNames[10] = {
    "Aluminum 6061", "Aluminum 7075", "Brass 360",      "Bronze 932",    "Cast Iron",
    "Steel 1018",    "Steel 4140",    "Stainless 304",  "Tool Steel D2", "Titanium 6Al-4V"};

// One operation of a generated file and the ranges a full match loads.
struct Operation {
    QString tool, toolMaterial, material, speedRange, feedRange, powerConstant;
};

// A file's shape: how many tools, tool materials per tool, materials per both.
struct Shape {
    const char* name;
    int tools, toolMaterials, materials;
    bool openGoal, picksGoal;
    qsizetype records() const { return qsizetype(tools) * toolMaterials * materials; }
};

QString toolName(int t, int tools) {
    static const char* const kinds[] = {"End Mill", "Drill", "Face Mill", "Reamer", "Tap"};
    const int digits = tools > 500 ? 4 : 2;
    return QStringLiteral("%1 %2").arg(QLatin1String(kinds[t % 5])).arg(t / 5 + 1, digits, 10, QLatin1Char('0'));
}

QString materialName(int m, int materials) {
    if (materials <= 10) return QLatin1String(kMaterialNames[m]);
    return QStringLiteral("Alloy %1").arg(m + 1, 3, 10, QLatin1Char('0'));
}

std::vector<Operation> operations(const Shape& shape) {
    std::vector<Operation> all;
    all.reserve(size_t(shape.records()));
    for (int t = 0; t < shape.tools; ++t)
        for (int k = 0; k < shape.toolMaterials; ++k)
            for (int m = 0; m < shape.materials; ++m) {
                const int low = 40 + 10 * m + 25 * k + t % 100;
                const int feed = 1 + (t + k + m) % 9;
                all.push_back({toolName(t, shape.tools), QLatin1String(kToolMaterialNames[(k + t) % 10]),
                               materialName(m, shape.materials), QStringLiteral("%1-%2").arg(low).arg(low + 20 + k),
                               QStringLiteral(".00%1-.0%2").arg(feed).arg(10 + feed),
                               QStringLiteral("%1").arg(0.5 + 0.01 * ((t + k + m) % 100), 0, 'f', 2)});
            }
    std::mt19937 shuffle(19);
    std::shuffle(all.begin(), all.end(), shuffle);
    return all;
}

bool writeMillFile(const std::vector<Operation>& all) {
    QStringList lines;
    lines.reserve(qsizetype(all.size()));
    for (const Operation& op : all)
        lines << feeds::OperationRecord{QStringLiteral("I"), op.tool,      op.toolMaterial,   op.material,
                                  op.speedRange,       op.feedRange, op.powerConstant}
                     .line();
    return writeTextLines(QStringLiteral("Mill.dat"), lines).confirmed();
}

// The file as the window reads it: every line a readable record, no two alike.
bool everyRecordReadableAndDistinct(qsizetype expected) {
    const auto lines = feeds::OperationsFile(QStringLiteral("Mill.dat")).read();
    if (!lines || lines->size() != expected) return false;
    QSet<QString> distinct;
    for (const QString& line : *lines) {
        const auto record = feeds::OperationRecord::parse(line);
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
    const double ms = double(t.nsecsElapsed()) / 1e6;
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

void report(const char* what, double ms, double floorMs, double goalMs) {
    std::printf("  %-40s median %8.3f ms  floor %7.3f ms  x%5.1f", what, ms, floorMs, ms / floorMs);
    if (goalMs > 0)
        std::printf("  goal < %.0f ms  %s\n", goalMs, ms < goalMs ? "met" : "MISSED");
    else
        std::printf("\n");
}

struct Figures {
    double floor, index, open, picks;
};

Figures measure(const Shape& shape, const std::vector<Operation>& all, int runs, bool& wrong) {
    const QString inch = QStringLiteral("I");
    auto target = [&](int run) -> const Operation& { return all[(size_t(run) * 7919 + 13) % all.size()]; };
    std::vector<double> floor, index, open, picks;
    // What each run made is let go after its time is taken, as the window
    // lets go of its file only when it closes.
    for (int run = 0; run < runs; ++run) {
        QStringList kept;
        floor.push_back(timed(
            [&] {
                auto lines = readTextLines(QStringLiteral("Mill.dat"));
                if (!lines)
                    return false;
                kept = std::move(*lines);
                return kept.size() == shape.records();
            },
            wrong));
        kept.clear();
    }
    for (int run = 0; run < runs; ++run) {
        std::optional<feeds::OperationsFile> file;
        index.push_back(timed(
            [&] {
                file.emplace(QStringLiteral("Mill.dat"));
                return file->operations().tools(inch).size() == shape.tools;
            },
            wrong));
    }
    for (int run = 0; run < runs; ++run) {
        SpeedsFeedsWindow* w = nullptr;
        open.push_back(timed(
            [&] {
                w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
                // The tool list: the name box's empty item and the tools.
                return w && w->findChild<QComboBox*>(QStringLiteral("Combo2"))->count() == shape.tools + 1;
            },
            wrong));
        if (!w) {
            wrong = true;
            return {};
        }
        Windows::destroyAll();
        QApplication::processEvents();
    }
    auto* w = qobject_cast<SpeedsFeedsWindow*>(Windows::show(QStringLiteral("Form19")));
    QApplication::processEvents();
    auto* tools = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    auto* toolMaterials = w->findChild<QComboBox*>(QStringLiteral("Combo3"));
    auto* materials = w->findChild<QComboBox*>(QStringLiteral("Combo4"));
    auto* speedRange = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* feedRange = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* powerConstant = w->findChild<QLineEdit*>(QStringLiteral("Text9"));
    for (int run = 0; run < runs; ++run) {
        const Operation& op = target(run);
        picks.push_back(timed(
            [&] {
                return pick(tools, op.tool) && toolMaterials->count() == shape.toolMaterials &&
                       pick(toolMaterials, op.toolMaterial) && materials->count() == shape.materials &&
                       pick(materials, op.material) && speedRange->text() == op.speedRange &&
                       feedRange->text() == op.feedRange && powerConstant->text() == op.powerConstant;
            },
            wrong));
    }
    Windows::destroyAll();
    QApplication::processEvents();
    return {median(floor), median(index), median(open), median(picks)};
}

}  // namespace

int main(int argc, char** argv) {
    // The heap keeps what it has once had: without this, every run of a 4 MB
    // file would hand its memory back to the system and fault it in again,
    // which on a virtual machine costs more than the work timed, and costs
    // the floor most.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietPlatformNotes);
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/feeds-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/feeds-XXXXXX"));
    if (!dir.isValid()) return 1;
    registerAllWindows();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;

    const Shape shapes[] = {
        {"1,000 records", 10, 10, 10, false, false},
        {"10,000 records", 100, 10, 10, false, false},
        {"70,000 records", 100, 10, 70, true, true},
        {"10,000 tools", 10000, 1, 1, true, false},
    };
    std::vector<std::vector<Operation>> files;
    for (const Shape& shape : shapes) {
        const QString folder = dir.filePath(QString::fromLatin1(shape.name).remove(u',').replace(u' ', u'-'));
        if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) return 1;
        files.push_back(operations(shape));
        if (!writeMillFile(files.back())) return 1;
        if (!everyRecordReadableAndDistinct(shape.records())) return 2;
    }
    // Files written a moment ago are read again at each use, since a second
    // change in the same tick of the file system's clock would go unseen.
    QThread::msleep(2500);

    bool wrong = false;
    std::printf("Mill.dat files, inch records, %d runs each\n", runs);
    for (size_t i = 0; i < std::size(shapes); ++i) {
        const Shape& shape = shapes[i];
        QDir::setCurrent(dir.filePath(QString::fromLatin1(shape.name).remove(u',').replace(u' ', u'-')));
        const qint64 bytes = QFileInfo(QStringLiteral("Mill.dat")).size();
        std::printf("%s: %d tools, %d tool materials and %d materials each, %lld bytes\n", shape.name, shape.tools,
                    shape.toolMaterials, shape.materials, static_cast<long long>(bytes));
        const Figures f = measure(shape, files[i], runs, wrong);
        std::printf("  %-40s median %8.3f ms\n", "floor: read the bytes, cut the lines", f.floor);
        report("file read into its index, tools listed", f.index, f.floor, 0);
        report("window (Form19): open to the tool list", f.open, f.floor, shape.openGoal ? kOpenGoalMs : 0);
        report("window (Form19): three picks to ranges", f.picks, f.floor, shape.picksGoal ? kPicksGoalMs : 0);
    }
    if (wrong) {
        std::printf("a run gave a wrong answer\n");
        return 2;
    }
    return 0;
}
