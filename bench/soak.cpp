// soak MINUTES: the program, offscreen, polls zulsim --live (a separate
// process, 9600 baud) while the simulator goes through every fault and back:
// silence, a bad CRC, exception replies, truncated replies, slow bytes and a
// closed line (a new line takes the device's name at once), and two faults
// under an operation of the user's: the cable pulled during a download all
// (the device back 2 s after the operation ended) and a controller that falls
// silent as a page opens; and a late controller: the line closed under the
// poll, the device back 2 s later with its controller silent for 10 s more.
// After each fault clears, polling must come back to once a second. Prints,
// per fault, how long that took and the CPU share; for the two operations how
// long they ran on after the fault and how long after the device's return the
// first poll was answered; for the late controller how long from its first
// answer to the first answered poll; then the whole run's CPU share and the
// longest gaps between polls. Ends 1 when the program hung, a
// recovery did not come, a goal was missed, a poll fault popped up a box or an
// operation's failure did not show exactly one.
#include "BenchStart.h"
#include "login/TPasswordDlg.h"
#include "pages/InputPage.h"
#include "pages/PidPage.h"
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
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr double FaultSeconds = 12;                   // each fault lasts this long
constexpr double RecoverySeconds = 20;                // polling must be back within this after the clear
constexpr double SettleSeconds = 4;                   // steady polling between two faults
constexpr int GoodIntervals = 3;                      // once a second this many times in a row: back
constexpr double SecondLow = 0.85, SecondHigh = 1.15; // what counts as once a second
constexpr double StallLimit = 10;    // longest the event loop may stand (a tick with two dead reads is ~5 s)
constexpr double UnplugAfter = 2;    // seconds into the download all
constexpr double AwaySeconds = 2;    // the device is back this long after the download all ended
constexpr double UnplugGoal = 3;     // the download all ends within this after the unplug
constexpr double SilentPageGoal = 6; // the page open ends within this after the controller fell silent
constexpr double ReturnGoal = 2;     // first answered poll after the return, beyond the start-up
constexpr double LateSeconds = 10;   // the late controller first answers this long after its device is back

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

enum class FaultKind {
    Poll,           // under the poll only
    UnplugDownload, // the line goes during a download all
    SilentPageOpen, // the controller falls silent as a page opens
    LateController, // the line closes; the device comes back, its controller answers much later
};

struct Fault {
    const char* name;
    const char* command;
    FaultKind kind;
};

