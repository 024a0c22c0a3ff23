// whole_bench [runs]: the program's upload all and download all against zulsim
// (a separate process) at 9600 and 19200 baud. For each it prints the wall
// time beside the sum of the schedule of the transactions that the simulator
// saw (reply delay, byte waits or the line time of the reply, and the pause
// after each), and the overrun as a share of that sum. Target: at most 1 %.
#include "BenchStart.h"
#include "link/LinkTables.h"
#include "link/LinkTiming.h"
#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "pages/InputPage.h"
#include "paramset/WholeOperations.h"
#include "platform/Dialogs.h"
#include "rules/Controller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Every question answered Yes; no file or printer is chosen.
class YesDialogs final : public Dialogs {
public:
    int questions = 0;
    int boxes = 0;
    MsgResult message(QWidget*, const QString&, const QString&, MsgIcon, MsgButtons buttons) override
    {
        if (buttons == MsgButtons::Ok) {
            ++boxes;
            return MsgResult::Ok;
        }
        ++questions;
        return MsgResult::Yes;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

// zulsim with its standard output read on a thread of its own, so that the
// lines it prints for every request never fill the pipe and stall it.
class SimProcess {
public:
    bool start(const std::vector<std::string>& args)
    {
        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(in[0]);
        if (spawned != 0) {
            ::close(out[0]);
            ::close(in[1]);
            return false;
        }
        output_ = out[0];
        input_ = in[1];
        reader_ = std::thread([this] { read(); });
        return true;
    }

    // The first line, which names the pty once the simulator serves.
    bool waitReady(std::chrono::seconds timeout)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return !lines_.empty() || ended_; }) && !lines_.empty() &&
               lines_.front().rfind("ready", 0) == 0;
    }

    std::size_t lineCount()
    {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    std::vector<std::string> linesFrom(std::size_t first)
    {
        std::lock_guard lock(mutex_);
        return {lines_.begin() + std::ptrdiff_t(std::min(first, lines_.size())), lines_.end()};
    }

    void stop()
    {
        if (input_ >= 0)
            ::close(input_); // --exit-on-eof
        input_ = -1;
        if (pid_ > 0) {
            int status = 0;
            for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGTERM);
                waitpid(pid_, &status, 0);
            }
            pid_ = 0;
        }
        if (reader_.joinable())
            reader_.join();
        if (output_ >= 0)
            ::close(output_);
        output_ = -1;
    }
    ~SimProcess() { stop(); }

private:
    void read()
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            pending.append(buffer, std::size_t(n));
            std::lock_guard lock(mutex_);
            for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                lines_.push_back(pending.substr(0, eol));
                pending.erase(0, eol + 1);
            }
            changed_.notify_all();
        }
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    pid_t pid_ = 0;
    int output_ = -1;
    int input_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool ended_ = false;
};

struct Transaction {
    int function = 0;
    int count = 0; // registers of a read
    std::string outcome;
    std::size_t replyBytes = 0;
};

// "req SECONDS BYTES... OUTCOME [REPLY...]"
bool parseRequest(const std::string& line, Transaction& t)
{
    std::istringstream in(line);
    std::string word, time;
    if (!(in >> word >> time) || word != "req")
        return false;
    std::vector<int> bytes;
    while (in >> word) {
        if (word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0])) &&
            std::isxdigit(static_cast<unsigned char>(word[1]))) {
            bytes.push_back(std::stoi(word, nullptr, 16));
        } else {
            t.outcome = word;
            break;
        }
    }
    while (in >> word)
        ++t.replyBytes;
    if (bytes.size() < 6)
        return false;
    t.function = bytes[1];
    t.count = bytes[4] << 8 | bytes[5];
    return true;
}

// What the master's schedule gives one transaction, in µs.
double scheduleMicros(const Transaction& t, int baudIndex, const LinkTiming& timing)
{
    const double replyDelay = timing.replyDelay[std::size_t(baudIndex)];
    const double byteTime = timing.byteTime[std::size_t(baudIndex)];
    const double charTime = 10.0 * 1e6 / BaudRates[std::size_t(baudIndex)];
    if (t.outcome != "ok") // no reply: the first byte's time-out, then the long pause
        return replyDelay + double(timing.firstByteTimeout) + double(timing.pauseAfterFailure);
    if (t.function == 6) {
        // The echo is read as it comes: its last byte after a turnaround and
        // eight characters.
        return std::max(replyDelay, 9.0 * charTime) + double(timing.pauseAfterSuccess);
    }
    // The reply's first byte at the reply delay, then the wait for the rest
    // before the one port read (or the line time of the reply, if longer).
    const double rest = 2.0 * t.count + 4.0;
    const double line = (1.0 + double(t.replyBytes)) * charTime;
    return std::max(replyDelay + rest * byteTime, line) + double(timing.pauseAfterSuccess);
}

