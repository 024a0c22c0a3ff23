/*
 * Checks how saved link settings are parsed, how OpenComPort turns them into a configured port,
 * and how PosixSerialPort and MonotonicClock behave on the real system. Parsing yields table
 * indices and a slave id; OpenComPort looks the indices up, opens the device and sets queues,
 * state and time-outs in that order. A fake port that fails at a chosen step covers the error
 * paths, while pseudo-terminals and a real tty, where there is one, cover the system calls. Device
 * names come from environment variables shared by the whole process, so each test must set the one
 * it depends on.
 */
#include "link/LinkSettings.h"
#include "FakeLink.h"
#include "link/PortSetup.h"
#include "platform/PosixSerialPort.h"

#include "tests/support/Pty.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The text is one character each for port, baud, stop bits and parity, followed by the slave id:
// "4412247" gives 4, 4, 1, 2 and 247. With no id, or one of four characters, the previous id text
// is kept. An error carries the text that would not convert, which is empty when the field is
// missing.
TEST(LinkSettingsFile, Cases)
{
    struct Case {
        const char* name;
        std::string file;
        const char* previousIdText; // SlaveIdText from an earlier showing
        int port, baud, stop, parity;
        const char* idText;
        int id;
        const char* error; // text of the error box, nullptr for none
    };
    // clang-format off
    const Case cases[] = {
        {"full", "4412247", "", 4, 4, 1, 2, "247", 247, nullptr},
        {"defaults", "03001", "", 0, 3, 0, 0, "1", 1, nullptr},
        {"two-digit id", "030012", "", 0, 3, 0, 0, "12", 12, nullptr},
        {"no id at the first showing", "1201", "", 1, 2, 0, 1, "", 0, ""},
        {"no id later keeps the previous", "1201", "17", 1, 2, 0, 1, "17", 17, nullptr},
        {"eight characters keep the previous id", "03001234", "5", 0, 3, 0, 0, "5", 5, nullptr},
        {"eight characters at the first showing", "03001234", "", 0, 3, 0, 0, "", 0, ""},
        {"port index 9", "9300123", "", 9, 3, 0, 0, "123", 123, nullptr},
        {"letter in the baud field", "0x001", "", 0, 0, 0, 0, "", 0, "x"},
        {"letter in the id", "03001a", "", 0, 3, 0, 0, "1a", 0, "1a"},
        {"byte 255 ends the file", std::string("03002") + char(255) + "99", "", 0, 3, 0, 0, "2", 2, nullptr},
        {"two characters", "03", "", 0, 3, 0, 0, "", 0, ""},
        {"empty file", "", "", 0, 0, 0, 0, "", 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        LinkSettings s;
        // Fields after a failing one are not written, so they need a known start value for the
        // comparison below to mean something.
        s.ComPortIndex = s.BaudIndex = s.StopBitsIndex = s.ParityIndex = 0;
        s.SlaveIdText = c.previousIdText;
        // The number is derived from the earlier text, so both start out in agreement, as they
        // would after a previous showing.
        s.SlaveId = std::int16_t(s.SlaveIdText.empty() ? 0 : std::atoi(c.previousIdText));
        const auto error = parseLinkSettings(c.file, s);
        EXPECT_EQ(s.ComPortIndex, c.port) << c.name;
        EXPECT_EQ(s.BaudIndex, c.baud) << c.name;
        EXPECT_EQ(s.StopBitsIndex, c.stop) << c.name;
        EXPECT_EQ(s.ParityIndex, c.parity) << c.name;
        EXPECT_EQ(s.SlaveIdText, c.idText) << c.name;
        EXPECT_EQ(s.SlaveId, c.id) << c.name;
        // An error with empty text differs from no error, so presence is compared first and the
        // text only when both sides have one.
        EXPECT_EQ(error.has_value(), c.error != nullptr) << c.name;
        if (error && c.error) {
            EXPECT_EQ(*error, c.error) << c.name;
        }
    }
}

// The baud character "-" ends the parsing. The port has already changed from 7 to 2, while the
// stop bits stay at 1 although their character is 0.
TEST(LinkSettingsFile, FieldsBeforeTheFailingOneKeepTheirNewValues)
{
    LinkSettings s;
    s.ComPortIndex = 7;
    s.BaudIndex = 1;
    s.StopBitsIndex = 1;
    const auto error = parseLinkSettings("2-001", s);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "-");
    EXPECT_EQ(s.ComPortIndex, 2);
    EXPECT_EQ(s.BaudIndex, 1);
    EXPECT_EQ(s.StopBitsIndex, 1);
}

