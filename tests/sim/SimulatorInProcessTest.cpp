// The simulator in process: exchange() answers each request as the same
// simulator on its pty does, logs it alike, and tells what the pty would
// only show by its timing.
#include "SimFolderTest.h"
#include "SimLine.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// One request of a script: the master's line, a fault added before it.
struct Step {
    const char* name;
    Bytes request;
    SimMasterLine line{};
    std::optional<SimFault> fault{};
};

// Flips the lowest bit of the last byte, which in a request() is the high byte of the CRC, so the
// six bytes before the CRC stay as they were. `bytes` must not be empty.
Bytes withBadCrc(Bytes bytes)
{
    bytes.back() ^= 0x01;
    return bytes;
}

// Every baud rate other than 19200 and 4800 gives B9600, so a step at a further rate needs its own
// case here; otherwise the pty would run at 9600 while exchange() is told the other rate.
speed_t speedOf(int baud)
{
    return baud == 19200 ? B19200 : baud == 4800 ? B4800 : B9600;
}

class SimulatorInProcess : public SimFolderTest {};

// The steps build on each other, so their order matters: the write of 9 to register 123 moves the
// later requests to slave 9, and the write of 4 to register 124 moves the last one to 19200 baud.
// The read-only fault added before a write must survive that write and strike the read after it,
// which adds no fault of its own.
TEST_F(SimulatorInProcess, AnswersAndLogsEveryRequestAsOnThePty)
{
    // clang-format off
    const std::vector<Step> script = {
        {.name = "holding read",         .request = request(1, 3, 0, 3)},
        {.name = "status read",          .request = request(1, 4, 0, 24)},
        {.name = "write",                .request = request(1, 6, 0, 111)},
        {.name = "read of the write",    .request = request(1, 3, 0, 1)},
        {.name = "count 0",              .request = request(1, 3, 0, 0)},
        {.name = "past the map",         .request = request(1, 3, 499, 2)},
        {.name = "function 5",           .request = request(1, 5, 0, 0xFF00)},
        {.name = "other slave",          .request = request(2, 3, 0, 1)},
        {.name = "bad CRC",              .request = withBadCrc(request(1, 3, 0, 1))},
        {.name = "master at 19200",      .request = request(1, 3, 0, 1), .line = {.baud = 19200}},
        {.name = "master at 4800",       .request = request(1, 3, 0, 1), .line = {.baud = 4800}},
        {.name = "master two stop bits", .request = request(1, 3, 0, 1), .line = {.stopBits = 2}},
        {.name = "silent fault",         .request = request(1, 6, 0, 5),
         .fault = SimFault{.kind = SimFaultKind::Silent, .count = 1}},
        {.name = "CRC fault",            .request = request(1, 3, 0, 2),
         .fault = SimFault{.kind = SimFaultKind::BadCrc, .count = 1}},
        {.name = "exception fault",      .request = request(1, 4, 3, 1),
         .fault = SimFault{.kind = SimFaultKind::Exception, .count = 1, .scope = SimFaultScope::Reads, .value = 4}},
        {.name = "write past the read fault", .request = request(1, 6, 1, 7),
         .fault = SimFault{.kind = SimFaultKind::Silent, .count = 1, .scope = SimFaultScope::Reads}},
        {.name = "the read fault's read", .request = request(1, 3, 1, 1)},
        {.name = "truncate fault",       .request = request(1, 4, 0, 24),
         .fault = SimFault{.kind = SimFaultKind::Truncate, .count = 1, .value = 3}},
        {.name = "own slave id",         .request = request(1, 6, 123, 9)},
        {.name = "old slave id",         .request = request(1, 3, 0, 1)},
        {.name = "new slave id",         .request = request(9, 3, 123, 1)},
        {.name = "own baud 19200",       .request = request(9, 6, 124, 4)},
        {.name = "old baud",             .request = request(9, 3, 0, 1)},
        {.name = "new baud",             .request = request(9, 3, 0, 1), .line = {.baud = 19200}},
    };
    // clang-format on

    Simulator& onPty = start();
    SimLine line(link_);
    ASSERT_TRUE(line.isOpen());
    Simulator inProcess;
    std::vector<SimRequest> heard;
    inProcess.setRequestListener([&](const SimRequest& r) { heard.push_back(r); });

    // The in-process clock in microseconds, moved by hand 10 ms a step; the log check below works
    // out the same times again.
    std::uint64_t at = 5'000'000;
    for (const Step& step : script) {
        SCOPED_TRACE(step.name);
        if (step.fault) {
            // Both simulators get the fault before either hears the request, so a count of 1 is
            // spent on the same step in both.
            onPty.addFault(*step.fault);
            inProcess.addFault(*step.fault);
        }
        // Runs before the pty's turn because the length of this reply tells how many bytes to wait
        // for there.
        const SimExchange e = inProcess.exchange(step.request, step.line, at);
        line.setLine(speedOf(step.line.baud), step.line.stopBits == 2);
        // With no reply expected it still waits 100 ms for one byte, so an unexpected answer shows
        // up as a difference.
        const Bytes fromPty =
            line.transact(step.request, e.reply.empty() ? 1 : e.reply.size(), e.reply.empty() ? 100ms : 300ms);
        EXPECT_EQ(e.reply, fromPty);
        EXPECT_FALSE(e.lineClosed);
        at += 10'000;
    }
    EXPECT_TRUE(line.receive(1, 100ms).empty()) << "nothing more on the pty";

    // The pty's simulator logs on its own thread and may lag behind the replies.
    ASSERT_TRUE(onPty.waitForRequests(script.size(), 500ms));
    const std::vector<SimRequest> ptyLog = onPty.requests();
    const std::vector<SimRequest> log = inProcess.requests();
    // Fatal checks, since the loop below indexes both logs by step.
    ASSERT_EQ(log.size(), script.size());
    ASSERT_EQ(ptyLog.size(), script.size());
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE(script[i].name);
        EXPECT_EQ(log[i].bytes, script[i].request);
        EXPECT_EQ(log[i].outcome, ptyLog[i].outcome);
        EXPECT_EQ(log[i].reply, ptyLog[i].reply);
        // Step 23, the last, is logged at 5,230,000. The pty's times are not compared, as they
        // don't come from this clock.
        EXPECT_EQ(log[i].micros, 5'000'000u + i * 10'000u); // the master's clock
    }
    EXPECT_EQ(heard.size(), script.size());
    // Shows a write that only one of the two carried out, even where the replies agree.
    for (int a = 0; a < ControllerModel::HoldingCount; ++a)
        EXPECT_EQ(inProcess.holding(a), onPty.holding(a)) << "holding " << a;
}

