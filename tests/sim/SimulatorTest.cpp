// The simulator on its pty, seen from the master's side of the line.
#include "sim/Simulator.h"
#include "SimFolderTest.h"
#include "SimLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// An exception reply is five bytes: slave, function with its top bit set, code and CRC. Function 3
// with code 2 gives 1, 0x83, 2 before the CRC.
Bytes exceptionFrame(int slave, int function, int code)
{
    return withCrc({std::uint8_t(slave), std::uint8_t(function | 0x80), std::uint8_t(code)});
}

// Builds the expected reply of slave 1 from the simulator's registers as they are now, high byte
// first, so it matches only if they do not change before the simulator answers. 24 registers give
// 3 + 48 + 2 = 53 bytes.
Bytes readReply(Simulator& sim, int function, int address, int count)
{
    Bytes b{1, std::uint8_t(function), std::uint8_t(2 * count)};
    for (int i = 0; i < count; ++i) {
        const std::uint16_t v = function == 3 ? sim.holding(address + i) : sim.input(address + i);
        b.push_back(std::uint8_t(v >> 8));
        b.push_back(std::uint8_t(v & 0xFF));
    }
    return withCrc(b);
}

class SimulatorTest : public SimFolderTest {
protected:
};

TEST_F(SimulatorTest, PublishesTheSlaveThroughTheLink)
{
    Simulator& sim = start();
    EXPECT_EQ(std::filesystem::read_symlink(link_).string(), sim.slavePath());
    sim.stop();
    // symlink_status() looks at the link itself; a plain exists(link_) would follow it and also
    // report a dangling link as absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link_)));
}

TEST_F(SimulatorTest, ReadOfOneRegisterAnswersSevenBytes)
{
    Simulator& sim = start({.type = 6, .version = 12});
    SimLine line(link_);
    ASSERT_TRUE(line.isOpen());
    EXPECT_EQ(line.transact(request(1, 3, 166, 1), 7, 300ms), withCrc({1, 3, 2, 0, 0}));
    // Input 14 carries the type in its high byte and the version in its low byte, so 6 and 12 come
    // back as two separate bytes.
    EXPECT_EQ(line.transact(request(1, 4, 14, 1), 7, 300ms), withCrc({1, 4, 2, 6, 12}));
    (void)sim;
}

TEST_F(SimulatorTest, ReadOfTheStatusRegistersAnswers53Bytes)
{
    Simulator& sim = start({.io1 = 0, .io2 = 10});
    SimLine line(link_);
    const Bytes reply = line.transact(request(1, 4, 0, 24), 53, 300ms);
    ASSERT_EQ(reply.size(), 53u);
    EXPECT_EQ(reply, readReply(sim, 4, 0, 24));
    // Three header bytes precede the registers of two bytes each, so input 3 has its high byte at
    // 9 and its low byte at 10.
    EXPECT_EQ(reply[3 + 2 * 3], 0);  // input 3: IO1 switching output
    EXPECT_EQ(reply[4 + 2 * 3], 10); // IO2 analog input
}

TEST_F(SimulatorTest, WriteEchoesAndTheMirrorFollows)
{
    struct Case {
        int holding;
        int input;
    };
    const Case cases[] = {{91, 15},  {92, 16},  {100, 17}, {102, 18}, {103, 19},
                          {111, 20}, {113, 21}, {114, 22}, {9, 11},   {10, 12}};
    Simulator& sim = start();
    SimLine line(link_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holding);
        // Picks a value that differs from the current one, so the checks cannot pass without the
        // write taking effect: 1 becomes 2, anything else becomes 1.
        const std::uint16_t value = std::uint16_t(sim.holding(c.holding) == 1 ? 2 : 1);
        const Bytes write = request(1, 6, c.holding, value);
        EXPECT_EQ(line.transact(write, 8, 300ms), write);
        EXPECT_EQ(sim.holding(c.holding), value);
        EXPECT_EQ(line.transact(request(1, 4, c.input, 1), 7, 300ms), withCrc({1, 4, 2, 0, std::uint8_t(value)}));
    }
}

