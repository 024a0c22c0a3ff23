// Transaction times of the Modbus master against the simulated controller
// (a separate zulsim process), beside the times the link's schedule implies,
// and the master's CPU time as a share of the wall time.
#include "link/LinkSettings.h"
#include "link/LinkTables.h"
#include "link/ModbusMaster.h"
#include "link/PortSetup.h"
#include "platform/Clock.h"
#include "platform/PosixSerialPort.h"
#include "platform/SenderThread.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

class QuietStatus final : public LinkStatus {
public:
    int failures = 0;
    void showLineText(LineText t) override { failures += t != LineText::Empty; }
    void showPortText(const std::string& t) override { failures += !t.empty(); }
    void setCaption(const std::string&) override {}
    void appendCaption(const std::string&) override {}
    void setBusyCursor(bool) override {}
};

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Kind {
    const char* name;
    int registers; // 0: a write
};

} // namespace

int main(int argc, char** argv)
{
    const std::string zulsim = argc > 1 ? argv[1] : ZULSIM_PATH;
    const int count = argc > 2 ? std::atoi(argv[2]) : 30;
    const Kind kinds[] = {{"read 1", 1}, {"read 24", 24}, {"write", 0}};

    std::printf("%-6s %-8s %6s %12s %12s %10s %8s\n", "baud", "kind", "n", "median ms", "schedule ms",
                "overrun ms", "CPU %");
    int status = 0;
    for (const int baudIndex : {3, 4}) {
        const std::uint32_t baud = BaudRates[std::size_t(baudIndex)];
        const std::string link = "/tmp/link_bench." + std::to_string(getpid()) + ".tty";
        const std::string baudText = std::to_string(baud);
        const char* args[] = {zulsim.c_str(), "--link", link.c_str(), "--baud", baudText.c_str(), nullptr};
        pid_t sim = 0;
        posix_spawn_file_actions_t quietOutput;
        posix_spawn_file_actions_init(&quietOutput);
        posix_spawn_file_actions_addopen(&quietOutput, 1, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&sim, zulsim.c_str(), &quietOutput, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&quietOutput);
        if (spawned != 0) {
            std::perror("zulsim");
            return 1;
        }
        struct stat st{};
        for (int i = 0; i < 100 && lstat(link.c_str(), &st) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        setenv("ZUL_COM1", link.c_str(), 1);

        MonotonicClock& clock = MonotonicClock::instance();
        PosixSerialPort port;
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

        const double charMicros = 10.0 * 1e6 / baud;
        for (const Kind& kind : kinds) {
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
                const int rest = 2 * kind.registers + 4;
                const double waits = ReplyDelay[std::size_t(baudIndex)] + double(rest) * ByteTime[std::size_t(baudIndex)];
                const double line = (1 + rest + 1) * charMicros;
                schedule = std::max(waits, line) / 1000.0 + 100.0;
            } else {
                const double line = (1 + 8) * charMicros;
                schedule = std::max<double>(ReplyDelay[std::size_t(baudIndex)], line) / 1000.0 + 100.0;
            }
            const double med = median(times);
            std::printf("%-6u %-8s %6d %12.3f %12.3f %10.3f %8.2f%s\n", baud, kind.name, count, med, schedule,
                        med - schedule, 100.0 * cpu / wall, quiet.failures ? "  (failures!)" : "");
            if (quiet.failures)
                status = 1;
        }
        port.close();
        kill(sim, SIGTERM);
        waitpid(sim, nullptr, 0);
    }
    return status;
}
