// What the start-up benchmark programs measure: the time since the process
// started and its peak memory, printed once the watched window has painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline double nowMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Milliseconds since the process started. The script stamps the launch in
// MENSUREX_BENCH_LAUNCH_US (wall clock, microseconds); without it the kernel's
// start time of the process serves, to the clock tick.
inline double msSinceProcessStart() {
    if (const char* launch = std::getenv("MENSUREX_BENCH_LAUNCH_US"); launch && *launch)
        return nowMs(CLOCK_REALTIME) - std::strtod(launch, nullptr) / 1e3;

    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold blanks: the fields start after its closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    return nowMs(CLOCK_BOOTTIME) - 1e3 * double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

inline long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Waits for the window's first paint, then (once the painted frame is handed
// on) prints the figures and ends the event loop.
class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::printf("startup_ms=%.2f peak_rss_kib=%ld\n", msSinceProcessStart(), peakRssKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace bench
