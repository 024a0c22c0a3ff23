// soak MINUTES: the program, offscreen, polls zulsim --live (a separate
// process, 9600 baud) while the simulator goes through every fault and back:
// silence, a bad CRC, exception replies, truncated replies, slow bytes and a
// closed line (after which the user saves the communication settings, as the
// program needs to reopen its port). After each fault clears, polling must
// come back to once a second. Prints, per fault, how long that took and the
// CPU share, then the whole run's CPU share and the longest gaps between polls.
// Ends 1 when the program hung, a recovery did not come or a box popped up.
#include "BenchStart.h"
#include "link/Tcomport.h"
#include "platform/Clock.h"
#include "tests/support/FakeDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr double FaultSeconds = 12;                   // each fault lasts this long
constexpr double RecoverySeconds = 20;                // polling must be back within this after the clear
constexpr double SettleSeconds = 4;                   // steady polling between two faults
constexpr int GoodIntervals = 3;                      // once a second this many times in a row: back
constexpr double SecondLow = 0.85, SecondHigh = 1.15; // what counts as once a second
constexpr double StallLimit = 10; // longest the event loop may stand (a tick with two dead reads is ~5 s)

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double now()
{
    return double(MonotonicClock::instance().nowMicros()) / 1e6;
}

struct Fault {
    const char* name;
    const char* command;
    bool closesLine; // the program reopens its port only at a new start-up
};

// Every fault of the simulator; the cycle repeats until the time is up.
// clang-format off
const Fault Faults[] = {
    {"silence", "fault silent", false},
    {"bad CRC", "fault crc", false},
    {"exception 2", "fault exception 2", false},
    {"truncation", "fault truncate 20", false},
    {"slow bytes", "fault slow 4000", false},
    {"closed line", "fault close 1", true},
    {"exception 4", "fault exception 4", false},
};
// clang-format on

struct Poll {
    double at; // monotonic seconds
    bool answered;
};

struct PhaseResult {
    std::string name;
    double recovery = -1; // seconds from the clear to the first of the good polls; -1: none
    double cpuShare = 0;
    double longestGap = 0; // between poll requests, fault included
};

class Soak : public QObject {
public:
    Soak(QProcess& sim, double origin, double seconds) : sim_(sim), origin_(origin), end_(now() + seconds)
    {
        connect(&sim_, &QProcess::readyReadStandardOutput, this, &Soak::readSim);
        heartbeat_.setInterval(100);
        connect(&heartbeat_, &QTimer::timeout, this, [this] {
            const double t = now();
            longestStall_ = std::max(longestStall_, t - lastBeat_);
            lastBeat_ = t;
            step();
        });
    }

    void start()
    {
        lastBeat_ = now();
        cpuStart_ = cpuSeconds();
        wallStart_ = now();
        beginSettle();
        heartbeat_.start();
    }

    int report() const
    {
        const double wall = now() - wallStart_;
        const double cpu = cpuSeconds() - cpuStart_;
        bool ok = true;
        std::printf("soak: %.1f min at 9600 baud against zulsim --live, %zu polls on the line, %d faults\n", wall / 60,
                    polls_.size(), int(results_.size()));
        std::printf("%-14s %12s %8s %16s\n", "fault", "back after s", "CPU %", "longest gap s");
        for (const PhaseResult& r : results_) {
            std::printf("%-14s %12s %8.2f %16.2f\n", r.name.c_str(),
                        r.recovery < 0 ? "NEVER" : std::to_string(r.recovery).substr(0, 5).c_str(), r.cpuShare,
                        r.longestGap);
            ok = ok && r.recovery >= 0;
        }
        double steadyGap = 0, anyGap = 0, answeredGap = 0;
        std::optional<double> lastAnswered;
        for (std::size_t i = 1; i < polls_.size(); ++i) {
            const double gap = polls_[i].at - polls_[i - 1].at;
            anyGap = std::max(anyGap, gap);
            if (steady(polls_[i - 1].at) && steady(polls_[i].at))
                steadyGap = std::max(steadyGap, gap);
        }
        for (const Poll& p : polls_) {
            if (!p.answered)
                continue;
            if (lastAnswered)
                answeredGap = std::max(answeredGap, p.at - *lastAnswered);
            lastAnswered = p.at;
        }
        std::printf("CPU: %.2f s in %.1f s = %.2f %% of one core\n", cpu, wall, 100 * cpu / wall);
        std::printf(
            "longest gap between polls: %.3f s in steady polling, %.3f s between answered polls, "
            "%.3f s between any two poll requests\n",
            steadyGap, answeredGap, anyGap);
        std::printf("event loop: longest stand %.2f s (limit %.0f s); message boxes: %zu\n", longestStall_, StallLimit,
                    dialogs_.messages.size());
        for (const auto& m : dialogs_.messages)
            std::printf("  box: %s\n", m.text.toStdString().c_str());
        const bool alive = shownAtEnd_ && pollingAtEnd_;
        const bool shown = shownAtEnd_, polling = pollingAtEnd_;
        std::printf("program alive and polling at the end: %s%s%s\n", alive ? "yes" : "NO",
                    shown ? "" : " (main window hidden)", polling ? "" : " (poll timer stopped)");
        ok = ok && alive && longestStall_ <= StallLimit && dialogs_.messages.empty() && steadyGap <= SecondHigh &&
             !results_.empty();
        std::printf("result: %s\n", ok ? "ok" : "FAILED");
        return ok ? 0 : 1;
    }

private:
    enum class Stage { Settle, Fault, Recovery, Done };

