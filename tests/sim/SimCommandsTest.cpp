// The command language of zulsim, and the program itself driven through its pipes.
#include "sim/SimCommands.h"
#include "SimFolderTest.h"
#include "SimLine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

// POSIX leaves this declaration to the program. Zulsim passes it on so that the child inherits the
// environment.
extern char** environ;

namespace {

class SimCommandsTest : public SimFolderTest {
protected:
    // Needs start() first, since it dereferences sim_. It drops the quit flag, so the test of
    // "quit" calls runSimCommand itself.
    std::string run(const std::string& line) { return runSimCommand(*sim_, line).output; }
};

TEST_F(SimCommandsTest, SetAndGetRegisters)
{
    Simulator& sim = start();
    EXPECT_EQ(run("set h 166 1"), "ok\n");
    EXPECT_EQ(sim.holding(166), 1);
    EXPECT_EQ(run("get h 166"), "h 166 1\n");
    EXPECT_EQ(run("set h 91 0x1"), "ok\n");
    EXPECT_EQ(run("get i 15"), "i 15 1\n"); // a holding register is set as by a write
    // A leading zero does not mean octal: 010 is ten, not eight.
    EXPECT_EQ(run("set h 12 010"), "ok\n");
    EXPECT_EQ(sim.holding(12), 10);
    // Negative values are stored as two's complement: 65536 - 5 is 0xFFFB.
    EXPECT_EQ(run("set i 0 -5"), "ok\n");
    EXPECT_EQ(sim.input(0), 0xFFFB);
    // Blank lines and comments get no answer at all, not even "ok".
    EXPECT_EQ(run("  "), "");
    EXPECT_EQ(run("# a comment"), "");
}

TEST_F(SimCommandsTest, NamedConfigurations)
{
    Simulator& sim = start();
    EXPECT_EQ(run("config pid-heat-cool"), "ok\n");
    EXPECT_EQ(sim.holding(113), 1);
    EXPECT_EQ(sim.holding(114), 1);
    EXPECT_EQ(sim.input(21), 1); // mirrored as by a write
    EXPECT_EQ(run("config ar-auto"), "ok\n");
    EXPECT_EQ(sim.holding(84), 65535);
    // A module configuration changes one slot and keeps the other.
    EXPECT_EQ(run("config second-sensor"), "ok\n");
    // IO1 stays 0 in the high byte while IO2 becomes 0x0A, the analog input module. The opposite
    // configuration puts 0x0E in the same byte.
    EXPECT_EQ(sim.input(3), 0x000A);
    EXPECT_EQ(sim.input(13), 1); // the module's decimals follow
    EXPECT_EQ(run("config no-second-sensor"), "ok\n");
    EXPECT_EQ(sim.input(3), 0x000E);
    EXPECT_EQ(run("config bogus"), "error: unknown configuration bogus\n");
    EXPECT_EQ(run("config"), "error: config NAME (see help)\n");
    EXPECT_NE(run("help").find("pid-none"), std::string::npos);
}

TEST_F(SimCommandsTest, RefusesMalformedCommands)
{
    start();
    // Some entries are well formed and fail on their numbers alone, such as register 183 or the
    // value 70000, which does not fit in 16 bits. Others have words missing, unknown or left over.
    const char* bad[] = {"set h 183 1",
                         "set x 1 1",
                         "set h 1",
                         "set h 1 70000",
                         "get i 24",
                         "get h 1 2",
                         "fault",
                         "fault exception",
                         "fault truncate x",
                         "fault bogus",
                         "fault crc 2 sideways",
                         "fault slow",
                         "fault silent noreopen",
                         "live maybe",
                         "log everything",
                         "frobnicate",
                         "gap everything"};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const char* line : bad)
        EXPECT_EQ(run(line).rfind("error: ", 0), 0u) << line;
}