TEST_F(SimulatorTest, RequestsOutsideTheMapGetExceptions)
{
    // The operand is a count for reads and a value for function 6. Input 24 is outside the map,
    // and 25 registers from 0 reach it; holding 183 is outside too, and 5 registers from 180 reach
    // it. Counts of 0, 126 and 200 get code 3 even where the start address is valid.
    struct Case {
        int function, address, operand, code;
    };
    // clang-format off
    const Case cases[] = {
        {3, 200, 1, 2}, {3, 180, 5, 2}, {3, 183, 1, 2}, {4, 24, 1, 2}, {4, 0, 25, 2},
        {3, 0, 200, 3}, {6, 183, 5, 2}, {3, 0, 0, 3},   {3, 0, 126, 3}, {5, 0, 0xFF00, 1},
        {16, 0, 1, 1},  {1, 0, 1, 1},
        // The quantity is checked before the address.
        {3, 200, 0, 3}, {4, 30, 126, 3}, {3, 0xFFFF, 0, 3}, {6, 0xFFFF, 0, 2},
    };
    // clang-format on
    start();
    SimLine line(link_);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " address " << c.address);
        EXPECT_EQ(line.transact(request(1, c.function, c.address, c.operand), 5, 300ms),
                  exceptionFrame(1, c.function, c.code));
    }
}

TEST_F(SimulatorTest, OtherSlavesAndBadCrcGetSilence)
{
    Simulator& sim = start({.slaveId = 7});
    SimLine line(link_);
    Bytes corrupt = request(7, 3, 0, 1);
    // Flips one bit in the high byte of the CRC, so the frame still names slave 7 and only its
    // checksum is wrong.
    corrupt[7] ^= 0x01;
    EXPECT_TRUE(line.transact(request(1, 3, 0, 1), 7, 100ms).empty());
    EXPECT_TRUE(line.transact(corrupt, 7, 100ms).empty());
    EXPECT_EQ(line.transact(request(7, 3, 0, 1), 7, 200ms).size(), 7u);

    // Requests that got no answer are logged as well, in order of arrival, so all three must be
    // here.
    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].outcome, SimOutcome::OtherSlave);
    EXPECT_EQ(log[1].outcome, SimOutcome::BadCrc);
    EXPECT_EQ(log[1].bytes, corrupt);
    EXPECT_EQ(log[2].outcome, SimOutcome::Answered);
    EXPECT_TRUE(log[0].reply.empty());
}

TEST_F(SimulatorTest, SilentWhenBaudOrStopBitsDiffer)
{
    struct Case {
        speed_t speed;
        bool twoStops;
        bool answered;
    };
    // The last case goes back to 9600 baud with one stop bit, which shows that a mismatch affects
    // only the requests sent under it.
    const Case cases[] = {{B19200, false, false}, {B4800, false, false}, {B9600, true, false}, {B9600, false, true}};
    Simulator& sim = start();
    SimLine line(link_);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " two stops " << c.twoStops);
        line.setLine(c.speed, c.twoStops);
        // Emptied in each round, so the one request awaited below is this round's.
        sim.clearRequests();
        const Bytes reply = line.transact(request(1, 3, 0, 1), 7, c.answered ? 300ms : 100ms);
        EXPECT_EQ(reply.size(), c.answered ? 7u : 0u);
        // A rejected request brings no reply to wait for, so the log entry itself is awaited
        // before it is read.
        ASSERT_TRUE(sim.waitForRequests(1, 200ms));
        EXPECT_EQ(sim.requests()[0].outcome, c.answered ? SimOutcome::Answered : SimOutcome::LineMismatch);
    }
}

