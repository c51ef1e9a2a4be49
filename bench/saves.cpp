// What a save costs on the disk: one operation saved into a Mill.dat of 1,000
// records and deleted again, each through the operations file's own rewrite
// (the lock, the read of the file as it stands, the new file written, synced
// and put in place), a window's settings file of ten lines written as every
// settings file is, the geometry window's work file of 100 lines replaced,
// and the operations file's lock taken and let go alone.
// Each figure is the median of repeated runs; every save is checked (exit
// status 2 when one failed or the file was not as it should be).
// Arguments: the number of runs (101) and the directory to work in (a new
// temporary one under TMPDIR by default; give a folder on the disk to be
// measured).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/filelock.h"
#include "base/boundedread.h"
#include "base/atomicreplace.h"
#include "feeds/operationsfile.h"

using namespace mx;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The time one call takes, in milliseconds; false from the call stops the run.
template <typename Call>
std::optional<std::vector<double>> timed(int runs, Call call) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!call(i)) return std::nullopt;
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 101;
    std::optional<QTemporaryDir> temporary;
    QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (folder.isEmpty()) {
        temporary.emplace();
        folder = temporary->path();
    }
    const QDir dir(folder);

    QStringList records;
    for (int i = 0; i < 1000; ++i)
        records << QStringLiteral("I_Tool %1!HSS@Steel#80-100$.001-.003%^").arg(i, 4, 10, QChar('0'));
    const QString millPath = dir.filePath(QStringLiteral("Mill.dat"));
    if (!writeTextLines(millPath, records).confirmed()) return 2;
    const feeds::OperationsFile mill(millPath);
    const feeds::OperationRecord added{"I", "Bench drill", "HSS", "Steel", "80-100", ".001-.003", ""};

    std::vector<double> saves, deletes;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!mill.save(added)) return 2;
        saves.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        if (mill.remove(added) != feeds::OperationsFile::DeleteOutcome::Deleted) return 2;
        deletes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (readTextLines(millPath) != records) return 2;

    const QString settingsPath = dir.filePath(QStringLiteral("trigr.ini"));
    const auto settings = timed(runs, [&](int i) {
        QStringList lines;
        for (int k = 0; k < 10; ++k) lines << QStringLiteral("Setting%1=%2").arg(k).arg(i);
        return writeTextLines(settingsPath, lines).confirmed();
    });
    if (!settings) return 2;

    // The geometry window's work file, rewritten as a unit switch rewrites it.
    QStringList drawing;
    for (int i = 1; i <= 100; ++i) drawing << QStringLiteral("%1 1 1 1 Circle").arg(i, 6);
    const QString workPath = dir.filePath(QStringLiteral("geometry.dat"));
    const auto work = timed(runs, [&](int) { return writeWorkTextLines(workPath, drawing).confirmed(); });
    if (!work) return 2;

    const auto lock = timed(runs, [&](int) {
        FileLock held(mill.lockPath());
        return bool(held.lock(0));
    });
    if (!lock) return 2;

    std::printf("in %s, medians of %d runs:\n", qPrintable(folder), runs);
    std::printf("  Mill.dat of 1,000 records, save one operation   %8.3f ms\n", median(saves));
    std::printf("  Mill.dat of 1,000 records, delete it again      %8.3f ms\n", median(deletes));
    std::printf("  settings file of ten lines, save                %8.3f ms\n", median(*settings));
    std::printf("  work file of 100 lines, replaced                %8.3f ms\n", median(*work));
    std::printf("  the operations file's lock, taken and let go    %8.3f ms\n", median(*lock));
    return 0;
}