// Every fault of the simulator; the cycle repeats until the time is up.
// clang-format off
const Fault Faults[] = {
    {"silence", "fault silent", FaultKind::Poll},
    {"bad CRC", "fault crc", FaultKind::Poll},
    {"exception 2", "fault exception 2", FaultKind::Poll},
    {"truncation", "fault truncate 20", FaultKind::Poll},
    {"slow bytes", "fault slow 4000", FaultKind::Poll},
    {"closed line", "fault close 1", FaultKind::Poll},
    {"exception 4", "fault exception 4", FaultKind::Poll},
    {"unplug", "fault close 1 noreopen", FaultKind::UnplugDownload},
    {"silent page", "fault silent", FaultKind::SilentPageOpen},
    {"late ctrl", "fault close 1 noreopen", FaultKind::LateController},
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

// A fault under an operation of the user's.
struct OperationResult {
    std::string name;
    double faultToEnd = -1; // seconds the operation ran on after the fault
    double goal = 0;
    int boxes = 0;             // after the question: exactly one is due
    double firstAnswered = -1; // seconds from the device's return to the first answered poll
    double startup = -1;       // the start-up's share of it
    bool faultInside = false;  // the fault came before the operation ended
};

// The late controller: from the moment it could answer.
struct LateResult {
    double firstAnswer = -1;    // seconds from then to its first answer
    double toPoll = -1;         // from its first answer to the first answered poll
    double startup = -1;        // the start-up's share of that
    double fromAnswerable = -1; // from the moment it could answer to that poll
};

class Soak : public QObject {
public:
    Soak(QProcess& sim, int commands, double origin, double seconds)
        : sim_(sim),
          commands_(commands),
          origin_(origin),
          end_(now() + seconds)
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

    ~Soak() override
    {
        if (late_.joinable())
            late_.join();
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
        for (const OperationResult& o : operations_) {
            const bool inTime = o.faultToEnd >= 0 && o.faultToEnd <= o.goal;
            const bool back = o.firstAnswered < 0 || o.firstAnswered <= ReturnGoal + o.startup;
            std::printf("%-14s operation ran on %.2f s after the fault (goal %.0f s)%s, boxes %d", o.name.c_str(),
                        o.faultToEnd, o.goal, o.faultInside ? "" : " (FAULT CAME AFTER IT)", o.boxes);
            if (o.firstAnswered >= 0 || o.startup >= 0)
                std::printf(", first answered poll %.2f s after the return (start-up %.2f s, goal %.0f s beyond it)",
                            o.firstAnswered, o.startup, ReturnGoal);
            std::printf("%s\n", inTime && back && o.boxes == 1 && o.faultInside ? "" : "  FAILED");
            ok = ok && inTime && back && o.boxes == 1 && o.faultInside;
        }
        for (const LateResult& l : lates_) {
            const bool inTime = l.toPoll >= 0 && l.toPoll <= ReturnGoal + l.startup;
            std::printf(
                "%-14s first answered poll %.2f s after its first answer (start-up %.2f s, goal %.0f s beyond "
                "it); first answer %.2f s and that poll %.2f s after it could answer%s\n",
                "late ctrl", l.toPoll, l.startup, ReturnGoal, l.firstAnswer, l.fromAnswerable,
                inTime ? "" : "  FAILED");
            ok = ok && inTime;
        }
        std::printf("event loop: longest stand %.2f s (limit %.0f s); message boxes: %zu (%zu of the operations)\n",
                    longestStall_, StallLimit, dialogs_.messages.size(), operationBoxes_);
        for (const auto& m : dialogs_.messages)
            std::printf("  box: %s\n", m.text.toStdString().c_str());
        const bool alive = shownAtEnd_ && pollingAtEnd_;
        const bool shown = shownAtEnd_, polling = pollingAtEnd_;
        std::printf("program alive and polling at the end: %s%s%s\n", alive ? "yes" : "NO",
                    shown ? "" : " (main window hidden)", polling ? "" : " (poll timer stopped)");
        ok = ok && alive && longestStall_ <= StallLimit && dialogs_.messages.size() == operationBoxes_ &&
             steadyGap <= SecondHigh && !results_.empty();
        std::printf("result: %s\n", ok ? "ok" : "FAILED");
        return ok ? 0 : 1;
    }

private:
    enum class Stage { Settle, Fault, Away, Late, Recovery, Done };

    bool steady(double t) const
    {
        for (const auto& [from, to] : steadyWindows_)
            if (t >= from && t <= to)
                return true;
        return false;
    }

    // Through the simulator's command pipe, which any thread may write.
    void command(const char* text) const
    {
        const std::string line = std::string(text) + "\n";
        if (::write(commands_, line.data(), line.size()) != ssize_t(line.size()))
            std::fprintf(stderr, "soak: lost the command %s\n", text);
    }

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
            const double at = origin_ + std::stod(seconds);
            requests_.push_back(at);
            answers_.push_back({at, outcome == "ok"});
            if (bytes.size() == 8 && bytes[1] == "04" && bytes[2] == "00" && bytes[3] == "00" && bytes[4] == "00" &&
                (bytes[5] == "18" || bytes[5] == "17"))
                polls_.push_back({at, outcome == "ok"});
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
            stage_ = Stage::Fault;
            stageStart_ = t;
            stageCpu_ = cpuSeconds();
            firstPoll_ = polls_.size();
            switch (fault_->kind) {
            case FaultKind::Poll: command(fault_->command); return;
            case FaultKind::UnplugDownload: unplugDuringDownload(); return;
            case FaultKind::SilentPageOpen: silentPageOpen(); return;
            case FaultKind::LateController: command(fault_->command); return;
            }
            return;
        case Stage::Fault:
            if (fault_->kind == FaultKind::LateController) {
                // The next poll closed the line; the device comes back with a silent controller.
                if (t - stageStart_ < AwaySeconds)
                    return;
                command("fault silent");
                command("reopen");
                beginLate();
                return;
            }
            if (t - stageStart_ < FaultSeconds)
                return;
            command("fault none");
            clearedAt_ = now();
            stage_ = Stage::Recovery;
            return;
        case Stage::Away:
            if (t - stageStart_ < AwaySeconds)
                return;
            command("reopen");
            clearedAt_ = now();
            returned_ = true;
            stage_ = Stage::Recovery;
            return;
        case Stage::Late:
            if (!lateCleared_)
                return;
            late_.join();
            lateCleared_ = false;
            clearedAt_ = lateClearAt_;
            lateReturn_ = true;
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
            if (returned_) {
                measureReturn(operations_.back());
                returned_ = false;
            }
            if (lateReturn_) {
                measureLate();
                lateReturn_ = false;
            }
            std::fflush(stdout);
            beginSettle();
            return;
        }
        case Stage::Done: return;
        }
    }

    // A technician on the input page; the tick's part of a page request done by hand.
    void openPage(TParameterPage* page)
    {
        PasswordDlg->WriteAccess = true;
        Form1->Timer1->stop();
        page->show();
    }

    // The cable pulled UnplugAfter seconds into a download all.
    void unplugDuringDownload()
    {
        openPage(input_page);
        const std::size_t boxes = dialogs_.messages.size();
        dialogs_.answer = MsgResult::Yes;
        OperationResult r{.name = fault_->name, .goal = UnplugGoal};
        const double start = now();
        std::atomic<double> faultAt{0};
        std::thread pull([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(UnplugAfter));
            faultAt = now();
            command(fault_->command);
        });
        input_page->download_all->click();
        const double end = now();
        pull.join();
        r.faultInside = faultAt.load() > start && faultAt.load() < end;
        r.faultToEnd = end - faultAt.load();
        r.boxes = int(dialogs_.messages.size() - boxes) - 1; // the question first
        operationBoxes_ += std::size_t(std::max(0, r.boxes)) + 1;
        input_page->close();
        operations_.push_back(r);
        stage_ = Stage::Away;
        stageStart_ = now();
    }

    // The controller falls silent just as a page opens.
    void silentPageOpen()
    {
        const std::size_t boxes = dialogs_.messages.size();
        OperationResult r{.name = fault_->name, .goal = SilentPageGoal};
        command(fault_->command);
        // The command reaches the simulator before the page's first request.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double start = now();
        openPage(pid_page);
        r.faultToEnd = now() - start;
        r.faultInside = true;
        r.boxes = int(dialogs_.messages.size() - boxes);
        operationBoxes_ += std::size_t(std::max(0, r.boxes));
        pid_page->close();
        command("fault none");
        operations_.push_back(r);
        clearedAt_ = now();
        stage_ = Stage::Recovery;
    }

    // The controller answers LateSeconds after its device came back: told
    // from a thread of its own, on time while a start-up holds the event loop.
    void beginLate()
    {
        stage_ = Stage::Late;
        stageStart_ = now();
        lateCleared_ = false;
        late_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::duration<double>(LateSeconds));
            lateClearAt_ = now();
            command("fault none");
            lateCleared_ = true;
        });
    }

    // From the late controller's first answer to the first answered poll.
    void measureLate()
    {
        LateResult r;
        std::optional<double> first, poll;
        for (const auto& [at, answered] : answers_)
            if (at > clearedAt_ && answered) {
                first = at;
                break;
            }
        for (std::size_t i = firstPoll_; i < polls_.size() && first && !poll; ++i)
            if (polls_[i].at >= *first && polls_[i].answered)
                poll = polls_[i].at;
        if (first && poll) {
            r.firstAnswer = *first - clearedAt_;
            r.toPoll = *poll - *first;
            r.fromAnswerable = *poll - clearedAt_;
            double to = *first;
            for (const double at : requests_)
                if (at >= *first && at < *poll)
                    to = at;
            r.startup = to - *first;
        }
        lates_.push_back(r);
    }

    // From the device's return: the first answered poll, and the start-up's
    // requests before it (from the first request after the return to the
    // last one before that poll).
    void measureReturn(OperationResult& r) const
    {
        std::optional<double> first;
        for (std::size_t i = firstPoll_; i < polls_.size() && !first; ++i)
            if (polls_[i].at > clearedAt_ && polls_[i].answered)
                first = polls_[i].at;
        if (!first)
            return;
        r.firstAnswered = *first - clearedAt_;
        double from = -1, to = -1;
        for (const double at : requests_) {
            if (at <= clearedAt_ || at >= *first)
                continue;
            if (from < 0)
                from = at;
            to = at;
        }
        r.startup = from < 0 ? 0 : to - from;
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
    int commands_;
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
    std::vector<double> requests_;                 // every request's time
    std::vector<std::pair<double, bool>> answers_; // every request's time and whether it was answered
    std::vector<LateResult> lates_;
    std::thread late_;
    std::atomic<bool> lateCleared_{false};
    std::atomic<double> lateClearAt_{0};
    bool lateReturn_ = false;
    std::vector<OperationResult> operations_;
    std::size_t operationBoxes_ = 0;
    bool returned_ = false;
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
    // The simulator's commands go through a pipe that the operations' own
    // thread can write while the event loop stands.
    const QByteArray fifo = dir.filePath(QStringLiteral("zulsim-commands")).toLocal8Bit();
    if (mkfifo(fifo.constData(), 0600) != 0)
        return fail("cannot make the command pipe");
    const int commands = ::open(fifo.constData(), O_RDWR | O_CLOEXEC);
    if (commands < 0)
        return fail("cannot open the command pipe");
    // A switching output in IO1 and an analog output in IO2.
    QProcess sim;
    sim.setStandardInputFile(QString::fromLocal8Bit(fifo));
    double origin = 0; // the simulator's request times count from about here
    if (const char* error = bench::startZulsim(
            sim, zulsim, dir,
            {QStringLiteral("--io1"), QStringLiteral("0"), QStringLiteral("--io2"), QStringLiteral("4")},
            [&] { origin = now(); }))
        return fail(error);

    Soak soak(sim, commands, origin, minutes * 60);
    if (!bench::startProgram())
        return fail("the start-up did not reach the poll");
    soak.start();
    QApplication::exec();
    const int status = soak.report();

    ::close(commands); // the simulator's input ends
    bench::stopAll(sim);
    return status;
}
