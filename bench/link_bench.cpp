// Transaction times of the Modbus master against the simulated controller
// (a separate zulsim process), beside the times the link's schedule implies,
// the master's CPU time as a share of the wall time, and the largest gap
// between two bytes of one request as the simulator received them, beside
// the 1.5 characters after which a slave takes a frame as broken.
#include "link/LinkSettings.h"
#include "link/LinkTables.h"
#include "link/ModbusMaster.h"
#include "link/PortSetup.h"
#include "platform/Clock.h"
#include "platform/PosixSerialPort.h"
#include "platform/SenderThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Times ModbusMaster against a zulsim child process, once per baud rate, and prints one row per
// kind of transaction. The master talks through TimedPort, which passes calls on to the real port
// and notes pauses between its writes, while SimConsole asks the simulator over two pipes for the
// gap it saw. For each kind, main clears both gap figures, runs the transactions, then sets the
// median beside a computed schedule. The exit status depends on reported failures and on the
// simulator's gap figure; overrun, CPU share and the quarter-character target are only printed.
extern char** environ;

namespace {

// Counts the non-empty texts the master and the port set-up report. Empty ones merely clear the
// display and add nothing, so zero after a run means that no trouble was shown.
class QuietStatus final : public LinkStatus {
public:
    int failures = 0;
    void showLineText(LineText t) override { failures += t != LineText::Empty; }
    void showPortText(const std::string& t) override { failures += !t.empty(); }
    void setCaption(const std::string&) override {}
    void appendCaption(const std::string&) override {}
    void setBusyCursor(bool) override {}
};

// User plus system time of this whole process, the console's reader thread included. The simulator
// is a child process and is not counted.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper middle value: for 30 times that is v[15], the 16th smallest. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Kind {
    const char* name;
    int registers; // 0: a write
};

// zulsim's command line: commands go to its input; its answers are read
// apart from the request lines it prints for every request, which are
// drained all the time so that it never waits on a full pipe.
class SimConsole {
public:
    SimConsole(int in, int out) : in_(in), out_(out), reader_([this] { read(); }) {}
    ~SimConsole()
    {
        ::close(in_);
        // The reader leaves its loop only when the pipe reports its end, so the simulator must be
        // gone by now or this join waits. The output pipe is closed after the join, so the thread
        // never reads a closed descriptor.
        reader_.join();
        ::close(out_);
    }
    // The first line of the answer.
    std::string command(const std::string& line)
    {
        // Answers are matched to commands by order alone, so each command has to collect its own
        // line before the next is sent. A failed write, or no answer within 3 seconds, gives an
        // empty string.
        const std::string text = line + "\n";
        if (::write(in_, text.data(), text.size()) != ssize_t(text.size()))
            return {};
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(3), [&] { return !answers_.empty(); }))
            return {};
        std::string answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

private:
    void read()
    {
        // Keeps the unfinished tail between reads: a line split over two reads is handled only
        // once its newline has come.
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, std::size_t(n));
            for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, eol);
                pending.erase(0, eol + 1);
                if (line.rfind("req ", 0) == 0 || line.rfind("ready ", 0) == 0)
                    continue;
                // Taken per line and not across the blocking read, so command() can get at the
                // queue while the reader waits for input.
                std::lock_guard lock(mutex_);
                answers_.push_back(std::move(line));
                changed_.notify_all();
            }
        }
    }

    int in_, out_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> answers_;
    // Must stay the last member: the thread starts during construction and uses the mutex, the
    // condition and the queue, which therefore have to exist before it.
    std::thread reader_;
};

