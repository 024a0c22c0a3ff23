#pragma once
// Page tests whose simulator can fail chosen requests: the n-th ones from now,
// or the one after a given read.
#include "PageFixture.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>

class PageFaultTest : public PageTest {
protected:
    // As startLinked, with the simulator watching for the chosen requests.
    void startFailable(SimOptions options)
    {
        startLinked(options, [this](const SimRequest& r) {
            const int next = ++seen + 1;
            if (next < 64 && (failing.load() >> next & 1))
                sim->addFault(exceptionOnce(SimFaultScope::Reads));
            int key = r.bytes.size() >= 4 ? (r.bytes[1] << 16 | r.bytes[2] << 8 | r.bytes[3]) : -2;
            if (armed.compare_exchange_strong(key, -1))
                sim->addFault(exceptionOnce(SimFaultScope::All));
        });
    }
    // The n-th requests from now (1-based, below 64) get an exception reply
    // to their reads; faults still armed are dropped.
    void failRequests(std::initializer_list<int> numbers)
    {
        std::uint64_t mask = 0;
        for (const int n : numbers) {
            EXPECT_TRUE(n >= 1 && n < 64) << n;
            mask |= std::uint64_t(1) << n;
        }
        seen = 0;
        failing = mask;
        sim->clearFaults();
        if (mask & 2)
            sim->addFault(exceptionOnce(SimFaultScope::Reads));
    }
    void failRequest(int n) { failRequests({n}); }
    // The request after the next one with this function at this register
    // gets an exception reply (once).
    void failRequestAfter(int function, int reg) { armed = function << 16 | reg; }

    // The place (1-based) among all requests of the first one that reads `address` with `function`.
    int requestIndex(int function, int address) const
    {
        const auto all = sim->requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].bytes.size() >= 4 && all[i].bytes[1] == function &&
                (all[i].bytes[2] << 8 | all[i].bytes[3]) == address)
                return int(i) + 1;
        return -1;
    }

private:
    static SimFault exceptionOnce(SimFaultScope scope)
    {
        return {.kind = SimFaultKind::Exception, .count = 1, .scope = scope, .value = 2};
    }
    std::atomic<int> seen{0};
    std::atomic<std::uint64_t> failing{0};
    std::atomic<int> armed{-1};
};
