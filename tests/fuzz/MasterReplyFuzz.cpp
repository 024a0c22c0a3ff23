// The master's reply handling: arbitrary reply bytes, in arbitrary chunks at
// arbitrary times, to reads and writes at every baud rate, on the fake clock.
//
// Input, per transaction until it ends:
//   kind    bit 0 write, bits 1-3 baud index (mod 5), bit 4 the port refuses
//           writes for a while (a refusal count word follows the reply;
//           0xFFFF: for good), bit 5 the device answers correctly at once,
//           bit 6 the port is not open
//   read:   function bit, start address, count (0..255)
//   write:  address word, value word
//   slave   the slave id
//   reply:  chunk count (mod 16); per chunk a delay word (tens of µs after
//           the previous chunk), a length (mod 64) and its bytes
#include "tests/fuzz/FuzzSupport.h"
#include "tests/unit/FakeLink.h"

#include "link/LinkTables.h"
#include "link/ModbusMaster.h"

#include <array>

namespace {

using Link = ScriptedLink;

// The longest a transaction may take by the schedule: the send (with its
// give-up when the port refuses bytes) overlapping the reply delay, the
// first byte's 2 s and its last single-byte read, then the rest and the pause.
std::uint64_t readBound(int baud, std::uint32_t rest, bool refusals)
{
    const std::uint64_t send = refusals ? LinkTiming{}.sendGiveUp + 10 : 0;
    return std::max<std::uint64_t>(send, ReplyDelay[std::size_t(baud)]) + LinkTiming{}.firstByteTimeout + 101'000 +
           std::uint64_t(ByteTime[std::size_t(baud)]) * rest + (100 + rest) * 1000 + LinkTiming{}.pauseAfterFailure;
}

std::uint64_t writeBound(int baud, bool refusals)
{
    const std::uint64_t send = refusals ? LinkTiming{}.sendGiveUp + 10 : 0;
    return std::max<std::uint64_t>(send, ReplyDelay[std::size_t(baud)]) + LinkTiming{}.firstByteTimeout + 101'000 +
           7 * (std::uint64_t(EchoByteTimeout[std::size_t(baud)]) + 101'000) + LinkTiming{}.pauseAfterFailure;
}

std::string describe(bool write, int baud, int n, std::uint64_t took, const std::vector<std::uint8_t>& reply)
{
    return std::string(write ? "write" : "read") + " baud index " + std::to_string(baud) + " n " + std::to_string(n) +
           " took " + std::to_string(took) + " us, reply " + hexBytes(reply);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    Link link;

    for (int transaction = 0; transaction < 12 && !in.empty(); ++transaction) {
        const std::uint8_t kind = in.byte();
        const bool write = kind & 1;
        const int baud = (kind >> 1 & 7) % 5;
        const bool refusals = kind & 0x10;
        const bool wellFormed = (kind & 0x20) && !refusals;
        const bool closed = kind & 0x40;

        std::uint16_t function = 3, address = 0, operand = 0;
        if (write) {
            function = 6;
            address = in.word();
            operand = in.word();
        } else {
            function = in.flag() ? 4 : 3;
            address = in.byte();
            operand = in.byte();
        }
        const std::uint8_t slave = in.byte();
        link.master.setTiming(baud);
        link.master.setSlaveId(slave);
        const std::vector<std::uint8_t> frame =
            withCrc({slave, std::uint8_t(function), std::uint8_t(address >> 8), std::uint8_t(address & 0xFF),
                     std::uint8_t(operand >> 8), std::uint8_t(operand & 0xFF)});
        const int n = write ? 0 : operand;

        Reply reply;
        if (wellFormed) {
            std::vector<std::uint8_t> body;
            if (write) {
                body.assign(frame.begin(), frame.end());
            } else {
                body = {slave, std::uint8_t(function), std::uint8_t(2 * n)};
                for (int i = 0; i < 2 * n; ++i)
                    body.push_back(in.byte());
                body = withCrc(body);
            }
            reply = pacedReply(body, 1000, 0);
        } else {
            const int chunks = in.byte() % 16;
            std::uint64_t at = 0;
            for (int c = 0; c < chunks; ++c) {
                at += std::uint64_t(in.word()) * 10;
                const int length = in.byte() % 64;
                for (const std::uint8_t b : in.bytes(std::size_t(length))) {
                    reply.bytes.push_back(b);
                    reply.arrival.push_back(at);
                }
            }
        }
        link.port.device = [&reply](const std::vector<std::uint8_t>&) { return reply; };
        // A count of refusals; the largest means a port that refuses for good.
        const std::uint16_t refused = refusals ? in.word() : 0;
        link.port.failWrites = refused;
        link.port.writesAlwaysFail = refused == 0xFFFF;
        link.port.requests.clear();
        if (closed)
            link.port.close();
        else if (!link.port.isOpen())
            link.port.open("COM1");
        const std::size_t writtenBefore = link.port.written.size();

        const std::array<std::uint16_t, 500> before = link.master.RegisterValues();
        const std::uint64_t start = link.clock.now;
        std::int32_t result = NoValue;
        if (write)
            link.master.WriteRegister(address, operand);
        else
            result = link.master.ReadRegisters(function, 0, address, 0, operand);
        const std::uint64_t took = link.clock.now - start;
        const std::array<std::uint16_t, 500>& after = link.master.RegisterValues();
        const auto what = [&] { return describe(write, baud, n, took, reply.bytes); };

        // On a port that is not open a transaction ends at once as no reply.
        if (closed) {
            FUZZ_CHECK(took == 0 && link.port.written.size() == writtenBefore && after == before && result == NoValue &&
                           link.status.line == "Timeout Error" && !link.status.busy,
                       what() + " on a closed port");
            continue;
        }
        // The request went out as built, byte for byte, unless the port refused it.
        if (!link.port.requests.empty())
            FUZZ_CHECK(link.port.requests.front() == frame, what() + " sent " + hexBytes(link.port.requests.front()));
        else
            FUZZ_CHECK(refusals, what() + ": nothing sent on a port that takes every byte");

        if (write) {
            FUZZ_CHECK(took <= writeBound(baud, refusals), what());
            FUZZ_CHECK(after == before, what() + ": a write changed the register values");
            FUZZ_CHECK(!link.status.busy, what() + ": the busy cursor stayed");
            if (wellFormed)
                FUZZ_CHECK(link.status.line.empty() && !link.master.EchoTimedOut, what() + ": a right echo failed");
            continue;
        }

        const std::uint32_t rest = 2 * std::uint32_t(n) + 4;
        FUZZ_CHECK(took <= readBound(baud, rest, refusals), what());
        FUZZ_CHECK(result == 1 || result == NoValue, what() + " result " + std::to_string(result));
        if (result != 1) {
            FUZZ_CHECK(after == before, what() + ": a failed read changed a register value");
            FUZZ_CHECK(!wellFormed, what() + ": a right reply in time was not taken");
            continue;
        }
        // A successful read: the whole reply came, its CRC was right, the values are its words.
        const std::size_t length = rest + 1;
        FUZZ_CHECK(reply.bytes.size() >= length, what() + ": success on a short reply");
        const std::uint16_t crc = modbusCrc(reply.bytes.data(), length - 2);
        FUZZ_CHECK(reply.bytes[length - 2] == (crc & 0xFF) && reply.bytes[length - 1] == (crc >> 8),
                   what() + ": success with a wrong CRC");
        for (int i = 0; i < 500; ++i) {
            const std::uint16_t expected =
                i < n ? std::uint16_t(reply.bytes[std::size_t(3 + 2 * i)] << 8 | reply.bytes[std::size_t(4 + 2 * i)])
                      : before[std::size_t(i)];
            FUZZ_CHECK(after[std::size_t(i)] == expected, what() + ": value " + std::to_string(i));
        }
        FUZZ_CHECK(link.status.line.empty() && link.status.port.empty(), what() + ": a failure text after success");
        // It kept the schedule: the reply delay, the byte waits and the pause.
        FUZZ_CHECK(took >= ReplyDelay[std::size_t(baud)] + std::uint64_t(ByteTime[std::size_t(baud)]) * rest +
                               LinkTiming{}.pauseAfterSuccess,
                   what() + ": faster than the schedule");
    }
    return 0;
}