TEST(SimulatorCharTime, CountsStartDataParityAndStopBits)
{
    struct Case {
        int baud, stops;
        SimParity parity;
        double micros;
    };
    // A character is 1 start bit, 8 data bits, a parity bit if used, and the stop bits. 9600 baud
    // with one stop bit and no parity makes 10 bits, 10 / 9600 s = 1041.67 microseconds; 1200 baud
    // with odd parity and two stop bits makes 12 bits, exactly 10000.
    const Case cases[] = {{9600, 1, SimParity::None, 1041.67},
                          {9600, 1, SimParity::Even, 1145.83},
                          {19200, 2, SimParity::None, 572.92},
                          {1200, 2, SimParity::Odd, 10000.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(Simulator::charMicros(c.baud, c.stops, c.parity), c.micros, 0.01) << c.baud;
}

TEST_F(SimulatorTest, RepliesArePacedAtTheOwnCharacterTime)
{
    struct Case {
        int baud, stops;
        speed_t speed;
    };
    const Case cases[] = {{9600, 1, B9600}, {19200, 2, B19200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        start({.baud = c.baud, .stopBits = c.stops});
        SimLine line(link_, c.speed, c.stops == 2);
        const double ch = Simulator::charMicros(c.baud, c.stops, SimParity::None);
        // Turnaround of about a character, then 53 characters. Never sooner;
        // the best of three shows it is not much later either.
        double first = 1e9;
        double all = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_EQ(line.transact(request(1, 4, 0, 24), 53, 500ms).size(), 53u);
            const double f = double(line.firstByteAt - line.sentAt);
            const double a = double(line.lastByteAt - line.sentAt);
            // The first byte is complete after the turnaround and its own time, two characters,
            // and the last after 1 + 53 = 54. At 9600 baud that is about 2.08 ms and 56.25 ms; the
            // lower bounds sit slightly under these and hold for each attempt.
            EXPECT_GE(f, 1.9 * ch);
            EXPECT_GE(a, 54.0 * ch - 100);
            first = std::min(first, f);
            all = std::min(all, a);
        }
        EXPECT_LT(first, 2.0 * ch + 10'000);
        EXPECT_LT(all, 54.0 * ch + 10'000);
        // Closed by hand, because the destructor would run only at the end of the round, after the
        // simulator is gone.
        line.close();
        sim_.reset();
    }
}

TEST_F(SimulatorTest, UnpacedRepliesComeAtOnceSlowFaultsStillSpreadThemUntilPacedAgain)
{
    // At 1200 baud a paced reply of 53 bytes would take half a second.
    Simulator& sim = start({.baud = 1200, .paced = false});
    SimLine line(link_, B1200);
    const double ch = Simulator::charMicros(1200, 1, SimParity::None);
    double all = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(line.transact(request(1, 4, 0, 24), 53, 500ms), readReply(sim, 4, 0, 24));
        all = std::min(all, double(line.lastByteAt - line.sentAt));
    }
    // Ten characters at 1200 baud are about 83 ms, far below the 450 ms that turnaround and 53
    // paced characters would take.
    EXPECT_LT(all, 10.0 * ch);
    sim.addFault({.kind = SimFaultKind::Slow, .count = 1, .value = 20'000});
    ASSERT_EQ(line.transact(request(1, 3, 0, 1), 7, 1000ms).size(), 7u);
    // Seven bytes have six gaps of at least 20 ms, so 120 ms must pass even with pacing off.
    EXPECT_GE(line.lastByteAt - line.sentAt, 6u * 20'000u);
    // Paced again: turnaround and seven characters.
    sim.setPaced(true);
    ASSERT_EQ(line.transact(request(1, 3, 0, 1), 7, 500ms).size(), 7u);
    // Eight characters of 8333 microseconds are about 66.7 ms, which an unpaced reply would
    // undercut.
    EXPECT_GE(double(line.lastByteAt - line.sentAt), 8.0 * ch - 100);
}

TEST_F(SimulatorTest, AShortBurstBeforeAGapIsDropped)
{
    Simulator& sim = start();
    SimLine line(link_);
    const Bytes full = request(1, 3, 0, 1);
    // Four bytes cannot complete a request of eight. The pause has to end them as a frame of their
    // own, or the full request would be parsed from the wrong byte.
    line.send(Bytes(full.begin(), full.begin() + 4));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(line.transact(full, 7, 300ms).size(), 7u);
    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].outcome, SimOutcome::Fragment);
    EXPECT_EQ(log[0].bytes.size(), 4u);
    EXPECT_EQ(log[1].bytes, full);
}

TEST_F(SimulatorTest, LogHoldsEachRequestWithItsTime)
{
    Simulator& sim = start();
    SimLine line(link_);
    const std::uint64_t before = monoMicros();
    const Bytes read = request(1, 3, 0, 2);
    const Bytes write = request(1, 6, 0, 300);
    // Built before the write is sent, since it reads the simulator's registers and the write
    // changes register 0.
    const Bytes readAnswer = readReply(sim, 3, 0, 2);
    line.transact(read, 9, 300ms);
    line.transact(write, 8, 300ms);
    ASSERT_TRUE(sim.waitForRequests(2, 500ms));
    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes, read);
    EXPECT_EQ(log[0].reply, readAnswer);
    EXPECT_EQ(log[1].bytes, write);
    EXPECT_EQ(log[1].reply, write);
    // The log's times are compared with monoMicros(), so the simulator must stamp its requests on
    // the same clock.
    EXPECT_GE(log[0].micros, before);
    EXPECT_GT(log[1].micros, log[0].micros);
    EXPECT_LE(log[1].micros, monoMicros());
    sim.clearRequests();
    EXPECT_TRUE(sim.requests().empty());
}

TEST_F(SimulatorTest, OwnSerialRegistersChangeTheLineAfterTheEcho)
{
    Simulator& sim = start();
    SimLine line(link_);
    const Bytes setId = request(1, 6, 123, 9);
    EXPECT_EQ(line.transact(setId, 8, 300ms), setId); // echoed at the old address
    // From here on slave 1 is a stranger to the simulator and gets silence, while 9 is answered
    // and reads its own id back.
    EXPECT_TRUE(line.transact(request(1, 3, 0, 1), 7, 100ms).empty());
    EXPECT_EQ(line.transact(request(9, 3, 123, 1), 7, 300ms), withCrc({9, 3, 2, 0, 9}));

    // Setting the register from inside the process changes the line just as a serial write does:
    // the client, still at 9600, is ignored until setLine() follows.
    sim.setHolding(124, 4); // 19200 baud
    EXPECT_TRUE(line.transact(request(9, 3, 0, 1), 7, 100ms).empty());
    line.setLine(B19200, false);
    EXPECT_EQ(line.transact(request(9, 3, 0, 1), 7, 300ms).size(), 7u);
}

TEST_F(SimulatorTest, SilentFaultLastsItsCount)
{
    Simulator& sim = start();
    SimLine line(link_);
    // No scope is given, so the read and the write each use up one of the two counts and the third
    // request is answered.
    sim.addFault({.kind = SimFaultKind::Silent, .count = 2});
    EXPECT_TRUE(line.transact(request(1, 3, 0, 1), 7, 100ms).empty());
    EXPECT_TRUE(line.transact(request(1, 6, 0, 123), 8, 100ms).empty());
    EXPECT_EQ(line.transact(request(1, 3, 0, 1), 7, 300ms).size(), 7u);
    EXPECT_EQ(sim.holding(0), 250); // the swallowed write never arrived
    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].outcome, SimOutcome::Silenced);
    EXPECT_EQ(log[1].outcome, SimOutcome::Silenced);
}

TEST_F(SimulatorTest, CrcFaultInvertsTheCrcUntilCleared)
{
    Simulator& sim = start();
    SimLine line(link_);
    const Bytes good = readReply(sim, 3, 0, 3);
    Bytes bad = good;
    // The CRC is the last two bytes. XOR with 0xFF inverts each of their bits and leaves the
    // payload right, so the checksum alone gives the reply away.
    bad[bad.size() - 2] ^= 0xFF;
    bad[bad.size() - 1] ^= 0xFF;
    // Without a count the fault does not wear off: both reads get it, and it takes clearFaults()
    // to end it.
    sim.addFault({.kind = SimFaultKind::BadCrc});
    EXPECT_EQ(line.transact(request(1, 3, 0, 3), 11, 300ms), bad);
    EXPECT_EQ(line.transact(request(1, 3, 0, 3), 11, 300ms), bad);
    sim.clearFaults();
    EXPECT_EQ(line.transact(request(1, 3, 0, 3), 11, 300ms), good);
}

TEST_F(SimulatorTest, ExceptionFaultKeepsToItsScope)
{
    Simulator& sim = start();
    SimLine line(link_);
    // The scope covers functions 3 and 4 only as reads, so the write that follows passes the
    // standing fault and is carried out.
    sim.addFault({.kind = SimFaultKind::Exception, .scope = SimFaultScope::Reads, .value = 4});
    EXPECT_EQ(line.transact(request(1, 4, 0, 24), 53, 200ms), exceptionFrame(1, 4, 4));
    const Bytes write = request(1, 6, 0, 111);
    EXPECT_EQ(line.transact(write, 8, 300ms), write);
    EXPECT_EQ(sim.holding(0), 111);

    sim.clearFaults();
    // A single refusal: the first write gets code 3 and leaves 111 in the register, and the repeat
    // finds the count used up.
    sim.addFault({.kind = SimFaultKind::Exception, .count = 1, .scope = SimFaultScope::Writes, .value = 3});
    EXPECT_EQ(line.transact(request(1, 6, 0, 222), 8, 200ms), exceptionFrame(1, 6, 3));
    EXPECT_EQ(sim.holding(0), 111); // refused: not carried out
    EXPECT_EQ(line.transact(request(1, 6, 0, 222), 8, 300ms), request(1, 6, 0, 222));
}

TEST_F(SimulatorTest, TruncateFaultStopsTheReply)
{
    Simulator& sim = start();
    SimLine line(link_);
    // The value is the number of bytes let through. Three leave slave, function and byte count,
    // and receive() then runs to its timeout waiting for the other 50.
    sim.addFault({.kind = SimFaultKind::Truncate, .count = 1, .value = 3});
    const Bytes full = readReply(sim, 4, 0, 24);
    EXPECT_EQ(line.transact(request(1, 4, 0, 24), 53, 200ms), Bytes(full.begin(), full.begin() + 3));
    EXPECT_EQ(line.transact(request(1, 4, 0, 24), 53, 300ms).size(), 53u);
}

TEST_F(SimulatorTest, SlowFaultSpreadsTheBytes)
{
    Simulator& sim = start();
    SimLine line(link_);
    sim.addFault({.kind = SimFaultKind::Slow, .count = 1, .value = 20'000});
    // Seven bytes: six gaps of a character and 20 ms after the turnaround.
    ASSERT_EQ(line.transact(request(1, 3, 0, 1), 7, 1000ms).size(), 7u);
    // The six added delays make 120 ms and the eight characters, taken as 1 ms each instead of
    // 1041.67 microseconds, another 8 ms.
    EXPECT_GE(line.lastByteAt - line.sentAt, 6u * 20'000u + 8u * 1'000u);
    ASSERT_EQ(line.transact(request(1, 3, 0, 1), 7, 300ms).size(), 7u);
    // Under 120 ms is out of reach for a slowed reply, so this proves that the fault ended with
    // its count.
    EXPECT_LT(line.lastByteAt - line.sentAt, 6u * 20'000u);
    (void)sim;
}

TEST_F(SimulatorTest, CloseFaultDropsTheLineAndANewPtyTakesTheLink)
{
    Simulator& sim = start();
    SimLine line(link_);
    sim.addFault({.kind = SimFaultKind::CloseLine, .count = 1});
    line.send(request(1, 3, 0, 1));
    EXPECT_TRUE(line.hungUp(500ms));
    // Seeing the hang-up does not by itself show that the log entry is written, so that is awaited
    // separately.
    ASSERT_TRUE(sim.waitForRequests(1, 200ms));
    EXPECT_EQ(sim.requests()[0].outcome, SimOutcome::LineClosed);
    line.close();

    // The old descriptor stays tied to the dead pty, so a client has to open the path again to
    // reach the new one.
    SimLine again(link_);
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(std::filesystem::read_symlink(link_).string(), sim.slavePath());
    EXPECT_EQ(again.transact(request(1, 3, 0, 1), 7, 300ms).size(), 7u);
}

TEST_F(SimulatorTest, CloseWithoutReopenRemovesTheLinkUntilReopened)
{
    Simulator& sim = start();
    SimLine line(link_);
    // The previous test leaves reopen at its default and gets a new pty by itself; with false, the
    // link stays away until reopenLine() is called.
    sim.addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false});
    line.send(request(1, 3, 0, 1));
    EXPECT_TRUE(line.hungUp(500ms));
    line.close();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link_)));
    EXPECT_TRUE(sim.slavePath().empty());

    std::string error;
    ASSERT_TRUE(sim.reopenLine(&error)) << error;
    SimLine again(link_);
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(again.transact(request(1, 3, 0, 1), 7, 300ms).size(), 7u);
}