TEST(LinkSettingsFile, OverlongFileIsReadOnlyToItsLimit)
{
    LinkSettings s;
    s.SlaveIdText = "3";
    EXPECT_FALSE(parseLinkSettings("03001" + std::string(100000, '9'), s));
    // The id part is far too long, so the kept text "3" is what gets converted. SlaveId is not
    // assigned before the call.
    EXPECT_EQ(s.SlaveId, 3);
}

namespace {

// Fails at one chosen step of the opening and records what it was given. isOpen is true even after
// a close, so tests must go by the opens and closes counters.
class StepPort final : public SerialPort {
public:
    int failAt = 0; // 1 open, 2 queues, 3 get state, 4 set state, 5 get timeouts, 6 set timeouts
    int opens = 0, closes = 0;
    PortState set{};
    PortTimeouts timeouts{};
    bool open(const std::string&) override
    {
        ++opens;
        return failAt != 1;
    }
    void close() override { ++closes; }
    bool isOpen() const override { return true; }
    // Queue sizes other than 512 fail as well, so a wrong size would show up as a SetupComm error
    // even with failAt at 0.
    bool setupQueues(std::size_t in, std::size_t out) override { return failAt != 2 && in == 512 && out == 512; }
    bool getState(PortState& s) override
    {
        // Hands out a blank state, so the values later found in set were put there by the code
        // under test.
        s = {};
        return failAt != 3;
    }
    bool setState(const PortState& s) override
    {
        set = s;
        return failAt != 4;
    }
    bool getTimeouts(PortTimeouts& t) override
    {
        t = {};
        return failAt != 5;
    }
    bool setTimeouts(const PortTimeouts& t) override
    {
        timeouts = t;
        return failAt != 6;
    }
    bool purge() override { return true; }
    bool write(const std::uint8_t*, std::size_t, std::size_t&) override { return false; }
    bool read(std::uint8_t*, std::size_t, std::size_t& got) override
    {
        got = 0;
        return false;
    }
};

// The port's open as the program does it, over the given port.
template <class Port>
struct BasicPortRig {
    FakeClock clock;
    Port port;
    InlineThreads threads;
    RecordingStatus status;
    // Built from the four members above, so it must stay declared after them: members are
    // initialised in order of declaration and destroyed in reverse.
    ModbusMaster master{port, clock, threads, status};
    PortSetupState state;
    LinkSettings settings;
    BasicPortRig()
    {
        settings.setDefaults();
        // Replaces an existing value and outlasts the rig. A test that wants another device under
        // this name must set it after building the rig.
        setenv("ZUL_COM1", "/dev/null", 1);
    }
    // Passes the same state on each call, so a second open on one rig is a reopening.
    bool open() { return OpenComPort(port, settings, state, master, status); }
};
using PortRig = BasicPortRig<StepPort>;
using PosixRig = BasicPortRig<PosixSerialPort>;

} // namespace

