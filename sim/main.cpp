// zulsim: the simulated controller as a program, for scripts and the demo.
#include "sim/SimCommands.h"
#include "sim/SimConfigs.h"
#include "sim/Simulator.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>
#include <vector>

namespace {

// Turns the command line into SimOptions, starts a Simulator and then waits in one poll loop on a
// signal descriptor and on command lines from standard input. Requests are answered on the
// simulator's own thread, which logs through the same print() as the command output. Signals are
// blocked, configurations applied and the listener set before start(), as the new thread depends
// on all three. The exit status is 2 for a bad option, 1 for a failed set-up and 0 otherwise.
const char Usage[] =
    "Usage: zulsim [options]\n"
    "A simulated controller: a Modbus RTU slave (functions 3, 4, 6) on a pseudo-terminal.\n"
    "Any other function is answered with exception 01.\n"
    "\n"
    "Options:\n"
    "  --link PATH         symlink to the pty slave (replaced if present, removed at exit)\n"
    "  --type N            type code, high byte of input register 14 (default 5)\n"
    "  --version N         software version, low byte of input register 14 (default 12)\n"
    "  --io1 CODE          module in slot IO1 (default 0), --io2 CODE in slot IO2 (default 14):\n"
    "                      14 none, 0/8 switching output, 4 analog output, 10 analog input,\n"
    "                      12 logic input, 2 CT input\n"
    "  --slave ID          slave address 1..247 (default 1)\n"
    "  --baud B            own line speed: 1200, 2400, 4800, 9600 (default), 19200\n"
    "  --stop 1|2          own stop bits (default 1)\n"
    "  --parity none|odd|even  own parity (default none); it lengthens the character\n"
    "  --config NAME       start in a named configuration (see `config` below); repeatable\n"
    "  --live              the process moves: process value, output power, LEDs,\n"
    "                      ramp/soak program and display modes\n"
    "  --static            every value stays as it is until written (default)\n"
    "  --exit-on-eof       end when standard input ends\n"
    "  --help              this text\n"
    "\n"
    "Requests the master's baud rate or stop bits do not match go unanswered.\n"
    "On start it prints \"ready SLAVE-PATH\". It ends on SIGINT, SIGTERM or `quit`.\n"
    "\n";

std::mutex outputMutex;

// Called from the main thread and, through the request listener, from the serving thread: the lock
// keeps each text whole. The flush matters when stdout is a pipe, where a waiting script would
// otherwise see nothing until the buffer fills.
void print(const std::string& text)
{
    std::lock_guard lock(outputMutex);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Accepts a whole decimal number within low..high and leaves `out` untouched on failure. "12x" is
// refused because strtol stops at the x, so *end is not the terminator.
bool number(const char* text, long low, long high, int& out)
{
    // strtol sets errno on overflow but does not clear it on success, so an old value would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Empty text needs its own test: strtol returns 0 with `end` at the terminator, which would
    // pass for a valid 0.
    if (errno != 0 || *text == '\0' || *end != '\0' || v < low || v > high)
        return false;
    out = int(v);
    return true;
}

int usageError(const std::string& text)
{
    std::fprintf(stderr, "zulsim: %s (see --help)\n", text.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    bool exitOnEof = false;
    std::vector<std::string> configs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps `i` onto the option's value so that the loop does not read it as an option: for
        // "--type 7" at i = 1, it returns argv[2] and the loop goes on at 3. Null when the option
        // is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto numeric = [&](long low, long high, int& out) {
            const char* v = value();
            return v && number(v, low, high, out);
        };
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", Usage, simCommandHelp().c_str());
            return 0;
        } else if (arg == "--link") {
            const char* v = value();
            if (!v || !*v)
                return usageError("--link needs a path");
            options.linkPath = v;
        } else if (arg == "--type") {
            if (!numeric(0, 255, options.type))
                return usageError("--type needs 0..255");
        } else if (arg == "--version") {
            if (!numeric(0, 255, options.version))
                return usageError("--version needs 0..255");
        } else if (arg == "--io1") {
            if (!numeric(0, 255, options.io1))
                return usageError("--io1 needs a module code 0..255");
        } else if (arg == "--io2") {
            if (!numeric(0, 255, options.io2))
                return usageError("--io2 needs a module code 0..255");
        } else if (arg == "--slave") {
            if (!numeric(1, 247, options.slaveId))
                return usageError("--slave needs 1..247");
        } else if (arg == "--baud") {
            // The range only bounds the parsing; the table decides. 4000 is within it but has no
            // index and is refused.
            if (!numeric(1, 1'000'000, options.baud) || ControllerModel::indexForBaud(options.baud) < 0)
                return usageError("--baud needs 1200, 2400, 4800, 9600 or 19200");
        } else if (arg == "--stop") {
            if (!numeric(1, 2, options.stopBits))
                return usageError("--stop needs 1 or 2");
        } else if (arg == "--parity") {
            const char* v = value();
            const std::string p = v ? v : "";
            if (p == "none")
                options.parity = SimParity::None;
            else if (p == "odd")
                options.parity = SimParity::Odd;
            else if (p == "even")
                options.parity = SimParity::Even;
            else
                return usageError("--parity needs none, odd or even");
        } else if (arg == "--config") {
            // Only the name is checked here, so a wrong one ends the run before a pty is opened.
            // Applying it has to wait until the simulator exists.
            const char* v = value();
            const auto& all = simConfigs();
            if (!v ||
                std::none_of(all.begin(), all.end(), [&](const SimConfig& c) { return std::string(v) == c.name; }))
                return usageError("--config needs a configuration name");
            configs.push_back(v);
        } else if (arg == "--live") {
            options.live = true;
        } else if (arg == "--static") {
            options.live = false;
        } else if (arg == "--exit-on-eof") {
            exitOnEof = true;
        } else {
            return usageError("unknown option " + arg);
        }
    }

