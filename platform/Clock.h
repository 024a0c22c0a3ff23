#pragma once
// Monotonic microsecond clock and the precise wait the link is paced by.
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since an arbitrary fixed origin; never goes back.
    virtual std::uint64_t nowMicros() = 0;
    // Returns once nowMicros() >= deadline.
    virtual void waitUntil(std::uint64_t deadlineMicros) = 0;

    void waitMicros(std::uint32_t micros) { waitUntil(nowMicros() + micros); }
};

// CLOCK_MONOTONIC. The wait sleeps until shortly before the deadline and
// spins only the last stretch, so the deadline is met to a few microseconds
// without burning a core on long waits.
class MonotonicClock final : public Clock {
public:
    std::uint64_t nowMicros() override;
    void waitUntil(std::uint64_t deadlineMicros) override;

    // How long before the deadline the sleep hands over to the spin.
    static constexpr std::uint64_t SpinMicros = 150;

    static MonotonicClock& instance();
};
