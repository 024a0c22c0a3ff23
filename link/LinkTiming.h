#pragma once
// How long the master waits for a reply and pauses after a transaction.
#include "link/LinkTables.h"

#include <array>
#include <cstdint>

struct LinkTiming {
    std::uint64_t firstByteTimeout = 2'000'000; // µs for the reply's first byte
    std::uint64_t sendGiveUp = 2'000'000;       // µs after the send start
    std::uint32_t pauseAfterSuccess = 100'000;  // µs
    std::uint32_t pauseAfterFailure = 300'000;  // µs
    // Per baud index: µs from the send start until the master listens, and µs
    // waited per awaited byte before the read that collects a reply.
    std::array<std::uint32_t, 5> replyDelay = ReplyDelay;
    std::array<std::uint32_t, 5> byteTime = ByteTime;
};