TEST_F(SimulatorTest, StopLetsTheReaderTakeTheLastReply)
{
    Simulator& sim = start();
    auto line = std::make_unique<SimLine>(link_);
    Bytes got;
    line->send(request(1, 4, 0, 24));
    // Between here and join() only the reader touches line and got, so neither needs a lock.
    std::thread reader([&] {
        got = line->receive(53, 1000ms);
        line->close();
    });
    // Without this wait stop() could come before the simulator has read the request, and there
    // would be no reply to deliver.
    ASSERT_TRUE(sim.waitForRequests(1, 500ms));
    // 53 characters at 9600 baud take about 55 ms, so a stop that dropped the pty at once could
    // cut the reply short.
    sim.stop(); // the reply is still on its way
    reader.join();
    EXPECT_EQ(got.size(), 53u);
}

TEST_F(SimulatorTest, StaticValuesStayAndLiveValuesMove)
{
    Simulator& sim = start();
    SimLine line(link_);
    const Bytes before = line.transact(request(1, 4, 0, 24), 53, 300ms);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(line.transact(request(1, 4, 0, 24), 53, 300ms), before);

    sim.setLive(true);
    // Registers are unsigned 16-bit values; the cast makes one below zero, such as 65531 for -5,
    // compare correctly.
    const std::int16_t pv = std::int16_t(sim.input(0));
    std::this_thread::sleep_for(1000ms);
    EXPECT_GT(std::int16_t(sim.input(0)), pv + 5); // heating towards the set value of 250
    sim.setLive(false);
    // Read after live mode is off, so this is the value at which the movement has to stand still.
    const std::uint16_t frozen = sim.input(0);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(sim.input(0), frozen);
}

} // namespace