// Each step that fails must stop the opening, show its own text and leave no device open. A failed
// open itself has nothing to close, hence the limit of 2 for the expected close.
TEST(OpenComPort, StepFailures)
{
    struct Case {
        int failAt;
        const char* text;
    };
    const Case cases[] = {{0, ""},
                          {1, "(unset)"},
                          {2, "SetupComm Error"},
                          {3, "GetCommState Error"},
                          {4, "SetCommState Error"},
                          {5, "GetCommTimeouts Error"},
                          {6, "SetCommTimeouts Error"}};
    for (const Case& c : cases) {
        PortRig s;
        s.port.failAt = c.failAt;
        // Index 4 is 19200 baud; the two per-baud values checked below belong to it.
        s.settings.BaudIndex = 4;
        EXPECT_EQ(s.open(), c.failAt == 0) << c.failAt;
        EXPECT_EQ(s.status.port, c.text) << c.failAt;
        // A device opened and then refused is closed again at once.
        EXPECT_EQ(s.port.closes, c.failAt >= 2 ? 1 : 0) << c.failAt;
        // The per-baud members are set whatever happened.
        EXPECT_EQ(s.master.CurrentReplyDelay, 4010u) << c.failAt;
        EXPECT_EQ(s.master.CurrentEchoByteTimeout, 7200u) << c.failAt;
    }
}

TEST(OpenComPort, ConfiguresTheLineFromTheIndices)
{
    PortRig s;
    s.settings.BaudIndex = 1;
    s.settings.StopBitsIndex = 1;
    s.settings.ParityIndex = 2;
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.port.set.baudRate, 2400u);
    EXPECT_EQ(s.port.set.byteSize, 8);
    EXPECT_EQ(s.port.set.parity, 2);
    // Index 1 is translated, not passed through: 2 here means two stop bits.
    EXPECT_EQ(s.port.set.stopBits, 2);
    EXPECT_EQ(s.port.timeouts.readInterval, 0u);
    // A read may take the multiplier times the bytes asked for plus the constant, in milliseconds:
    // 1 × 1 + 100 = 101 for a single byte.
    EXPECT_EQ(s.port.timeouts.readTotalMultiplier, 1u);
    EXPECT_EQ(s.port.timeouts.readTotalConstant, 100u);
    EXPECT_EQ(s.port.timeouts.writeTotalMultiplier, 1u);
    EXPECT_EQ(s.port.timeouts.writeTotalConstant, 100u);
}

// Each case puts just one index past its table. The parser accepts port index 9, so the range
// check has to happen here, and before the device is touched: opens stays at 0.
TEST(OpenComPort, IndicesWithoutATableEntryOpenNothing)
{
    struct Case {
        int port, baud, stop, parity;
    };
    for (const Case c : {Case{9, 3, 0, 0}, Case{0, 5, 0, 0}, Case{0, 3, 2, 0}, Case{0, 3, 0, 3}}) {
        PortRig s;
        s.settings.ComPortIndex = std::int16_t(c.port);
        s.settings.BaudIndex = std::int16_t(c.baud);
        s.settings.StopBitsIndex = std::int16_t(c.stop);
        s.settings.ParityIndex = std::int16_t(c.parity);
        EXPECT_FALSE(s.open());
        EXPECT_EQ(s.port.opens, 0);
        EXPECT_EQ(s.status.port, "(unset)");
    }
}

// The very first open closes nothing. The second closes once although the first had failed, so the
// close depends on an earlier attempt and not on its success.
TEST(OpenComPort, ReopeningClosesThePreviousHandleEvenAfterAFailure)
{
    PortRig s;
    s.port.failAt = 1;
    EXPECT_FALSE(s.open());
    EXPECT_EQ(s.port.closes, 0);
    s.port.failAt = 0;
    EXPECT_TRUE(s.open());
    EXPECT_EQ(s.port.closes, 1);
}