TEST_F(SimCommandsTest, FaultsFromCommandsReachTheLine)
{
    start();
    SimLine line(link_);
    // Exception code 2, once, for reads only. The reply carries function 3 with its top bit set,
    // 0x83, and the second read is answered normally with 7 bytes: address, function, byte count,
    // two data bytes and two of CRC.
    EXPECT_EQ(run("fault exception 2 1 reads"), "ok\n");
    EXPECT_EQ(line.transact(request(1, 3, 0, 1), 7, 200ms), withCrc({1, 0x83, 2}));
    EXPECT_EQ(line.transact(request(1, 3, 0, 1), 7, 300ms).size(), 7u);

    // Without a count the fault stays until "fault none". The read in between shows that only
    // writes are affected.
    EXPECT_EQ(run("fault silent writes"), "ok\n");
    EXPECT_TRUE(line.transact(request(1, 6, 0, 5), 8, 100ms).empty());
    EXPECT_EQ(line.transact(request(1, 3, 0, 1), 7, 300ms).size(), 7u);
    EXPECT_EQ(run("fault none"), "ok\n");
    // A successful write of a single register is answered with an echo, so the expected reply is
    // the request itself.
    EXPECT_EQ(line.transact(request(1, 6, 0, 5), 8, 300ms), request(1, 6, 0, 5));

    EXPECT_EQ(run("fault truncate 4 1"), "ok\n");
    EXPECT_EQ(line.transact(request(1, 3, 0, 1), 7, 200ms).size(), 4u);
}