// The port as the master sees it, timing its writes: the largest gap between
// the end of one write call and the start of the next within one request.
class TimedPort final : public SerialPort {
public:
    explicit TimedPort(SerialPort& port) : port_(port) {}
    bool open(const std::string& device) override { return port_.open(device); }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    bool setupQueues(std::size_t in, std::size_t out) override { return port_.setupQueues(in, out); }
    bool getState(PortState& s) override { return port_.getState(s); }
    bool setState(const PortState& s) override { return port_.setState(s); }
    bool getTimeouts(PortTimeouts& t) override { return port_.getTimeouts(t); }
    bool setTimeouts(const PortTimeouts& t) override { return port_.setTimeouts(t); }
    bool purge() override
    {
        // A purge or a read ends the request, so the long pause before the next request does not
        // count as a gap.
        inRequest_ = 0;
        return port_.purge();
    }
    bool write(const std::uint8_t* data, std::size_t size, std::size_t& written) override
    {
        const std::uint64_t start = MonotonicClock::instance().nowMicros();
        // Only a second or later write of one request is measured. If one write ends at 1000 µs
        // and the next starts at 1300 µs, the gap is 300 µs; the first write has nothing to
        // compare with.
        if (inRequest_ > 0)
            largestGap = std::max(largestGap, start - lastEnd_);
        const bool ok = port_.write(data, size, written);
        lastEnd_ = MonotonicClock::instance().nowMicros();
        inRequest_ += written;
        return ok;
    }
    bool read(std::uint8_t* data, std::size_t size, std::size_t& got) override
    {
        inRequest_ = 0;
        return port_.read(data, size, got);
    }
    std::uint64_t largestGap = 0;

private:
    // Not owned: the wrapped port must outlive this object, so main declares it first.
    SerialPort& port_;
    std::size_t inRequest_ = 0;
    // Meaningful only while inRequest_ is above zero.
    std::uint64_t lastEnd_ = 0;
};

