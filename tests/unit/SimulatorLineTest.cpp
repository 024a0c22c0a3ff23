// The program's controller on the simulator in process: its master's
// time-outs run on the fake clock and end as they do on a real line.
#include "tests/support/SimulatorLine.h"
#include "rules/Controller.h"
#include "rules/Registers.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

// A Controller talks to an in-process Simulator through a SimulatorLine, and the tests compare
// what the master read, its status text, the request the simulator logged and the time spent. The
// line is built on the simulator and the controller on the line's parts; link settings go in
// before the port is opened, and a fault is added just before the read. A case names only what
// differs from a working link with slave 1.
struct LineCase {
    const char* name;
    int baudIndex = 3; // the controller's link: 9600 baud
    int stopBitsIndex = 0;
    int slaveId = 1;
    std::optional<SimFault> fault{};
    bool read = false;
    const char* lineText = "";
    // What the simulator logged, not what the master made of it: with a bad CRC it did answer, so
    // that case keeps Answered although the read fails.
    SimOutcome outcome = SimOutcome::Answered;
};

TEST(SimulatorLine, TheMastersOutcomesAndTimeOutsOnTheFakeClock)
{
    // clang-format off
    const LineCase cases[] = {
        {.name = "answered", .read = true},
        {.name = "paced reply", .read = true},
        {.name = "no reply", .fault = SimFault{.kind = SimFaultKind::Silent, .count = 1},
         .lineText = "Timeout Error", .outcome = SimOutcome::Silenced},
        {.name = "bad CRC", .fault = SimFault{.kind = SimFaultKind::BadCrc, .count = 1},
         .lineText = "CRC Error"},
        {.name = "other baud", .baudIndex = 4, .lineText = "Timeout Error", .outcome = SimOutcome::LineMismatch},
        {.name = "two stop bits", .stopBitsIndex = 1, .lineText = "Timeout Error",
         .outcome = SimOutcome::LineMismatch},
        {.name = "other slave", .slaveId = 2, .lineText = "Timeout Error", .outcome = SimOutcome::OtherSlave},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pacing hangs on the case's name, so renaming that row would turn it off without a
        // failure.
        Simulator sim({.paced = std::string_view(c.name) == "paced reply"});
        sim.setHolding(Holding::PSEt, 321);
        SimulatorLine line(sim);
        Controller controller(line.parts());
        RecordingStatus status;
        controller.setStatus(&status);
        // Starting from the controller's own settings leaves the fields not named by a case as
        // they are.
        LinkSettings link = controller.linkSettings();
        link.SlaveId = std::int16_t(c.slaveId);
        link.BaudIndex = std::int16_t(c.baudIndex);
        link.StopBitsIndex = std::int16_t(c.stopBitsIndex);
        controller.setLinkSettings(link);
        ASSERT_TRUE(controller.OpenComPort());
        if (c.fault)
            sim.addFault(*c.fault);

        const auto realStart = std::chrono::steady_clock::now();
        // Both clocks are read around the same call, so the two spans can be compared.
        const std::uint64_t fakeStart = line.clock.nowMicros();
        const bool read = controller.readHolding(Holding::PSEt) == 1;
        const std::uint64_t fakeSpent = line.clock.nowMicros() - fakeStart;
        const auto realSpent = std::chrono::steady_clock::now() - realStart;

        EXPECT_EQ(read, c.read);
        if (read) {
            EXPECT_EQ(controller.value(0), 321);
        }
        EXPECT_EQ(status.line, c.lineText);
        // One request and no more means that a failed read is not retried; the ASSERT also guards
        // the index below.
        ASSERT_EQ(sim.requests().size(), 1u);
        EXPECT_EQ(sim.requests()[0].outcome, c.outcome);
        // A reply missing waits the master's whole time-out, in fake time only.
        if (std::string_view(c.lineText) == "Timeout Error")
            EXPECT_GE(fakeSpent, controller.master().Timing.firstByteTimeout);
        else
            EXPECT_LT(fakeSpent, controller.master().Timing.firstByteTimeout);
        // A time-out slept in real time would push a case towards this bound.
        EXPECT_LT(realSpent, std::chrono::milliseconds(200));
    }
}

TEST(SimulatorLine, AWriteReachesTheSimulatorAndIsEchoed)
{
    Simulator sim;
    SimulatorLine line(sim);
    Controller controller(line.parts());
    RecordingStatus status;
    controller.setStatus(&status);
    LinkSettings link = controller.linkSettings();
    link.SlaveId = 1;
    controller.setLinkSettings(link);
    ASSERT_TRUE(controller.OpenComPort());
    controller.WriteRegister(Holding::PSEt, -5);
    // The register's 16 bits are taken as signed: -5 travels as 0xFFFB, which is 65531 when
    // unsigned and would not equal -5.
    EXPECT_EQ(std::int16_t(sim.holding(Holding::PSEt)), -5);
    ASSERT_EQ(sim.requests().size(), 1u);
    EXPECT_EQ(sim.requests()[0].outcome, SimOutcome::Answered);
    EXPECT_EQ(sim.requests()[0].reply, sim.requests()[0].bytes); // the echo
    EXPECT_EQ(status.line, "");
}

} // namespace
