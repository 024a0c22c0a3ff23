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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The errno with which the device does not open for an ordinary user
// (root opens it whatever its mode): a child that has dropped to nobody
// tries it.
int openErrorAsNobody(const std::string& device)
{
    const pid_t child = fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            _exit(255);
        PosixSerialPort port;
        _exit(port.open(device) ? 0 : port.openError());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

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
    PortSetupState state;
    EXPECT_EQ(portOpenFailure(state, 1), "") << "no device tried";
    state.OpenFailedDevice = "/dev/ttyS1";
    struct Case {
        int error;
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
    for (const Case& c : cases) {
        state.OpenError = c.error;
        EXPECT_EQ(portOpenFailure(state, c.language), c.text) << c.error << " " << c.language;
    }
}

TEST(PortOpenFailure, PosixPortReportsWhyItDidNotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PosixSerialPort port;
    EXPECT_FALSE(port.open(dir.filePath(QStringLiteral("missing")).toStdString()));
    EXPECT_EQ(port.openError(), ENOENT);

    const std::string plain = dir.filePath(QStringLiteral("plain")).toStdString();
    {
        QFile f(QString::fromStdString(plain));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(port.open(plain));
    EXPECT_EQ(portOpenReason(port.openError()), PortOpenReason::NotASerialPort);

    // A device that opens leaves no error behind.
    Pty free;
    ASSERT_TRUE(port.open(free.slave));
    EXPECT_EQ(port.openError(), 0);
    port.close();

    Pty held;
    PosixSerialPort holder;
    ASSERT_TRUE(holder.open(held.slave));
    EXPECT_FALSE(port.open(held.slave));
    EXPECT_EQ(portOpenReason(port.openError()), PortOpenReason::InUse) << port.openError();

    // A device that only its owner may open, tried by anyone else.
    Pty pty;
    ASSERT_EQ(::chmod(pty.slave.c_str(), 0600), 0);
    int error = 0;
    if (::geteuid() == 0) {
        error = openErrorAsNobody(pty.slave);
    } else {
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
    settings.ComPortIndex = 1;
    setenv("ZUL_COM2", "/nonexistent/ttyUSB0", 1);
    EXPECT_FALSE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "/nonexistent/ttyUSB0: no such device");

    // A port index that names no device, or settings without an entry, try none.
    settings.ComPortIndex = 9;
    EXPECT_FALSE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "");
    settings.ComPortIndex = 1;
    settings.BaudIndex = 7;
    EXPECT_FALSE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "");

    // An open that succeeds leaves nothing behind from the failure before.
    Pty pty;
    setenv("ZUL_COM2", pty.slave.c_str(), 1);
    settings.BaudIndex = 3;
    EXPECT_TRUE(OpenComPort(port, settings, state, master, status));
    EXPECT_EQ(portOpenFailure(state, 1), "");
}
