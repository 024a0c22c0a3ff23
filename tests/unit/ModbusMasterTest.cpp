/*
 * Drives the Modbus master against a scripted port, clock and sender thread, so that waits of
 * seconds cost no real time and can be checked to the microsecond. A test sets port.device, which
 * turns a request into a reply, runs one read or write, and then looks at the bytes sent, the
 * status texts, the register values and the clock. Line faults and the device's exception answers
 * go to separate status texts. The Link fixture starts at 9600 baud with slave 1; timing fields
 * can be changed on the master before a transaction.
 */
#include "link/ModbusMaster.h"
#include "FakeLink.h"

#include <gtest/gtest.h>

namespace {

// A device at slave 1 that answers reads with register address + 100.
std::vector<std::uint8_t> readAnswer(const std::vector<std::uint8_t>& req)
{
    // The request carries its start address in bytes 2 and 3, high byte first, and the count is
    // taken from byte 5. A read of 2 registers from 20 is answered with 120 and 121, so a value
    // tells which register it came from.
    const int start = req[2] * 256 + req[3];
    const int n = req[5];
    std::vector<std::uint8_t> r{req[0], req[1], std::uint8_t(2 * n)};
    for (int i = 0; i < n; ++i) {
        const int v = start + i + 100;
        r.push_back(std::uint8_t(v >> 8));
        r.push_back(std::uint8_t(v & 0xFF));
    }
    return withCrc(r);
}

// Gives each test a master that is ready to use, with its own clock and port, so that no time or
// state carries over between cases.
struct Link : ScriptedLink {
    Link()
    {
        master.setTiming(3); // 9600 baud
        master.setSlaveId(1);
    }
    // The pause that ended the last transaction: time since the last port operation.
    std::uint64_t pause() const { return clock.now - port.lastOpEnd; }
};

} // namespace

TEST(ModbusMaster, ReadFrameCarriesSlaveFunctionAddressCountAndCrc)
{
    Link link;
    link.master.setSlaveId(17);
    link.port.device = [](const auto&) { return Reply{}; };
    // The arguments after the function go into the frame in this order: start high and low, then
    // count high and low.
    link.master.ReadRegisters(4, 0, 0, 0, 24);
    const std::vector<std::uint8_t> expected = withCrc({17, 4, 0, 0, 0, 24});
    ASSERT_EQ(link.port.requests.size(), 1u);
    EXPECT_EQ(link.port.requests[0], expected);
}

TEST(ModbusMaster, WriteSendsLow16BitsOfTheValue)
{
    struct Case {
        std::int32_t value;
        std::uint8_t high, low;
    };
    // The register takes 16 bits: -1 goes out as FF FF, and 70000, which is 0x11170, loses its top
    // digit and goes out as 11 70.
    for (const Case c : {Case{-1, 0xFF, 0xFF}, Case{70000, 0x11, 0x70}, Case{300, 0x01, 0x2C}}) {
        Link link;
        // The right answer to a write is the request itself, so the device just sends it back.
        link.port.device = [](const auto& req) { return pacedReply(req); };
        link.master.WriteRegister(0x0105, c.value);
        ASSERT_EQ(link.port.requests.size(), 1u);
        EXPECT_EQ(link.port.requests[0], withCrc({1, 6, 0x01, 0x05, c.high, c.low})) << c.value;
        EXPECT_EQ(link.status.line, "");
    }
}