    bool steady(double t) const
    {
        for (const auto& [from, to] : steadyWindows_)
            if (t >= from && t <= to)
                return true;
        return false;
    }

    void command(const char* text) { sim_.write(QByteArray(text) + '\n'); }

    void readSim()
    {
        while (sim_.canReadLine()) {
            const std::string line = sim_.readLine().trimmed().toStdString();
            // req SECONDS 01 04 00 00 00 18 CRC CRC OUTCOME [REPLY]
            std::istringstream in(line);
            std::string word, seconds;
            in >> word >> seconds;
            if (word != "req")
                continue;
            std::vector<std::string> bytes;
            for (int i = 0; i < 8 && in >> word; ++i)
                bytes.push_back(word);
            std::string outcome;
            in >> outcome;
            if (bytes.size() == 8 && bytes[1] == "04" && bytes[2] == "00" && bytes[3] == "00" && bytes[4] == "00" &&
                (bytes[5] == "18" || bytes[5] == "17"))
                polls_.push_back({origin_ + std::stod(seconds), outcome == "ok"});
        }
    }

    void beginSettle()
    {
        stage_ = Stage::Settle;
        stageStart_ = now();
        stageCpu_ = cpuSeconds();
    }

    void step()
    {
        readSim();
        const double t = now();
        switch (stage_) {
        case Stage::Settle:
            if (t - stageStart_ < SettleSeconds)
                return;
            steadyWindows_.push_back({stageStart_, t});
            if (t >= end_) {
                // Before the quit, which closes the windows.
                shownAtEnd_ = !Form1->isHidden();
                pollingAtEnd_ = Form1->Timer1->isActive();
                stage_ = Stage::Done;
                heartbeat_.stop();
                QApplication::quit();
                return;
            }
            fault_ = &Faults[next_++ % std::size(Faults)];
            command(fault_->command);
            stage_ = Stage::Fault;
            stageStart_ = t;
            stageCpu_ = cpuSeconds();
            firstPoll_ = polls_.size();
            return;
        case Stage::Fault:
            if (t - stageStart_ < FaultSeconds)
                return;
            command("fault none");
            if (fault_->closesLine) {
                // The user saves the communication settings; the start-up opens the new line.
                Form1->Communication1->trigger();
                if (Form1->ComportDialog)
                    Form1->ComportDialog->save_settings->click();
            }
            clearedAt_ = now();
            stage_ = Stage::Recovery;
            return;
        case Stage::Recovery: {
            const std::optional<double> back = recovered();
            if (!back && t - clearedAt_ < RecoverySeconds)
                return;
            PhaseResult r;
            r.name = fault_->name;
            r.recovery = back ? *back - clearedAt_ : -1;
            r.cpuShare = 100 * (cpuSeconds() - stageCpu_) / (t - stageStart_);
            for (std::size_t i = std::max<std::size_t>(firstPoll_, 1); i < polls_.size(); ++i)
                r.longestGap = std::max(r.longestGap, polls_[i].at - polls_[i - 1].at);
            results_.push_back(r);
            std::printf("%-14s back after %s s\n", r.name.c_str(),
                        back ? std::to_string(r.recovery).substr(0, 5).c_str() : "NEVER");
            std::fflush(stdout);
            beginSettle();
            return;
        }
        case Stage::Done: return;
        }
    }

    // The first of GoodIntervals answered polls a second apart after the clear.
    std::optional<double> recovered() const
    {
        std::vector<double> answered;
        for (std::size_t i = firstPoll_; i < polls_.size(); ++i)
            if (polls_[i].at > clearedAt_ && polls_[i].answered)
                answered.push_back(polls_[i].at);
        int run = 0;
        for (std::size_t i = 1; i < answered.size(); ++i) {
            const double gap = answered[i] - answered[i - 1];
            run = gap >= SecondLow && gap <= SecondHigh ? run + 1 : 0;
            if (run == GoodIntervals)
                return answered[i - GoodIntervals];
        }
        return std::nullopt;
    }

    QProcess& sim_;
    double origin_;
    double end_;
    QTimer heartbeat_;
    FakeDialogs dialogs_;
    double lastBeat_ = 0, longestStall_ = 0;
    bool shownAtEnd_ = false, pollingAtEnd_ = false;
    double cpuStart_ = 0, wallStart_ = 0;
    Stage stage_ = Stage::Settle;
    double stageStart_ = 0, stageCpu_ = 0, clearedAt_ = 0;
    const Fault* fault_ = nullptr;
    std::size_t next_ = 0, firstPoll_ = 0;
    std::vector<Poll> polls_;
    std::vector<std::pair<double, double>> steadyWindows_;
    std::vector<PhaseResult> results_;
};

int fail(const char* text)
{
    std::fprintf(stderr, "soak: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const double minutes = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 10;
    const QString zulsim = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ZULSIM_PATH);

    QTemporaryDir dir;
    if (const char* error = bench::prepareWorkingDir(dir))
        return fail(error);
    // A switching output in IO1 and an analog output in IO2.
    QProcess sim;
    double origin = 0; // the simulator's request times count from about here
    if (const char* error = bench::startZulsim(
            sim, zulsim, dir,
            {QStringLiteral("--io1"), QStringLiteral("0"), QStringLiteral("--io2"), QStringLiteral("4")},
            [&] { origin = now(); }))
        return fail(error);

    Soak soak(sim, origin, minutes * 60);
    if (!bench::startProgram())
        return fail("the start-up did not reach the poll");
    soak.start();
    QApplication::exec();
    const int status = soak.report();

    bench::stopAll(sim);
    return status;
}
