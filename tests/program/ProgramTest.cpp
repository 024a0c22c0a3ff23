// The program as a command: what its command line answers, and the port it
// leaves free after any end, run as an ordinary user on a pseudo-terminal.
#include "tests/support/Pty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The child could not become the other user.
constexpr int NoSecondUser = 77;

struct Folder {
    fs::path path;
    Folder()
    {
        std::string name = (fs::temp_directory_path() / "zul-program-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Who runs the program: root hands it to an ordinary user, whom root's
// privilege over the exclusive mode does not cover.
struct User {
    uid_t uid;
    gid_t gid;
};

User ordinaryUser()
{
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    if (const passwd* nobody = ::getpwnam("nobody"))
        return {nobody->pw_uid, nobody->pw_gid};
    return {65534, 65534};
}

// Whether a child can run as the user (root can make any uid its own).
bool canBecome(const User& user)
{
    if (::geteuid() != 0)
        return true;
    const pid_t child = ::fork();
    if (child == 0)
        _exit(::setgroups(0, nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
                      ::setresuid(user.uid, user.uid, user.uid) == 0
                  ? 0
                  : NoSecondUser);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Run {
    std::string program = ZULKP30_PATH;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    fs::path folder;
    std::optional<User> user; // as this process when none
};

// Starts the program in the folder; its output goes to the folder's files
// "out" and "err" (made by whoever runs it).
pid_t start(const Run& run)
{
    std::vector<char*> argv;
    std::string program = run.program;
    argv.push_back(program.data());
    std::vector<std::string> args = run.arguments;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = run.environment;
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string folder = run.folder.string();
    const std::string out = (run.folder / "out").string();
    const std::string err = (run.folder / "err").string();

    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (run.user && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(run.user->gid, run.user->gid, run.user->gid) != 0 ||
         ::setresuid(run.user->uid, run.user->uid, run.user->uid) != 0))
        _exit(NoSecondUser);
    if (::chdir(folder.c_str()) != 0)
        _exit(126);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0)
        _exit(126);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

// The wait status once it ended, nothing after the time.
std::optional<int> waitEnd(pid_t pid, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return status;
        if (r < 0 || std::chrono::steady_clock::now() > until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

struct Ended {
    int code = -1; // exit code, -1 when killed
    std::string out, err;
};

// Runs the command line to its end, without a display.
Ended command(const fs::path& folder, std::vector<std::string> arguments, std::vector<std::string> environment = {})
{
    environment.push_back("PATH=/usr/bin:/bin");
    const pid_t pid = start({.arguments = std::move(arguments), .environment = environment, .folder = folder});
    Ended ended;
    const auto status = waitEnd(pid, std::chrono::seconds(10));
    if (!status) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return ended;
    }
    if (WIFEXITED(*status))
        ended.code = WEXITSTATUS(*status);
    ended.out = contents(folder / "out");
    ended.err = contents(folder / "err");
    fs::remove(folder / "out");
    fs::remove(folder / "err");
    return ended;
}

// The files of the folder, after the run's own output.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplayInTheFoldersLanguage)
{
    struct Case {
        const char* langDat; // nullptr: none
        const char* firstLine;
        const char* menuPath;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, "Usage: zulkp30 [-h | --help | --version]", "Setting > Communication"},
        {"1",     "Usage: zulkp30 [-h | --help | --version]", "Setting > Communication"},
        {"0",     "Kullanım: zulkp30 [-h | --help | --version]", "Ayarlar > Haberleşme"},
        {"2",     "Aufruf: zulkp30 [-h | --help | --version]", "Einstellungen > Schnittstellenparameter"},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const char* option : {"--help", "-h"}) {
            Folder folder;
            if (c.langDat)
                writeFile(folder.path / "lang.dat", c.langDat);
            const Ended ended = command(folder.path, {option});
            const std::string what = std::string(option) + " lang.dat " + (c.langDat ? c.langDat : "none");
            EXPECT_EQ(ended.code, 0) << what;
            EXPECT_EQ(ended.err, "") << what;
            EXPECT_EQ(ended.out.substr(0, ended.out.find('\n')), c.firstLine) << what;
            for (const char* named :
                 {"--help", "--version", "ZUL_COM1", "ZUL_COM9", "/dev/ttyS0", "comcnf.dat", "lang.dat", c.menuPath})
                EXPECT_NE(ended.out.find(named), std::string::npos) << what << ": " << named;
            // Nothing written to the working folder, lang.dat not made.
            EXPECT_EQ(filesIn(folder.path), std::vector<std::string>(c.langDat ? 1 : 0, "lang.dat")) << what;
        }
    }

    Folder folder;
    const Ended version = command(folder.path, {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "zulkp30 (ZUL KP30 PC Software) " ZUL_EXPECTED_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(filesIn(folder.path).empty());
}

TEST(CommandLine, UnknownOptionIsNamedAndEndsWithCode2)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* langDat;
        const char* said;
    };
    // clang-format off
    const Case cases[] = {
        {{"--frobnicate"}, nullptr, "zulkp30: unknown option: --frobnicate\nTry: zulkp30 --help\n"},
        {{"-x"}, "1", "zulkp30: unknown option: -x\nTry: zulkp30 --help\n"},
        {{"settings.txt"}, nullptr, "zulkp30: unknown option: settings.txt\nTry: zulkp30 --help\n"},
        {{"--help", "--bogus"}, nullptr, "zulkp30: unknown option: --bogus\nTry: zulkp30 --help\n"},
        {{"--version", "-v"}, "0", "zulkp30: bilinmeyen seçenek: -v\nYardım için: zulkp30 --help\n"},
        {{"-help"}, "2", "zulkp30: unbekannte Option: -help\nHilfe: zulkp30 --help\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Folder folder;
        if (c.langDat)
            writeFile(folder.path / "lang.dat", c.langDat);
        // A display named: the option is refused before it is looked for.
        const Ended ended = command(folder.path, c.arguments, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(ended.code, 2) << c.arguments[0];
        EXPECT_EQ(ended.err, c.said) << c.arguments[0];
        EXPECT_EQ(ended.out, "") << c.arguments[0];
    }
}

TEST(CommandLine, WithoutADisplayItSaysSoInOneLineAndEndsWithCode1)
{
    struct Case {
        const char* langDat;
        const char* said;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, "zulkp30: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); "
                  "the program runs in a desktop session.\n"},
        {"0", "zulkp30: ekran yok (DISPLAY, WAYLAND_DISPLAY ve QT_QPA_PLATFORM tanımlı değil); "
              "program bir masaüstü oturumunda çalışır.\n"},
        {"2", "zulkp30: keine Anzeige (DISPLAY, WAYLAND_DISPLAY und QT_QPA_PLATFORM sind nicht gesetzt); "
              "das Programm läuft in einer Desktop-Sitzung.\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const std::vector<std::string>& environment :
             {std::vector<std::string>{},
              std::vector<std::string>{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}}) {
            Folder folder;
            if (c.langDat)
                writeFile(folder.path / "lang.dat", c.langDat);
            const Ended ended = command(folder.path, {}, environment);
            EXPECT_EQ(ended.code, 1) << (c.langDat ? c.langDat : "none") << " (no abort: killed gives -1)";
            EXPECT_EQ(ended.err, c.said);
            EXPECT_EQ(ended.out, "");
            // It ended before the start-up: no lang.dat made.
            EXPECT_EQ(filesIn(folder.path).size(), c.langDat ? 1u : 0u);
        }
    }
}

namespace {

// The first request of a start-up: slave 1, function 4, input register 3, one register.
const std::string FirstRequest("\x01\x04\x00\x03\x00\x01", 6);

// Bytes from the master side until `bytes` have come or the time is up.
std::string readMaster(int master, std::size_t bytes, std::chrono::milliseconds within)
{
    std::string got;
    const auto until = std::chrono::steady_clock::now() + within;
    while (got.size() < bytes) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            break;
        char buffer[64];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, std::size_t(n));
        else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            break;
        else if (n <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // EIO: the slave is not open yet
    }
    return got;
}

std::uint16_t crc16(const std::string& bytes)
{
    std::uint16_t crc = 0xFFFF;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

// Answers the request at the start of the bytes with exception 2.
void refuse(int master, const std::string& request)
{
    std::string reply{request[0], char(request[1] | 0x80), '\x02'};
    const std::uint16_t crc = crc16(reply);
    reply += char(crc & 0xFF);
    reply += char(crc >> 8);
    (void)!::write(master, reply.data(), reply.size());
}

// A controller that refuses every request at once (exception 2), so that the
// start-up ends quickly and the program waits in its event loop.
class Refuser {
public:
    explicit Refuser(int master) : master_(master), thread_([this] { run(); }) {}
    ~Refuser()
    {
        stop_ = true;
        thread_.join();
    }
    Refuser(const Refuser&) = delete;
    Refuser& operator=(const Refuser&) = delete;

private:
    void run()
    {
        std::string pending;
        while (!stop_) {
            pending += readMaster(master_, 8 - pending.size() % 8, std::chrono::milliseconds(20));
            while (pending.size() >= 8) {
                refuse(master_, pending);
                pending.erase(0, 8);
            }
        }
    }
    int master_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The exclusive mode of the slave, as root (whom it does not keep out) or
// anyone who may open it reads it.
int exclusiveMode(const std::string& slave)
{
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == EBUSY ? 1 : -1;
    int exclusive = -1;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) != 0)
        exclusive = -1;
    ::close(fd);
    return exclusive;
}

// The program on COM1 = the pty, as the user, in a folder of the user's.
class PortAfterEnd : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_GE(pty.master, 0);
        user = ordinaryUser();
        if (!canBecome(user))
            GTEST_SKIP() << "no ordinary user to run the program as";
        writeFile(folder.path / "comcnf.dat", "03001"); // COM1, 9600 baud, one stop bit, no parity, slave 1
        fs::create_directory(folder.path / "runtime");
        ::chmod((folder.path / "runtime").c_str(), 0700);
        for (const fs::path& p : {folder.path, folder.path / "comcnf.dat", folder.path / "runtime"})
            ASSERT_EQ(::chown(p.c_str(), user.uid, user.gid), 0) << p;
        // A copy the user can reach, wherever the build tree lies.
        fs::create_directory(folder.path / "bin");
        ::chmod((folder.path / "bin").c_str(), 0755);
        program = folder.path / "bin" / "zulkp30";
        ASSERT_TRUE(fs::copy_file(ZULKP30_PATH, program));
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
        ASSERT_EQ(::chown(pty.slave.c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod(pty.slave.c_str(), 0600), 0);
        ::fcntl(pty.master, F_SETFL, ::fcntl(pty.master, F_GETFL) | O_NONBLOCK);
    }

    void TearDown() override
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts the program; true once its first request reached the other end.
    bool startAndSeeTheFirstRequest()
    {
        pid = start({.program = program.string(),
                     .environment = {"PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen",
                                     "XDG_RUNTIME_DIR=" + (folder.path / "runtime").string(),
                                     "HOME=" + folder.path.string(), "ZUL_COM1=" + pty.slave},
                     .folder = folder.path,
                     .user = user});
        const std::string got = readMaster(pty.master, 8, std::chrono::seconds(15));
        if (got.substr(0, FirstRequest.size()) != FirstRequest)
            return false;
        refuse(pty.master, got);
        return true;
    }

    // Sends the signal once the start-up has ended; the wait status once it ended.
    std::optional<int> end(int signal)
    {
        std::optional<int> status;
        {
            const Refuser refuser(pty.master);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(pid, signal);
            status = waitEnd(pid, std::chrono::seconds(10));
        }
        if (status)
            pid = -1;
        return status;
    }

    std::string said() const { return contents(folder.path / "err"); }

    Pty pty; // its master side stays open throughout, as a bridge keeps it
    Folder folder;
    User user{};
    fs::path program;
    pid_t pid = -1;
};

} // namespace

TEST_P(PortAfterEnd, NextStartOpensThePortWhileTheOtherEndStaysOpen)
{
    const int signal = GetParam();
    ASSERT_TRUE(startAndSeeTheFirstRequest()) << said();

    const auto status = end(signal);
    ASSERT_TRUE(status) << "not ended by signal " << signal;
    if (signal == SIGKILL) {
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
    } else {
        // Ended as File > Exit ends it, its code telling the signal.
        ASSERT_TRUE(WIFEXITED(*status)) << "died of signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        EXPECT_EQ(WEXITSTATUS(*status), 128 + signal) << said();
    }
    EXPECT_EQ(exclusiveMode(pty.slave), 0) << "the device is left in exclusive mode";

    // The next start by the same user opens the port and asks the controller.
    readMaster(pty.master, 1024, std::chrono::milliseconds(50)); // what the first run left
    EXPECT_TRUE(startAndSeeTheFirstRequest()) << said();
    const auto second = end(SIGTERM);
    ASSERT_TRUE(second);
    EXPECT_TRUE(WIFEXITED(*second) && WEXITSTATUS(*second) == 128 + SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Signals, PortAfterEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGTERM: return std::string("SIGTERM");
                             case SIGINT: return std::string("SIGINT");
                             case SIGHUP: return std::string("SIGHUP");
                             default: return std::string("SIGKILL");
                             }
                         });