TEST(ModbusMaster, ReadOutcomes)
{
    enum Fault { None, Silent, BadCrc, Exception2, Exception4, FiveBytesNoException, Short };
    // "(unset)" is the mark placed in a status text before the read. Finding it afterwards means
    // the master left that text alone, while an empty string means it was cleared.
    struct Case {
        const char* name;
        Fault fault;
        const char* line;
        const char* port;
        std::uint64_t pause;
        std::int32_t result;
    };
    // clang-format off
    const Case cases[] = {
        {"reply right", None, "", "", 100'000, 1},
        {"no reply", Silent, "Timeout Error", "(unset)", 300'000, NoValue},
        {"crc wrong", BadCrc, "CRC Error", "", 300'000, NoValue},
        {"exception 2", Exception2, "", "ILLEGAL DATA ADDRESS", 0, NoValue},
        {"exception 4 shows no text", Exception4, "", "(unset)", 0, NoValue},
        {"five bytes, function below 128", FiveBytesNoException, "", "(unset)", 0, NoValue},
        {"reply too short", Short, "Timeout Error", "(unset)", 0, NoValue},
    };
    // clang-format on
    for (const Case& c : cases) {
        Link link;
        // A first good read fills the values the failure must leave alone.
        link.port.device = [](const auto& req) { return pacedReply(readAnswer(req)); };
        // Leaves 110 and 111 in the register values. The read under test asks for register 20, so
        // success shows 120 and 121 and a failure must still show the old pair.
        ASSERT_EQ(link.master.ReadRegisters(3, 0, 10, 0, 2), 1);
        link.status.port = "(unset)";
        link.status.line = "(unset)";

        link.port.device = [fault = c.fault](const std::vector<std::uint8_t>& req) {
            std::vector<std::uint8_t> r = readAnswer(req);
            switch (fault) {
            case None: break;
            case Silent: r.clear(); break;
            case BadCrc: r.back() ^= 0x01; break;
            case Exception2: r = withCrc({req[0], std::uint8_t(req[1] | 0x80), 2}); break;
            case Exception4: r = withCrc({req[0], std::uint8_t(req[1] | 0x80), 4}); break;
            // As long as an exception reply, but without the top bit in the function byte, so it
            // must not be taken for one.
            case FiveBytesNoException: r = withCrc({req[0], req[1], 2}); break;
            // Two registers make a reply of 3 + 4 + 2 = 9 bytes; this one stops after 7.
            case Short: r.resize(r.size() - 2); break;
            }
            return pacedReply(r);
        };
        const std::int32_t result = link.master.ReadRegisters(3, 0, 20, 0, 2);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(link.status.line, c.line) << c.name;
        EXPECT_EQ(link.status.port, c.port) << c.name;
        EXPECT_EQ(link.pause(), c.pause) << c.name;
        const int first = c.result == 1 ? 120 : 110;
        EXPECT_EQ(link.master.RegisterValues()[0], first) << c.name;
        EXPECT_EQ(link.master.RegisterValues()[1], first + 1) << c.name;
    }
}

TEST(ModbusMaster, ReplyIsTakenByPositionWhateverItsHeaderSays)
{
    Link link;
    link.port.device = [](const std::vector<std::uint8_t>&) {
        // Wrong slave, wrong function, wrong byte count: right length and CRC.
        return pacedReply(withCrc({9, 4, 77, 0x12, 0x34}));
    };
    // One register makes 3 + 2 + 2 = 7 bytes, which the odd reply also has, so the value is taken
    // from the fourth and fifth byte.
    EXPECT_EQ(link.master.ReadRegisters(3, 0, 0, 0, 1), 1);
    EXPECT_EQ(link.master.RegisterValues()[0], 0x1234);
}

TEST(ModbusMaster, ScheduleAt9600Baud)
{
    Link link;
    link.port.device = [](const auto& req) { return pacedReply(readAnswer(req)); };
    ASSERT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 24), 1);
    ASSERT_GE(link.port.readCalls.size(), 2u);
    // Listens 8,020 µs after the send start, then waits 1,260 µs per awaited byte.
    EXPECT_EQ(link.port.firstReadCall - link.port.purgeTime, 8020u);
    // 24 registers make 3 + 48 + 2 = 53 bytes. The first is awaited on its own, which leaves 52,
    // and at 1,260 µs each the second call comes 65,520 µs after the first.
    EXPECT_EQ(link.port.readCalls[1].second, 52u);
    EXPECT_EQ(link.port.readCalls[1].first - link.port.readCalls[0].first, 52u * 1260u);
}

TEST(ModbusMaster, ScheduleAt19200Baud)
{
    Link link;
    link.master.setTiming(4);
    link.port.device = [](const auto& req) { return pacedReply(readAnswer(req), 1000, 520); };
    ASSERT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 24), 1);
    EXPECT_EQ(link.port.firstReadCall - link.port.purgeTime, 4010u);
    // The same 52 bytes at 630 µs each.
    EXPECT_EQ(link.port.readCalls[1].first - link.port.readCalls[0].first, 32'760u);
}

TEST(ModbusMaster, DefaultScheduleIsTheLinesOwnAtEveryBaudRate)
{
    const LinkTiming timing;
    // The index is the one given to setTiming: 3 is 9600 baud and 4 is 19200. The reply delay
    // halves from one entry to the next.
    const std::array<std::uint32_t, 5> replyDelay{64160, 32080, 16040, 8020, 4010};
    const std::array<std::uint32_t, 5> byteTime{10087, 5041, 2520, 1260, 630};
    EXPECT_EQ(timing.replyDelay, replyDelay);
    EXPECT_EQ(timing.byteTime, byteTime);
}