    // Signals arrive through a descriptor; the serving thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Without the block, the default action would end the process at once, skipping stop() and
    // leaving the link behind.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A reader that closes our output then makes writes fail instead of ending the simulator.
    std::signal(SIGPIPE, SIG_IGN);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    if (signalFd < 0) {
        std::perror("zulsim: signalfd");
        return 1;
    }

    Simulator sim(options);
    if (options.live)
        sim.setHolding(7, 1); // the demo runs its ramp/soak program
    // Applied in command-line order and after the preset above, so the last write to a register
    // wins, and before start(), so no master sees a half-configured map.
    for (const std::string& name : configs)
        applySimConfig(sim, name);
    // startedMicros() is read at each call, not captured here, because the start time does not
    // exist yet.
    sim.setRequestListener([&sim](const SimRequest& r) { print(formatSimRequest(r, sim.startedMicros()) + "\n"); });
    std::string error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "zulsim: %s\n", error.c_str());
        return 1;
    }
    print("ready " + sim.slavePath() + "\n");

    std::string pending;
    bool stdinOpen = true;
    for (;;) {
        // poll skips a negative descriptor. Once input has ended this slot stays quiet; otherwise
        // the end of file would wake the loop without pause.
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("zulsim: poll");
            break;
        }
        if (fds[0].revents & POLLIN)
            break; // SIGINT or SIGTERM
        // A closed pipe may report POLLHUP without POLLIN; the read then returns 0 and takes the
        // end-of-input path.
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // Without --exit-on-eof the simulator serves on until a signal. A last line with no
            // newline is not run.
            if (n <= 0) {
                stdinOpen = false;
                if (exitOnEof)
                    break;
                continue;
            }
            pending.append(buffer, std::size_t(n));
            bool quit = false;
            // One read may bring several lines or part of one: "a\nb" runs "a" and keeps "b" for
            // the next read. Lines after a quit are not run.
            for (std::size_t eol; !quit && (eol = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, eol);
                pending.erase(0, eol + 1);
                const SimCommandResult result = runSimCommand(sim, line);
                print(result.output);
                quit = result.quit;
            }
            if (quit)
                break;
        }
    }
    sim.stop();
    ::close(signalFd);
    return 0;
}
