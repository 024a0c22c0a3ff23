// Why a port did not open, as the status bar says it.
#include "FakeLink.h"
#include "link/PortSetup.h"
#include "platform/PosixSerialPort.h"

#include "tests/support/Pty.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The errno with which the device does not open for an ordinary user
// (root opens it whatever its mode): a child that has dropped to nobody
// tries it.
int openErrorAsNobody(const std::string& device)
{
    // The child gives up its rights for good, so the drop is done in a fork and the test process
    // itself stays root for the tests that follow.
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: setgroups and setresgid need root, so the user id has to go last.
        // Real, effective and saved ids are all set, which leaves no id to switch back to. Exit
        // code 255 marks a drop that failed and is no errno value on Linux.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            _exit(255);
        PosixSerialPort port;
        // The errno travels back as the exit status, which holds eight bits: EACCES, 13, arrives
        // as 13, and 0 means the device did open. _exit skips the exit handlers and the stdio
        // buffers the child copied from the test process.
        _exit(port.open(device) ? 0 : port.openError());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and gives -1, which matches none of the errnos.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Several errnos share one reason. ELOOP stands for an error without a reason of its own, and 0,
// no error at all, ends up as Other too.
TEST(PortOpenFailure, ReasonFollowsTheErrnoOfTheOpen)
{
    struct Case {
        int error;
        PortOpenReason reason;
    };
    // clang-format off
    const Case cases[] = {
        {ENOENT, PortOpenReason::NoDevice},
        {ENODEV, PortOpenReason::NoDevice},
        {ENXIO, PortOpenReason::NoDevice},
        {EIO, PortOpenReason::NoDevice},
        {EACCES, PortOpenReason::PermissionDenied},
        {EPERM, PortOpenReason::PermissionDenied},
        {EBUSY, PortOpenReason::InUse},
        {EWOULDBLOCK, PortOpenReason::InUse},
        {ENOTTY, PortOpenReason::NotASerialPort},
        {ELOOP, PortOpenReason::Other},
        {0, PortOpenReason::Other},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(portOpenReason(c.error), c.reason) << c.error;
}

TEST(PortOpenFailure, DeviceAndReasonInEachLanguage)
{
    // OpenFailedDevice decides whether there is a failure to tell: while it is empty the text is
    // empty, whatever the language.
    PortSetupState state;
    EXPECT_EQ(portOpenFailure(state, 1), "") << "no device tried";
    state.OpenFailedDevice = "/dev/ttyS1";
    struct Case {
        int error;
        // 0 is Turkish, 1 English and 2 German. The row with 7 shows that a number outside these
        // gets the English text; its ELOOP has no wording of its own, so the system's error text
        // follows in brackets.
        int language;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {EIO, 1, "/dev/ttyS1: no such device"},
        {ENOENT, 0, "/dev/ttyS1: böyle bir cihaz yok"},
        {ENOENT, 2, "/dev/ttyS1: kein solches Gerät"},
        {EACCES, 1, "/dev/ttyS1: permission denied (dialout group)"},
        {EACCES, 0, "/dev/ttyS1: erişim izni yok (dialout grubu)"},
        {EACCES, 2, "/dev/ttyS1: keine Berechtigung (Gruppe dialout)"},
        {EBUSY, 1, "/dev/ttyS1: in use by another program"},
        {EBUSY, 2, "/dev/ttyS1: von einem anderen Programm belegt"},
        {ENOTTY, 1, "/dev/ttyS1: not a serial port"},
        {ENOTTY, 0, "/dev/ttyS1: seri port değil"},
        {ELOOP, 7, "/dev/ttyS1: cannot be opened (Too many levels of symbolic links)"},
    };
    // clang-format on
    // A device of the dialout group, for a user outside it.
    const DeviceAccess dialout{
        .ownerUid = 0, .ownerGid = 20, .mode = 0660, .groupName = "dialout", .userUid = 1000, .userGroups = {1000}};
    // The access is filled in for every row, but only the EACCES texts draw on it: EBUSY with the
    // same access names no group. For EACCES, user 1000 is not owner 0 and group 20 is not among
    // {1000}, while 0660 lets the group read and write, so the hint is "dialout group".
    for (const Case& c : cases) {
        state.OpenError = c.error;
        state.OpenFailedAccess = dialout;
        EXPECT_EQ(portOpenFailure(state, c.language), c.text) << c.error << " " << c.language;
    }
    // Whose access could not be looked at: the bare reason.
    state.OpenError = EACCES;
    state.OpenFailedAccess.reset();
    EXPECT_EQ(portOpenFailure(state, 1), "/dev/ttyS1: permission denied");
}

TEST(PortOpenFailure, PermissionDeniedSaysWhoMayOpenTheDevice)
{
    // The hint names who could open the device. The group is named only if it may both read and
    // write, is not root's and does not already include the user; 0620 gives the group writing
    // alone, so it falls through to the owner. The owner reads as "only root" for uid 0 and as
    // "only its owner" otherwise. No hint is given where the mode would have let this user in, as
    // owner, as group member or as anyone under 0666, because the refusal then has another cause.
    struct Case {
        const char* what;
        DeviceAccess access;
        const char* english;
        const char* turkish;
        const char* german;
    };
    // clang-format off
    const Case cases[] = {
        {"root:dialout 0660, user outside it",
         {.ownerUid = 0, .ownerGid = 20, .mode = 0660, .groupName = "dialout", .userUid = 1000, .userGroups = {1000, 27}},
         "permission denied (dialout group)", "erişim izni yok (dialout grubu)", "keine Berechtigung (Gruppe dialout)"},
        {"root:uucp 0660",
         {.ownerUid = 0, .ownerGid = 14, .mode = 0660, .groupName = "uucp", .userUid = 1000, .userGroups = {1000, 20}},
         "permission denied (uucp group)", "erişim izni yok (uucp grubu)", "keine Berechtigung (Gruppe uucp)"},
        {"a group without a name",
         {.ownerUid = 0, .ownerGid = 4711, .mode = 0660, .groupName = "4711", .userUid = 1000, .userGroups = {1000}},
         "permission denied (4711 group)", "erişim izni yok (4711 grubu)", "keine Berechtigung (Gruppe 4711)"},
        {"root:root 0600",
         {.ownerUid = 0, .ownerGid = 0, .mode = 0600, .groupName = "root", .userUid = 1000, .userGroups = {1000}},
         "permission denied (only root)", "erişim izni yok (yalnızca root)", "keine Berechtigung (nur root)"},
        {"root:root 0660: root's group is no group to join",
         {.ownerUid = 0, .ownerGid = 0, .mode = 0660, .groupName = "root", .userUid = 1000, .userGroups = {1000}},
         "permission denied (only root)", "erişim izni yok (yalnızca root)", "keine Berechtigung (nur root)"},
        {"root:dialout 0600: the group may not either",
         {.ownerUid = 0, .ownerGid = 20, .mode = 0600, .groupName = "dialout", .userUid = 1000, .userGroups = {1000}},
         "permission denied (only root)", "erişim izni yok (yalnızca root)", "keine Berechtigung (nur root)"},
        {"root:tty 0620, a console",
         {.ownerUid = 0, .ownerGid = 5, .mode = 0620, .groupName = "tty", .userUid = 1000, .userGroups = {1000}},
         "permission denied (only root)", "erişim izni yok (yalnızca root)", "keine Berechtigung (nur root)"},
        {"another user's terminal, user:tty 0620",
         {.ownerUid = 1001, .ownerGid = 5, .mode = 0620, .groupName = "tty", .userUid = 1000, .userGroups = {1000}},
         "permission denied (only its owner)", "erişim izni yok (yalnızca sahibi)",
         "keine Berechtigung (nur der Eigentümer)"},
        {"already in the group: something else refused",
         {.ownerUid = 0, .ownerGid = 20, .mode = 0660, .groupName = "dialout", .userUid = 1000, .userGroups = {1000, 20}},
         "permission denied", "erişim izni yok", "keine Berechtigung"},
        {"open to everyone",
         {.ownerUid = 0, .ownerGid = 0, .mode = 0666, .groupName = "root", .userUid = 1000, .userGroups = {1000}},
         "permission denied", "erişim izni yok", "keine Berechtigung"},
        {"the user's own device",
         {.ownerUid = 1000, .ownerGid = 1000, .mode = 0600, .groupName = "user", .userUid = 1000, .userGroups = {1000}},
         "permission denied", "erişim izni yok", "keine Berechtigung"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(permissionDeniedText(c.access, 1), c.english) << c.what;
        EXPECT_EQ(permissionDeniedText(c.access, 0), c.turkish) << c.what;
        EXPECT_EQ(permissionDeniedText(c.access, 2), c.german) << c.what;
    }
    // Without access data there is nothing to base a hint on, so the bare reason remains.
    EXPECT_EQ(permissionDeniedText(std::nullopt, 1), "permission denied");
}

// The status bar's text for a user who may not open a real device: the
// set-up run by a child that dropped to nobody.
TEST(PortOpenFailure, PermissionTextFollowsTheDevicesOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a device to root and to a group needs root";
    // getgrnam gives null on a system without a dialout group, and the second case is then left
    // out. Its result lies in static storage, so the gid is copied into the case before anything
    // else can look up a group.
    const group* dialout = ::getgrnam("dialout");
    Pty pty;
    struct Case {
        gid_t gid;
        mode_t mode;
        std::string text;
    };
    // Both cases use the same pty, which each turn of the loop gives a new group and mode. Its
    // path is only known at run time, hence the std::string text.
    std::vector<Case> cases = {{0, 0600, pty.slave + ": permission denied (only root)"}};
    if (dialout)
        cases.push_back({dialout->gr_gid, 0660, pty.slave + ": permission denied (dialout group)"});
    for (const Case& c : cases) {
        ASSERT_EQ(::chown(pty.slave.c_str(), 0, c.gid), 0);
        ASSERT_EQ(::chmod(pty.slave.c_str(), c.mode), 0);
        // An exit status is too small for a text, so the text comes back through a pipe. It has to
        // exist before the fork for both processes to hold its ends.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // The drop precedes the set-up because root would open the device whatever its mode,
            // and no failure text would arise.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0)
                _exit(255);
            FakeClock clock;
            PosixSerialPort port;
            InlineThreads threads;
            RecordingStatus status;
            ModbusMaster master{port, clock, threads, status};
            PortSetupState state;
            LinkSettings settings;
            settings.setDefaults();
            // Setting the variable in the child leaves the environment of the test process as it
            // was. The case relies on the default settings selecting the port that ZUL_COM1 names.
            setenv("ZUL_COM1", pty.slave.c_str(), 1);
            OpenComPort(port, settings, state, master, status);
            const std::string text = portOpenFailure(state, 1);
            // The exit code tells the parent how far the child came: 0 for a text written whole,
            // 254 for a failed or short write, 255 for a failed drop.
            _exit(::write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 254);
        }
        ::close(pipeEnds[1]);
        std::string text;
        char buffer[256];
        // read returns 0 only once every write end is closed, so the parent has closed its own
        // copy first; otherwise this loop would wait for ever. The pipe is emptied before waitpid,
        // so the child can't be stuck on a full one.
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Checked before the text, so that a child that failed to drop or to write shows up as
        // such and not as a wrong wording.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(text, c.text);
    }
}

TEST(PortOpenFailure, PosixPortReportsWhyItDidNotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One port object goes through all the attempts up to the end, so each check also shows that
    // the error of the attempt before has been replaced.
    PosixSerialPort port;
    EXPECT_FALSE(port.open(dir.filePath(QStringLiteral("missing")).toStdString()));
    EXPECT_EQ(port.openError(), ENOENT);

    const std::string plain = dir.filePath(QStringLiteral("plain")).toStdString();
    {
        // The inner block closes the file before the port tries it. Opening it for writing creates
        // it, so the path exists and the refusal can't be ENOENT: it comes from the file being no
        // terminal.
        QFile f(QString::fromStdString(plain));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(port.open(plain));
    EXPECT_EQ(portOpenReason(port.openError()), PortOpenReason::NotASerialPort);

    // A device that opens leaves no error behind.
    Pty free;
    ASSERT_TRUE(port.open(free.slave));
    // The failed open of the plain file came just before, so 0 here means that a success clears
    // the stored errno.
    EXPECT_EQ(port.openError(), 0);
    port.close();

    Pty held;
    PosixSerialPort holder;
    ASSERT_TRUE(holder.open(held.slave));
    // The holder stays open to the end of the test, and a second object is refused even within the
    // same process. The reason is compared, not the errno, as EBUSY and EWOULDBLOCK both mean
    // InUse.
    EXPECT_FALSE(port.open(held.slave));
    EXPECT_EQ(portOpenReason(port.openError()), PortOpenReason::InUse) << port.openError();

    // A device that only its owner may open, tried by anyone else.
    Pty pty;
    ASSERT_EQ(::chmod(pty.slave.c_str(), 0600), 0);
    int error = 0;
    if (::geteuid() == 0) {
        // Root passes any mode, so the attempt has to be made by a child without root's rights.
        error = openErrorAsNobody(pty.slave);
    } else {
        // An ordinary user owns the pty it made and could open it at 0600. Mode 0 shuts out the
        // owner as well, so the same EACCES can be had without a second user.
        ASSERT_EQ(::chmod(pty.slave.c_str(), 0), 0);
        error = port.open(pty.slave) ? 0 : port.openError();
    }
    EXPECT_EQ(portOpenReason(error), PortOpenReason::PermissionDenied) << error;
}

TEST(PortOpenFailure, SetUpKeepsTheDeviceThatDidNotOpen)
{
    FakeClock clock;
    PosixSerialPort port;
    InlineThreads threads;
    RecordingStatus status;
    ModbusMaster master{port, clock, threads, status};
    PortSetupState state;
    LinkSettings settings;
    settings.setDefaults();
    // The index counts from 0, so 1 goes with ZUL_COM2.
    settings.ComPortIndex = 1;
    setenv("ZUL_COM2", "/nonexistent/ttyUSB0", 1);
    EXPECT_FALSE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "/nonexistent/ttyUSB0: no such device");

    // A port index that names no device, or settings without an entry, try none.
    settings.ComPortIndex = 9;
    EXPECT_FALSE(OpenComPort(port, settings, state, master, status));
    // The same state still held the nonexistent device from the call before, so the empty text
    // shows that OpenComPort clears it even when it tries no device.
    EXPECT_EQ(portOpenFailure(state, 1), "");
    settings.ComPortIndex = 1;
    // The port index is valid again, which leaves the baud index, 7, as the one cause of this
    // refusal.
    settings.BaudIndex = 7;
    EXPECT_FALSE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "");

    // An open that succeeds leaves nothing behind from the failure before.
    Pty pty;
    // The variable is read anew at each call, so the new path takes effect without a new state or
    // port.
    setenv("ZUL_COM2", pty.slave.c_str(), 1);
    settings.BaudIndex = 3;
    EXPECT_TRUE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "");
}
