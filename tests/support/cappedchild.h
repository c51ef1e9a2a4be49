// Pieces of a test run in forked child processes whose time is capped: one
// run to its end with its memory capped too (a reader that tried to take in
// a huge file whole dies there at once instead of filling the machine's
// memory, and one that waits on a pipe is ended instead of hanging the
// tests), and one run beside the test, each side telling the other when to
// go on. Headless: QtCore and the system only.
#pragma once

#include <QByteArray>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

#include <QDataStream>
#include <QFile>
#include <QVariantMap>

namespace mx::test {

// The bytes the process maps now.
inline rlim_t mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
}

// Sets up a forked child: ended after the given seconds, and a crash ends it
// at once, without the test library's handler (which may start a debugger),
// so that it never returns into the test.
inline void capChildTime(unsigned seconds) {
    ::alarm(seconds);
    for (int crash : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE}) std::signal(crash, SIG_DFL);
}

// Runs work in a child that may map no more than 512 MiB beyond what it holds
// at the start and is ended after the given seconds; what work returned, or
// nullopt when the child ran out of memory or time, crashed, or gave nothing.
inline std::optional<QByteArray> runInCappedChild(const std::function<QByteArray()>& work, unsigned seconds) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        const rlim_t cap = mappedBytes() + (rlim_t(512) << 20);
        const rlimit memory{cap, cap};
        ::setrlimit(RLIMIT_AS, &memory);
        capChildTime(seconds);
        try {
            const QByteArray bytes = work();
            for (qsizetype done = 0; done < bytes.size();) {
                const ssize_t n = ::write(channel[1], bytes.constData() + done, size_t(bytes.size() - done));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) ::_exit(3);
                done += n;
            }
        } catch (...) {  // out of memory
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.isEmpty()) return std::nullopt;
    return bytes;
}

// What a piece of a test run in such a child found; ran is false when the
// child ran out of memory or time, or crashed, before it reported.
struct ChildRun {
    bool ran = false;
    QVariantMap report;
};

// Runs work in a capped child as above, the values it reports carried back whole.
inline ChildRun runInCappedChild(const std::function<QVariantMap()>& work, unsigned seconds) {
    ChildRun result;
    const auto bytes = runInCappedChild(
        [&work] {
            QByteArray out;
            QDataStream stream(&out, QIODevice::WriteOnly);
            stream << work();
            return out;
        },
        seconds);
    if (!bytes) return result;
    result.ran = true;
    QDataStream in(*bytes);
    in >> result.report;
    return result;
}

// Runs work in a child beside the test, ended after two minutes at most;
// each side says a byte to the other and hears the other's, so that the
// test can hold the child at a step (a lock taken, say) and let it go on.
class ForkedProcess {
public:
    explicit ForkedProcess(const std::function<int(ForkedProcess&)>& work) {
        int toChild[2], toParent[2];
        if (::pipe(toChild) != 0) return;
        if (::pipe(toParent) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(toParent[0]);
            in_ = toChild[0];
            out_ = toParent[1];
            capChildTime(120);
            ::_exit(work(*this));
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        in_ = toParent[0];
        out_ = toChild[1];
    }
    ~ForkedProcess() {
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool say(char c) {
        ssize_t n;
        while ((n = ::write(out_, &c, 1)) < 0 && errno == EINTR) {
        }
        return n == 1;
    }
    // The next byte from the other side; 0 when it has ended.
    char hear() {
        char c = 0;
        while (::read(in_, &c, 1) < 0 && errno == EINTR) {
        }
        return c;
    }
    // Waits for the process to end: its answer, or -1 when it did not end of its own.
    int finish() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool finished_ = false;
};

}  // namespace mx::test