TEST(PosixSerialPort, OpensAPtyExclusivelyAndSetsTheLine)
{
    Pty pty;
    // The variable numbers start at 1 and the indices at 0, so index 2 reads ZUL_COM3.
    setenv("ZUL_COM3", pty.slave.c_str(), 1);
    PosixRig rig;
    rig.settings.ComPortIndex = 2;
    rig.settings.BaudIndex = 4;
    rig.settings.StopBitsIndex = 1;
    ASSERT_TRUE(rig.open());
    PosixSerialPort& port = rig.port;

    termios t{};
    // On Linux the master side reports the settings of the slave side, so the line can be
    // inspected without opening the device a second time.
    ASSERT_EQ(tcgetattr(pty.master, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_lflag & ICANON);

    // A second user of the device fails like a missing device.
    PosixSerialPort other;
    EXPECT_FALSE(other.open(pty.slave));

    // Bytes pass unchanged both ways.
    const std::uint8_t out[] = {0x0D, 0x0A, 0x11, 0x13, 0xFF};
    // These bytes are ones a terminal line may alter: carriage return and line feed can be
    // translated, 0x11 and 0x13 taken as flow control, and 0xFF doubled when parity marking is on.
    std::size_t n = 0;
    ASSERT_TRUE(port.write(out, sizeof out, n));
    std::uint8_t in[8] = {};
    ASSERT_EQ(read(pty.master, in, sizeof in), ssize_t(sizeof out));
    EXPECT_EQ(0, memcmp(in, out, sizeof out));
    ASSERT_EQ(write(pty.master, out, sizeof out), ssize_t(sizeof out));
    std::uint8_t back[5] = {};
    ASSERT_TRUE(port.read(back, 5, n));
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(0, memcmp(back, out, sizeof out));
}

TEST(PosixSerialPort, MissingDeviceAndPortIndex9FailToOpen)
{
    PosixRig rig;
    // Must follow the rig, whose constructor points the same variable at /dev/null.
    setenv("ZUL_COM1", "/nonexistent/tty", 1);
    EXPECT_FALSE(rig.open());
    EXPECT_EQ(rig.status.port, "(unset)");
    rig.settings.ComPortIndex = 9;
    EXPECT_FALSE(rig.open());
    EXPECT_FALSE(rig.port.isOpen());
}

TEST(PosixSerialPort, SilentLineReadsNothingAfterAbout101Ms)
{
    Pty pty;
    PosixSerialPort port;
    ASSERT_TRUE(port.open(pty.slave));
    PortState st;
    ASSERT_TRUE(port.getState(st));
    st.baudRate = 9600;
    ASSERT_TRUE(port.setState(st));
    ASSERT_TRUE(port.setTimeouts({0, 1, 100, 1, 100}));
    MonotonicClock& clock = MonotonicClock::instance();
    const auto start = clock.nowMicros();
    std::uint8_t b;
    // Starts at a value other than 0, so the 0 checked below must have been written by read.
    std::size_t got = 9;
    // A time-out is no error: read returns true with no bytes, which is how a silent line differs
    // from a lost one.
    EXPECT_TRUE(port.read(&b, 1, got));
    const auto spent = clock.nowMicros() - start;
    EXPECT_EQ(got, 0u);
    EXPECT_GE(spent, 101'000u);
    // The 39 ms above the computed 101 ms allow for scheduling delays.
    EXPECT_LT(spent, 140'000u);
}

// Both directions are tried, since either may be the first to meet the loss. Once it is noticed,
// lost stays set and further reads and writes fail at once.
TEST(PosixSerialPort, VanishedDeviceFailsAtOnceAndReportsItselfLost)
{
    MonotonicClock& clock = MonotonicClock::instance();
    for (const bool reading : {true, false}) {
        // Held by pointer so that the terminal can be destroyed in the middle of the test while
        // the port is still open.
        auto* pty = new Pty;
        PosixSerialPort port;
        ASSERT_TRUE(port.open(pty->slave));
        PortState st;
        ASSERT_TRUE(port.getState(st));
        st.baudRate = 9600;
        ASSERT_TRUE(port.setState(st));
        ASSERT_TRUE(port.setTimeouts({0, 1, 100, 1, 100}));
        EXPECT_FALSE(port.lost());
        delete pty; // the other end goes away
        const auto start = clock.nowMicros();
        std::uint8_t b[64] = {};
        std::size_t n = 0;
        // A write may still be taken by the tty's buffer; the next read or write fails.
        if (reading)
            EXPECT_FALSE(port.read(b, 1, n));
        else
            for (int i = 0; i < 4 && port.write(b, sizeof b, n); ++i) {}
        EXPECT_TRUE(port.lost()) << reading;
        EXPECT_FALSE(port.read(b, 1, n));
        EXPECT_FALSE(port.write(b, 1, n));
        // Well within one port time-out of 100 ms.
        EXPECT_LT(clock.nowMicros() - start, 50'000u) << reading;
    }
}

TEST(PosixSerialPort, PseudoTerminalIsHeldByItsLockAloneWhileAnotherHolderStays)
{
    Pty pty;
    // Another program holds the device open throughout (a bridge such as socat).
    const int other = open(pty.slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    EXPECT_TRUE(isPseudoTerminal(other));
    // Neither 0 nor 1, so the value checked later must have come from the ioctl.
    int exclusive = -1;
    {
        PosixSerialPort port;
        // Succeeds although the other descriptor is open, because that one holds no lock.
        ASSERT_TRUE(port.open(pty.slave));
        // No exclusive mode: it would outlive a killed program as long as
        // the other end stays open. The lock holds the device all the same.
        ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0);
        PosixSerialPort second;
        EXPECT_FALSE(second.open(pty.slave));
        // A lock already held gives EWOULDBLOCK, whereas a device in exclusive mode would refuse
        // with EBUSY.
        EXPECT_EQ(second.openError(), EWOULDBLOCK);
        port.close();
        EXPECT_TRUE(second.open(pty.slave));
        // Has to release the lock before the first port can take the device again.
        second.close();
        // And the port opens again.
        EXPECT_TRUE(port.open(pty.slave));
    } // the destructor closes it
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    close(other);
}

TEST(PosixSerialPort, RealTtyIsOpenedExclusiveAndClearedAtTheClose)
{
    // A tty that is no pseudo-terminal, where the machine has one that opens.
    const char* const devices[] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyACM0"};
    for (const char* device : devices) {
        // Opened before the port, since exclusive mode would turn away a later open by an ordinary
        // user. O_NONBLOCK avoids waiting for a carrier, and O_NOCTTY keeps the device from
        // becoming the controlling terminal.
        const int other = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (other < 0)
            continue;
        // A serial device node can exist and open with no hardware behind it; such a node does not
        // answer as a terminal and is passed over.
        if (!isatty(other)) {
            close(other);
            continue;
        }
        EXPECT_FALSE(isPseudoTerminal(other)) << device;
        int exclusive = -1;
        {
            PosixSerialPort port;
            if (!port.open(device)) {
                close(other);
                continue;
            }
            ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
            EXPECT_EQ(exclusive, 1) << device;
        }
        // Exclusive mode belongs to the tty and not to a descriptor. As this descriptor keeps the
        // tty alive, the mode would still be set if the port had not cleared it.
        ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0) << device;
        close(other);
        return;
    }
    GTEST_SKIP() << "no serial tty that opens here";
}

TEST(MonotonicClock, WaitsMeetTheirDeadline)
{
    MonotonicClock& clock = MonotonicClock::instance();
    for (std::uint32_t us : {50u, 1260u, 8020u, 30'000u}) {
        // Never early; late by little at least once in a few tries (a loaded
        // machine may preempt any single one).
        std::uint64_t bestLateness = ~0ull;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto start = clock.nowMicros();
            clock.waitMicros(us);
            const auto spent = clock.nowMicros() - start;
            EXPECT_GE(spent, us);
            // Keeps the smallest lateness of the five tries. A wait that ended early would wrap
            // round to a huge number here, but the check above reports it.
            bestLateness = std::min<std::uint64_t>(bestLateness, spent - us);
        }
        EXPECT_LT(bestLateness, 500u) << us;
    }
}