TEST_F(SimCommandsTest, GapPrintsTheLargestGapWithinARequest)
{
    start();
    SimLine line(link_);
    EXPECT_EQ(run("gap"), "gap 0\n");
    const Bytes full = request(1, 3, 0, 1);
    // The request is sent in two parts with a pause of 15 ms between them, which the simulator
    // must still join into one request.
    line.send(Bytes(full.begin(), full.begin() + 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    EXPECT_EQ(line.transact(Bytes(full.begin() + 2, full.end()), 7, 300ms).size(), 7u);
    const std::string gap = run("gap");
    // Stops here on a wrong prefix, so that stoul below is given only the text after "gap ".
    ASSERT_EQ(gap.rfind("gap ", 0), 0u);
    // Taken when the simulator reads each part: a late wake for the first shortens it.
    EXPECT_GE(std::stoul(gap.substr(4)), 4'000u) << gap;
    EXPECT_EQ(run("gap clear"), "ok\n");
    EXPECT_EQ(run("gap"), "gap 0\n");
}

TEST_F(SimCommandsTest, LogPrintsOneLinePerRequest)
{
    Simulator& sim = start();
    SimLine line(link_);
    line.transact(request(1, 3, 0, 1), 7, 300ms);
    // The log is read only once the request has been recorded.
    ASSERT_TRUE(sim.waitForRequests(1, 200ms));
    const std::string log = run("log");
    // The reply carries 00 FA, which is 250, the default set value. The time before the request
    // bytes varies, so the search starts after it.
    EXPECT_NE(log.find(" 01 03 00 00 00 01 84 0A ok 01 03 02 00 FA 38 07\n"), std::string::npos) << log;
    EXPECT_EQ(log.rfind("req ", 0), 0u);
    EXPECT_EQ(log.substr(log.size() - 3), "ok\n");
    EXPECT_EQ(run("log clear"), "ok\n");
    EXPECT_EQ(run("log"), "ok\n");
    EXPECT_TRUE(runSimCommand(sim, "quit").quit);
}

TEST(SimRequestFormat, GivesSecondsBytesOutcomeAndReply)
{
    SimRequest r;
    // Times are printed relative to the second argument: 5001234567 - 5000000000 is 1234567
    // microseconds, printed as 1.234567. While the reply is empty, the line ends with the outcome.
    r.micros = 5'001'234'567;
    r.bytes = {0x01, 0x03, 0x00, 0xC8};
    r.outcome = SimOutcome::Fragment;
    EXPECT_EQ(formatSimRequest(r, 5'000'000'000), "req 1.234567 01 03 00 C8 fragment");
    r.outcome = SimOutcome::Exception;
    r.reply = {0x01, 0x83, 0x02, 0xC0, 0xF1};
    EXPECT_EQ(formatSimRequest(r, 5'000'000'000), "req 1.234567 01 03 00 C8 exception 01 83 02 C0 F1");
}

// zulsim as a child with its standard input and output on pipes.
class Zulsim {
public:
    // When a pipe or the start fails, pid() stays -1, so tests that talk to the child check it
    // first.
    explicit Zulsim(std::vector<std::string> args)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child must not keep its copy of the writing end, or it would never see the end of
        // its input after closeInput().
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), ZULSIM_PATH);
        // These pointers refer to the strings in args, so the program path is inserted before they
        // are taken and args must not change until the spawn.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, ZULSIM_PATH, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        // Only the parent's ends are kept. With out[1] still open here, line() could never see the
        // end of the output.
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~Zulsim()
    {
        closeInput();
        if (pid_ > 0) {
            // SIGKILL cannot be ignored, so the waitpid that follows does not hang on a stubborn
            // child. After a successful wait() pid_ is -1 and this is skipped.
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0)
            ::close(stdout_);
    }
    void write(const std::string& text) { (void)!::write(stdin_, text.data(), text.size()); }
    void closeInput()
    {
        if (stdin_ >= 0)
            ::close(stdin_);
        // Makes a second call harmless, as when a test closes the input and the destructor does so
        // again.
        stdin_ = -1;
    }
    // The next line of its output that is not a request line.
    std::string line(std::chrono::milliseconds timeout = 2000ms)
    {
        const std::uint64_t deadline = monoMicros() + std::uint64_t(timeout.count()) * 1000;
        for (;;) {
            // The buffer is searched before reading, because one read can bring several lines; the
            // rest stays for the next call.
            const auto eol = buffer_.find('\n');
            if (eol != std::string::npos) {
                std::string l = buffer_.substr(0, eol);
                buffer_.erase(0, eol + 1);
                if (l.rfind("req ", 0) == 0)
                    continue;
                return l;
            }
            const std::uint64_t now = monoMicros();
            if (now >= deadline)
                return "(timeout)";
            pollfd p{stdout_, POLLIN, 0};
            // The added millisecond rounds up: 1500 microseconds left become 2 ms, and less than
            // one does not turn into a busy loop. A timeout or an interrupted poll goes back to
            // the deadline check.
            if (poll(&p, 1, int((deadline - now) / 1000) + 1) <= 0)
                continue;
            char chunk[512];
            const ssize_t n = ::read(stdout_, chunk, sizeof chunk);
            if (n <= 0)
                return "(end)";
            buffer_.append(chunk, std::size_t(n));
        }
    }
    // Exit status, or -1 when it has not ended within the time.
    int wait(std::chrono::milliseconds timeout = 3000ms)
    {
        const std::uint64_t deadline = monoMicros() + std::uint64_t(timeout.count()) * 1000;
        while (monoMicros() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child has been reaped and its number may be reused, so the destructor must
                // not signal it.
                pid_ = -1;
                // Death by a signal gives 128 plus its number, 143 for SIGTERM, which keeps it
                // apart from a normal exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10'000);
        }
        return -1;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    std::string buffer_;
};

TEST_F(SimCommandsTest, ProgramServesItsLinkAndEndsAtEndOfInput)
{
    Zulsim sim({"--link", link_, "--type", "4", "--version", "10", "--io1", "4", "--io2", "12", "--exit-on-eof"});
    ASSERT_GT(sim.pid(), 0);
    // Waiting for this line ensures that the link exists before SimLine opens it.
    EXPECT_EQ(sim.line().rfind("ready /dev/pts/", 0), 0u);
    {
        SimLine line(link_);
        ASSERT_TRUE(line.isOpen());
        EXPECT_EQ(line.transact(request(1, 4, 3, 1), 7, 300ms), withCrc({1, 4, 2, 4, 12}));
        EXPECT_EQ(line.transact(request(1, 4, 14, 1), 7, 300ms), withCrc({1, 4, 2, 4, 10}));
    }
    sim.write("get h 0\n");
    EXPECT_EQ(sim.line(), "h 0 250");
    sim.closeInput();
    EXPECT_EQ(sim.wait(), 0);
    // symlink_status does not follow the link, so one left behind and pointing nowhere would still
    // be found.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link_)));
}

TEST_F(SimCommandsTest, ProgramEndsOnSigterm)
{
    Zulsim sim({"--link", link_, "--live"});
    ASSERT_GT(sim.pid(), 0);
    EXPECT_EQ(sim.line().rfind("ready ", 0), 0u);
    // The answer also shows that the program is handling commands before the signal is sent.
    sim.write("get h 7\n"); // the live demo runs its ramp/soak program
    EXPECT_EQ(sim.line(), "h 7 1");
    kill(sim.pid(), SIGTERM);
    EXPECT_EQ(sim.wait(), 0);
}

TEST(ZulsimOptions, HelpAndBadOptions)
{
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--help"}, 0},       {{"--baud", "38400"}, 2}, {{"--stop", "3"}, 2}, {{"--parity", "mark"}, 2},
        {{"--slave", "0"}, 2}, {{"--bogus"}, 2},         {{"--link"}, 2}};
    for (const Case& c : cases) {
        // The input pipe stays open while waiting, so the program has to end because of its
        // options and not at the end of input.
        Zulsim sim(c.args);
        EXPECT_EQ(sim.wait(), c.status) << c.args[0];
    }
}

} // namespace