TEST_F(SimulatorInProcess, TellsThePacingSlowFaultsAndALineClosed)
{
    Simulator sim({.baud = 9600});
    const SimExchange paced = sim.exchange(request(1, 3, 0, 1), {}, 0);
    // Slave, function, byte count, two data bytes and two CRC bytes.
    EXPECT_EQ(paced.reply.size(), 7u);
    // Ten bits a character (start, 8 data, stop) make about 1041.67 microseconds at 9600 baud.
    EXPECT_NEAR(paced.charMicros, 10 * 1e6 / 9600, 0.01);
    EXPECT_EQ(paced.extraMicros, 0);

    // Without pacing the character time is 0, which leaves the fault's delay as the only one
    // reported.
    sim.setPaced(false);
    sim.addFault({.kind = SimFaultKind::Slow, .count = 1, .value = 2'500});
    const SimExchange slow = sim.exchange(request(1, 3, 0, 1), {}, 0);
    EXPECT_EQ(slow.reply.size(), 7u);
    EXPECT_EQ(slow.charMicros, 0);
    EXPECT_EQ(slow.extraMicros, 2'500);

    sim.addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false});
    const SimExchange closed = sim.exchange(request(1, 6, 0, 42), {}, 0);
    EXPECT_TRUE(closed.lineClosed);
    EXPECT_TRUE(closed.reply.empty());
    EXPECT_NE(sim.holding(0), 42); // not carried out
    EXPECT_EQ(sim.requests().back().outcome, SimOutcome::LineClosed);

    // Nothing of a pty was made or needed.
    EXPECT_TRUE(sim.slavePath().empty());
    // The closing fault had a count of 1 and was spent on the write, so this read is answered
    // despite `reopen = false`.
    EXPECT_EQ(sim.exchange(request(1, 3, 0, 1), {}, 0).reply.size(), 7u);
}

} // namespace