TEST_F(SimulatorTest, FunctionsNotServedGetIllegalFunction)
{
    Simulator& sim = start();
    SimLine line(link_);
    // Write multiple registers: 2 registers from 5, 4 data bytes; its frame length ends it.
    const Bytes writeMultiple = withCrc({1, 16, 0, 5, 0, 2, 4, 0, 10, 1, 2});
    // Kept to show that the refusal leaves the registers alone: the frame carries 10 for register
    // 5 and 0x0102 = 258 for register 6.
    const std::uint16_t before[2] = {sim.holding(5), sim.holding(6)};
    EXPECT_EQ(line.transact(writeMultiple, 5, 300ms), exceptionFrame(1, 16, 1));
    EXPECT_EQ(sim.holding(5), before[0]); // nothing written
    EXPECT_EQ(sim.holding(6), before[1]);
    // Functions of no fixed length end at the silence after them.
    for (const Bytes& b : {withCrc({1, 0x41, 0, 1}), withCrc({1, 43, 14, 1, 0}), withCrc({1, 0x90, 0})}) {
        SCOPED_TRACE(testing::Message() << "function " << int(b[1]));
        // The OR in exceptionFrame() turns 0x41 into 0xC1 but leaves 0x90 as it is, since its top
        // bit is already set.
        EXPECT_EQ(line.transact(b, 5, 500ms), exceptionFrame(1, b[1], 1));
    }
    // Serial-line functions with a length of their own: report slave id, diagnostics.
    EXPECT_EQ(line.transact(withCrc({1, 17}), 5, 300ms), exceptionFrame(1, 17, 1));
    EXPECT_EQ(line.transact(request(1, 8, 0, 0x1234), 5, 300ms), exceptionFrame(1, 8, 1));
    // A request of ours right after them is answered as before.
    EXPECT_EQ(line.transact(request(1, 3, 166, 1), 7, 300ms).size(), 7u);
    const auto log = sim.requests();
    // One write of multiple registers, three functions of no fixed length, report slave id,
    // diagnostics and the final read make seven.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0].bytes, writeMultiple);
    EXPECT_EQ(log[0].outcome, SimOutcome::Exception);
}

