/*
 * Tells monotonic time in microseconds and waits for a deadline on that same clock, first asleep
 * and then spinning.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace {
std::uint64_t toMicros(const timespec& ts)
{
    return std::uint64_t(ts.tv_sec) * 1'000'000u + std::uint64_t(ts.tv_nsec) / 1000u;
}
} // namespace

std::uint64_t MonotonicClock::nowMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return toMicros(ts);
}

void MonotonicClock::waitUntil(std::uint64_t deadline)
{
    // For a smaller deadline the unsigned subtraction would wrap to a huge wake time.
    if (deadline > SpinMicros) {
        const std::uint64_t wake = deadline - SpinMicros;
        if (nowMicros() < wake) {
            timespec ts{};
            ts.tv_sec = time_t(wake / 1'000'000u);
            ts.tv_nsec = long(wake % 1'000'000u) * 1000;
            // The wake time is absolute, so a sleep broken by a signal restarts with the same ts
            // and does not grow longer.
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
        }
    }
    while (nowMicros() < deadline) {}
}

MonotonicClock& MonotonicClock::instance()
{
    static MonotonicClock clock;
    return clock;
}