struct Figures {
    std::size_t transactions = 0;
    std::size_t failed = 0;
    double wallMs = 0;
    double scheduleMs = 0;
};

template <typename Operation>
Figures measure(SimProcess& sim, int baudIndex, Operation operation)
{
    const std::size_t first = sim.lineCount();
    const auto t0 = std::chrono::steady_clock::now();
    operation();
    const auto t1 = std::chrono::steady_clock::now();
    Figures f;
    f.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    // Every request is printed before its reply goes out; let the reader catch up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const std::string& line : sim.linesFrom(first)) {
        Transaction t;
        if (!parseRequest(line, t))
            continue;
        ++f.transactions;
        f.failed += t.outcome != "ok";
        f.scheduleMs += scheduleMicros(t, baudIndex, Controller1->master().Timing) / 1000.0;
    }
    return f;
}

int fail(const char* text)
{
    std::fprintf(stderr, "whole_bench: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures keep the point, as the program's numbers do
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;

    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return fail("no working directory");
    bench::removeOnSignal(dir);
    YesDialogs dialogs;
    Dialogs::install(&dialogs);

    std::printf("whole_bench: zulsim type 5 version 16, IO1 switching output, IO2 analog input; %d run(s) each\n",
                runs);
    std::printf("%-6s %-13s %6s %6s %12s %12s %11s %9s\n", "baud", "operation", "n", "failed", "wall ms", "schedule ms",
                "overrun ms", "overrun");
    int status = 0;
    for (const int baudIndex : {3, 4}) {
        const std::string baud = std::to_string(BaudRates[std::size_t(baudIndex)]);
        QFile settings(QStringLiteral("comcnf.dat"));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            settings.write(QByteArray("0") + QByteArray::number(baudIndex) + "001") != 5)
            return fail("cannot write comcnf.dat");
        settings.close();

        const std::string link = dir.filePath(QStringLiteral("com1")).toStdString();
        SimProcess sim;
        if (!sim.start({ZULSIM_PATH, "--link", link, "--baud", baud, "--type", "5", "--version", "16", "--io1", "0",
                        "--io2", "10", "--static", "--exit-on-eof"}))
            return fail("zulsim did not start");
        if (!sim.waitReady(std::chrono::seconds(5)))
            return fail("zulsim did not report ready");
        setenv("ZUL_COM1", link.c_str(), 1);

        createForms();
        Form1->show(); // the start-up: identification and every page read
        Form1->Timer1->stop();
        if (Controller1->state().DeviceVersion != 16)
            return fail("the start-up did not identify the controller");
        PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
        PasswordDlg->WriteAccess = true;

        struct Operation {
            const char* name;
            void (WholeOperations::*run)(QWidget*);
        };
        for (const Operation& op : {Operation{"upload all", &WholeOperations::ReadAllPagesFromDevice},
                                    Operation{"download all", &WholeOperations::WriteAllPagesToDevice}}) {
            Figures sum;
            for (int r = 0; r < runs; ++r) {
                const Figures f = measure(sim, baudIndex, [&] { (Whole->*op.run)(input_page); });
                sum.transactions += f.transactions;
                sum.failed += f.failed;
                sum.wallMs += f.wallMs;
                sum.scheduleMs += f.scheduleMs;
            }
            const double overrun = sum.wallMs - sum.scheduleMs;
            const double share = sum.scheduleMs > 0 ? 100.0 * overrun / sum.scheduleMs : 0.0;
            std::printf("%-6s %-13s %6zu %6zu %12.1f %12.1f %11.1f %8.2f %%\n", baud.c_str(), op.name, sum.transactions,
                        sum.failed, sum.wallMs, sum.scheduleMs, overrun, share);
            if (share > 1.0 || sum.failed || sum.transactions == 0)
                status = 1;
        }
        if (dialogs.boxes)
            std::printf("(%d message boxes were shown)\n", dialogs.boxes);
        destroyForms();
        sim.stop();
    }
    Dialogs::install(nullptr);
    std::printf("target: overrun at most 1 %% of the schedule, no failed transaction: %s\n", status ? "missed" : "met");
    return status;
}