// The largest request gap in µs since the last call, or -1.
double takeGap(SimConsole& sim)
{
    const std::string answer = sim.command("gap");
    // Clearing makes the next answer cover only what follows. Its reply is awaited too; left in
    // the queue, it would be taken for the answer to the next command.
    sim.command("gap clear");
    return answer.rfind("gap ", 0) == 0 ? std::stod(answer.substr(4)) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string zulsim = argc > 1 ? argv[1] : ZULSIM_PATH;
    const int count = argc > 2 ? std::atoi(argv[2]) : 30;
    const Kind kinds[] = {{"read 1", 1}, {"read 24", 24}, {"write", 0}};

    std::printf("%-6s %-8s %6s %12s %12s %10s %8s %12s %12s %12s\n", "baud", "kind", "n", "median ms", "schedule ms",
                "overrun ms", "CPU %", "send gap us", "max gap us", "1.5 char us");
    int status = 0;
    double largestGap = 0;
    // Indexes into BaudRates, ReplyDelay and ByteTime alike: 3 is 9600 baud, 4 is 19200.
    for (const int baudIndex : {3, 4}) {
        const std::uint32_t baud = BaudRates[std::size_t(baudIndex)];
        const std::string link = "/tmp/link_bench." + std::to_string(getpid()) + ".tty";
        const std::string baudText = std::to_string(baud);
        const char* args[] = {zulsim.c_str(), "--link", link.c_str(), "--baud", baudText.c_str(), nullptr};
        pid_t sim = 0;
        int toSim[2], fromSim[2];
        // Close-on-exec keeps the parent's pipe ends out of the child; the copies made on
        // descriptors 0 and 1 stay open there. Otherwise the child would hold the write end of its
        // own input and never see it close.
        if (pipe2(toSim, O_CLOEXEC) != 0 || pipe2(fromSim, O_CLOEXEC) != 0) {
            std::perror("pipe");
            return 1;
        }
        posix_spawn_file_actions_t console;
        posix_spawn_file_actions_init(&console);
        posix_spawn_file_actions_adddup2(&console, toSim[0], 0);
        posix_spawn_file_actions_adddup2(&console, fromSim[1], 1);
        const int spawned = posix_spawn(&sim, zulsim.c_str(), &console, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&console);
        ::close(toSim[0]);
        ::close(fromSim[1]);
        if (spawned != 0) {
            std::perror("zulsim");
            return 1;
        }
        SimConsole simConsole(toSim[1], fromSim[0]);
        struct stat st {};
        // Waits up to 100 times 20 ms, about 2 seconds, for the simulator to create its link.
        // lstat looks at the link itself, not at its target.
        for (int i = 0; i < 100 && lstat(link.c_str(), &st) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        setenv("ZUL_COM1", link.c_str(), 1);

        MonotonicClock& clock = MonotonicClock::instance();
        PosixSerialPort posixPort;
        TimedPort port(posixPort);
        QuietStatus quiet;
        ModbusMaster master(port, clock, PosixSendThreadRunner::instance(), quiet);
        LinkSettings settings;
        settings.setDefaults();
        settings.BaudIndex = std::int16_t(baudIndex);
        master.setSlaveId(1);
        PortSetupState setup;
        if (!OpenComPort(port, settings, setup, master, quiet)) {
            std::fprintf(stderr, "cannot open %s\n", link.c_str());
            kill(sim, SIGTERM);
            return 1;
        }

        // Ten bits go over the line per character: about 1042 µs at 9600 baud and 521 µs at 19200.
        const double charMicros = 10.0 * 1e6 / baud;
        for (const Kind& kind : kinds) {
            // Discards whatever gap the port's opening or the previous kind left in the simulator.
            takeGap(simConsole);
            port.largestGap = 0;
            std::vector<double> times;
            quiet.failures = 0;
            const double cpu0 = cpuSeconds();
            const auto wall0 = clock.nowMicros();
            for (int i = 0; i < count; ++i) {
                const auto t0 = clock.nowMicros();
                if (kind.registers)
                    master.readInput(0, kind.registers);
                else
                    master.WriteRegister(0, 250 + i % 2);
                times.push_back(double(clock.nowMicros() - t0) / 1000.0);
            }
            const double wall = double(clock.nowMicros() - wall0) / 1e6;
            const double cpu = cpuSeconds() - cpu0;

            // The schedule: the reply delay and byte waits before the one
            // port read, or the line time of the reply where it is longer,
            // then the pause. Writes read their echo as it comes.
            double schedule;
            if (kind.registers) {
                // A read reply has 2 * registers + 5 bytes; this is all but the first. For 24
                // registers it is 52.
                const int rest = 2 * kind.registers + 4;
                const double waits =
                    ReplyDelay[std::size_t(baudIndex)] + double(rest) * ByteTime[std::size_t(baudIndex)];
                // One character of turnaround, the first byte, then the rest. For 24 registers
                // that is 54 characters, 56.25 ms at 9600 baud, so the schedule is at least 156.25
                // ms with the pause.
                const double line = (1 + rest + 1) * charMicros;
                schedule = std::max(waits, line) / 1000.0 + 100.0;
            } else {
                // One character of turnaround and the eight bytes of the echo: 9.375 ms at 9600
                // baud, giving 109.375 ms with the pause unless the reply delay is longer.
                const double line = (1 + 8) * charMicros;
                schedule = std::max<double>(ReplyDelay[std::size_t(baudIndex)], line) / 1000.0 + 100.0;
            }
            const double med = median(times);
            // Asked after the wall and CPU times are taken, so the exchange with the console does
            // not enter them.
            const double gap = takeGap(simConsole);
            const double gapLimit = 1.5 * charMicros;
            std::printf("%-6u %-8s %6d %12.3f %12.3f %10.3f %8.2f %12llu %12.0f %12.0f%s%s\n", baud, kind.name, count,
                        med, schedule, med - schedule, 100.0 * cpu / wall,
                        static_cast<unsigned long long>(port.largestGap), gap, gapLimit,
                        quiet.failures ? "  (failures!)" : "", gap < 0 || gap > gapLimit ? "  (gap!)" : "");
            // A negative gap means the simulator gave no usable figure, which fails the run just
            // as too large a gap does.
            if (quiet.failures || gap < 0 || gap > gapLimit)
                status = 1;
            largestGap = std::max(largestGap, gap);
        }
        port.close();
        kill(sim, SIGTERM);
        // Waits for the child to end, since the next baud rate reuses the link's name and the
        // console's reader needs the pipe closed before it can be joined.
        waitpid(sim, nullptr, 0);
    }
    // About 130 µs, held against the largest gap at either baud rate.
    const double quarter = 0.25 * 10.0 * 1e6 / 19200;
    std::printf(
        "largest gap within a request: %.0f us (target at most a quarter character at 19200 baud, %.0f us): %s\n",
        largestGap, quarter, largestGap <= quarter ? "met" : "missed");
    return status;
}