TEST_F(SimulatorTest, UnservedFunctionWithAWrongCrcGetsSilence)
{
    Simulator& sim = start();
    SimLine line(link_);
    Bytes b = withCrc({1, 0x41, 0, 1});
    b.back() ^= 0x01;
    EXPECT_TRUE(line.transact(b, 5, 200ms).empty());
    ASSERT_EQ(sim.requests().size(), 1u);
    // Fragment and not BadCrc, unlike the corrupted read of function 3: for a function of unknown
    // length, a matching CRC is what tells a request from stray bytes.
    EXPECT_EQ(sim.requests()[0].outcome, SimOutcome::Fragment);
}

TEST_F(SimulatorTest, RecordsTheLargestGapBetweenTwoBytesOfARequest)
{
    Simulator& sim = start();
    SimLine line(link_);
    const Bytes full = request(1, 3, 0, 1);
    line.send(full);
    ASSERT_EQ(line.receive(7, 300ms).size(), 7u);
    const std::uint64_t whole = sim.largestByteGap();
    EXPECT_LT(whole, 5'000u); // one write: the bytes came together

    // Split with a pause the request still survives (below the frame gap).
    line.send(Bytes(full.begin(), full.begin() + 3));
    // Much shorter than the 100 ms that cut off a fragment in the earlier test, so both parts must
    // join into one request and the log must hold two entries, not three.
    std::this_thread::sleep_for(15ms);
    line.send(Bytes(full.begin() + 3, full.end()));
    ASSERT_EQ(line.receive(7, 300ms).size(), 7u);
    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 2u);
    // Taken when the simulator reads each part: a late wake for the first shortens it.
    EXPECT_GE(log[1].byteGapMicros, 4'000u);
    // Twice the pause, which leaves room for a late wake before the second part is read.
    EXPECT_LT(log[1].byteGapMicros, 30'000u);
    EXPECT_EQ(sim.largestByteGap(), log[1].byteGapMicros);

    // The largest gap is kept across requests, so without clearing it the split request's gap
    // would still stand after the unbroken one below.
    sim.clearByteGap();
    EXPECT_EQ(sim.largestByteGap(), 0u);
    EXPECT_EQ(line.transact(full, 7, 300ms).size(), 7u);
    EXPECT_LT(sim.largestByteGap(), 4'000u);
}