TEST(ModbusMaster, OtherScheduleSetsTheReplyDelayAndTheByteWait)
{
    Link link;
    link.master.Timing.replyDelay[3] = 500;
    link.master.Timing.byteTime[3] = 7;
    // Called again after the change, since the fixture has already chosen entry 3 with the default
    // values; CurrentReplyDelay shows the new one in force.
    link.master.setTiming(3);
    EXPECT_EQ(link.master.CurrentReplyDelay, 500u);
    // The whole reply is there before the master listens.
    link.port.device = [](const auto& req) { return pacedReply(readAnswer(req), 100, 1); };
    ASSERT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 24), 1);
    ASSERT_GE(link.port.readCalls.size(), 2u);
    EXPECT_EQ(link.port.firstReadCall - link.port.purgeTime, 500u);
    EXPECT_EQ(link.port.readCalls[1].first - link.port.readCalls[0].first, 52u * 7u);
}

TEST(ModbusMaster, ExceptionReplyToReadIsKnownOnlyAfterTheFullByteWaitAndPortTimeout)
{
    Link link;
    link.port.device = [](const auto& req) { return pacedReply(withCrc({req[0], std::uint8_t(req[1] | 0x80), 3})); };
    const std::uint64_t start = link.clock.now;
    EXPECT_EQ(link.master.ReadRegisters(3, 0, 0, 0, 10), NoValue);
    EXPECT_EQ(link.status.port, "ILLEGAL DATA VALUE");
    // reply delay + 24 byte times + the port read's own time-out of 100 + 24 ms.
    EXPECT_EQ(link.clock.now - start, 8020u + 24u * 1260u + 124'000u);
}

TEST(ModbusMaster, NoReplyWaitsTwoSecondsForTheFirstByte)
{
    Link link;
    link.port.device = [](const auto&) { return Reply{}; };
    const std::uint64_t start = link.clock.now;
    EXPECT_EQ(link.master.ReadRegisters(4, 0, 14, 0, 1), NoValue);
    // The pause after a failure is taken off, which leaves the wait itself. It may run past two
    // seconds by no more than the reply delay and one port read of a single byte.
    const std::uint64_t spent = link.clock.now - start - 300'000;
    EXPECT_GT(spent, 2'000'000u);
    EXPECT_LT(spent, 2'000'000u + 8020u + 101'000u + 1u);
}

TEST(ModbusMaster, WriteOutcomes)
{
    enum Fault { None, Silent, Exception2, StopsAfterThree, BadCrc, Exception9, ExceptionCut };
    // echoTimedOut is true where some bytes came and the rest did not. Complete silence also gives
    // "Timeout Error", but leaves the flag false and takes the longer pause.
    struct Case {
        const char* name;
        Fault fault;
        const char* line;
        const char* port;
        std::uint64_t pause;
        bool echoTimedOut;
    };
    // clang-format off
    const Case cases[] = {
        {"echo right", None, "", "(unset)", 100'000, false},
        {"no echo", Silent, "Timeout Error", "(unset)", 300'000, false},
        {"exception 2", Exception2, "", "ILLEGAL DATA ADDRESS", 100'000, false},
        {"exception 9 shows no text", Exception9, "", "(unset)", 100'000, false},
        {"echo stops after three bytes", StopsAfterThree, "Timeout Error", "(unset)", 100'000, true},
        {"echo crc wrong", BadCrc, "CRC Error", "(unset)", 100'000, false},
        {"exception reply cut after four bytes", ExceptionCut, "Timeout Error", "(unset)", 100'000, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        Link link;
        link.port.device = [fault = c.fault](std::vector<std::uint8_t> req) {
            switch (fault) {
            case None: break;
            case Silent: req.clear(); break;
            // 0x86 is function 6 with the top bit set, the mark of an exception reply.
            case Exception2: req = withCrc({req[0], 0x86, 2}); break;
            case Exception9: req = withCrc({req[0], 0x86, 9}); break;
            case StopsAfterThree: req.resize(3); break;
            case BadCrc: req[7] ^= 0xFF; break;
            case ExceptionCut:
                req = withCrc({req[0], 0x86, 2});
                // One byte short of the five an exception reply has, so its code must not be
                // shown.
                req.resize(4);
                break;
            }
            return pacedReply(req);
        };
        link.master.WriteRegister(42, 7);
        EXPECT_EQ(link.status.line, c.line) << c.name;
        EXPECT_EQ(link.status.port, c.port) << c.name;
        EXPECT_EQ(link.pause(), c.pause) << c.name;
        EXPECT_EQ(link.master.EchoTimedOut, c.echoTimedOut) << c.name;
        EXPECT_FALSE(link.status.busy) << c.name;
        // Busy is reported twice, once going on and once going off, also when the write fails.
        EXPECT_EQ(link.status.busyCalls, 2) << c.name;
    }
}

TEST(ModbusMaster, DefaultTimingIsTwoSecondsForTheReplyAndPausesOf100And300Ms)
{
    const LinkTiming timing;
    EXPECT_EQ(timing.firstByteTimeout, 2'000'000u);
    EXPECT_EQ(timing.sendGiveUp, 2'000'000u);
    EXPECT_EQ(timing.pauseAfterSuccess, 100'000u);
    EXPECT_EQ(timing.pauseAfterFailure, 300'000u);
}

TEST(ModbusMaster, OtherTimingSetsEveryWaitAndPause)
{
    // The four values differ from one another, so a wait that used the wrong field would show. The
    // reply delays and byte times keep their defaults, which is why 8,020 µs still appears in the
    // bound below.
    const LinkTiming shortTiming{
        .firstByteTimeout = 50'000, .sendGiveUp = 40'000, .pauseAfterSuccess = 1'000, .pauseAfterFailure = 3'000};
    {
        Link link;
        // Needs no setTiming afterwards: these limits and pauses take effect straight from Timing.
        link.master.Timing = shortTiming;
        link.port.device = [](const auto& req) { return pacedReply(readAnswer(req)); };
        EXPECT_EQ(link.master.ReadRegisters(3, 0, 10, 0, 2), 1);
        EXPECT_EQ(link.pause(), 1'000u);
        link.port.device = [](const auto& req) { return pacedReply(req); };
        link.master.WriteRegister(42, 7);
        EXPECT_EQ(link.pause(), 1'000u);
    }
    {
        Link link;
        link.master.Timing = shortTiming;
        link.port.device = [](const auto&) { return Reply{}; };
        const std::uint64_t start = link.clock.now;
        EXPECT_EQ(link.master.ReadRegisters(4, 0, 14, 0, 1), NoValue);
        EXPECT_EQ(link.pause(), 3'000u);
        const std::uint64_t spent = link.clock.now - start - 3'000;
        EXPECT_GT(spent, 50'000u);
        EXPECT_LT(spent, 50'000u + 8020u + 101'000u + 1u);
        link.master.WriteRegister(1, 1);
        EXPECT_EQ(link.status.line, "Timeout Error");
        EXPECT_EQ(link.pause(), 3'000u);
    }
    {
        Link link;
        link.master.Timing = shortTiming;
        link.port.writesAlwaysFail = true;
        const std::uint64_t start = link.clock.now;
        link.master.WriteRegister(1, 1);
        EXPECT_EQ(link.status.line, "Timeout Error");
        // The send is given up after 40,000 µs, with 100 µs of leeway for the last try, and the
        // failure pause of 3,000 µs follows.
        EXPECT_LE(link.clock.now - start, 40'100u + 3'000u);
    }
}

TEST(ModbusMaster, WriteThatKeepsFailingGivesUpAfterTwoSeconds)
{
    Link link;
    link.port.writesAlwaysFail = true;
    const std::uint64_t start = link.clock.now;
    link.master.WriteRegister(1, 1);
    EXPECT_EQ(link.status.line, "Timeout Error");
    EXPECT_EQ(link.pause(), 300'000u);
    EXPECT_LE(link.clock.now - start, 2'000'100u + 300'000u);
}

TEST(ModbusMaster, ByteWritesAreRepeatedUntilTaken)
{
    Link link;
    link.port.failWrites = 5;
    link.port.device = [](const auto& req) { return pacedReply(req); };
    link.master.WriteRegister(3, 9);
    // The five refused tries leave no trace: the frame arrives once, complete and in order.
    EXPECT_EQ(link.port.written, withCrc({1, 6, 0, 3, 0, 9}));
    EXPECT_EQ(link.status.line, "");
}

TEST(ModbusMaster, RequestLeavesInOneWriteUnlessThePortTakesLess)
{
    // A takesAtMost of 0 sets no limit on the port. With a limit of 3 the eight bytes of the
    // request go out as 3, 3 and 2, the master carrying on where the port stopped.
    struct Case {
        const char* name;
        bool read;
        std::size_t takesAtMost;
        std::vector<std::size_t> writes;
    };
    // clang-format off
    const Case cases[] = {
        {"read", true, 0, {8}},
        {"write", false, 0, {8}},
        {"read, three bytes at a time", true, 3, {3, 3, 2}},
        {"write, one byte at a time", false, 1, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Link link;
        link.port.takesAtMost = c.takesAtMost;
        // Function 6 is a write and gets its echo; a read gets register values.
        link.port.device = [](const auto& req) { return pacedReply(req[1] == 6 ? req : readAnswer(req)); };
        if (c.read) {
            EXPECT_EQ(link.master.ReadRegisters(4, 0, 14, 0, 1), 1) << c.name;
            EXPECT_EQ(link.port.written, withCrc({1, 4, 0, 14, 0, 1})) << c.name;
        } else {
            link.master.WriteRegister(3, 9);
            EXPECT_EQ(link.port.written, withCrc({1, 6, 0, 3, 0, 9})) << c.name;
            // One mark for each byte of the request, set also when the port took the whole frame
            // in a single write.
            EXPECT_EQ(link.master.RequestSent, (std::array<std::uint8_t, 8>{1, 1, 1, 1, 1, 1, 1, 1})) << c.name;
        }
        EXPECT_EQ(link.port.writeSizes, c.writes) << c.name;
        EXPECT_EQ(link.status.line, "") << c.name;
    }
}

TEST(ModbusMaster, ReadWhosePortRefusesTheRequestEndsAsNoReply)
{
    Link link;
    link.port.writesAlwaysFail = true;
    EXPECT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 1), NoValue);
    EXPECT_EQ(link.status.line, "Timeout Error");
    EXPECT_EQ(link.pause(), 300'000u);
}

TEST(ModbusMaster, TransactionOnAPortThatIsNotOpenEndsAtOnceAsNoReply)
{
    for (const bool write : {false, true}) {
        Link link;
        link.port.device = [](const auto& req) { return pacedReply(readAnswer(req)); };
        // Closed after the device is set up, so the missing reply comes from the port and not from
        // a silent device.
        link.port.close();
        const std::uint64_t start = link.clock.now;
        if (write)
            link.master.WriteRegister(42, 7);
        else
            EXPECT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 1), NoValue);
        EXPECT_EQ(link.status.line, "Timeout Error") << write;
        EXPECT_EQ(link.clock.now, start) << "no wait, no pause, no retry: " << write;
        // The port is found closed before a sender thread is started.
        EXPECT_EQ(link.threads.runs, 0) << write;
        EXPECT_TRUE(link.port.written.empty()) << write;
        EXPECT_FALSE(link.status.busy) << write;
    }
}

TEST(ModbusMaster, SenderThreadFailures)
{
    {
        Link link;
        // The number is the error code of the failed thread start, and it must come out at the end
        // of the caption.
        link.threads.outcome = {ThreadOutcome::NotCreated, 11};
        link.port.device = [](const auto& req) { return pacedReply(readAnswer(req)); };
        EXPECT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 1), NoValue);
        EXPECT_EQ(link.status.caption, "thread yok 11");
        EXPECT_EQ(link.status.line, "Timeout Error");
        EXPECT_TRUE(link.port.requests.empty());
    }
    {
        Link link;
        link.threads.outcome = {ThreadOutcome::PriorityFailed, 22};
        EXPECT_EQ(link.master.ReadRegisters(4, 0, 0, 0, 1), NoValue);
        EXPECT_EQ(link.status.caption, "caption priority problem 22");
        // A thread that exists but did not get its priority must not send either, so the device
        // sees no request.
        EXPECT_TRUE(link.port.requests.empty());
    }
}

TEST(ModbusMaster, ReadOfAnyCountFitsTheReplyBuffers)
{
    // The callers ask for at most 85 registers; the count byte allows 255.
    for (const int n : {85, 120, 250, 255}) {
        Link link;
        // 255 registers make a reply of 3 + 510 + 2 = 515 bytes. Its byte count field holds 254,
        // as 510 does not fit into one byte, so the master has to go by the count it asked for.
        link.port.device = [](const auto& req) { return pacedReply(readAnswer(req), 3000, 10); };
        EXPECT_EQ(link.master.ReadRegisters(3, 0, 0, 0, std::uint16_t(n)), 1) << n;
        EXPECT_EQ(link.master.RegisterValues()[0], 100) << n;
        // The last value shows that the reply was stored to its end: for 255 registers it is 354.
        EXPECT_EQ(link.master.RegisterValues()[std::size_t(n - 1)], n - 1 + 100) << n;
    }
}
