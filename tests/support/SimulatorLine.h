#pragma once
// The simulated controller behind the scripted port: a controller of the
// program runs its real master against the simulator's own request handling,
// in process, on the fake clock and with the sends run inline; no pty, no
// serving thread. A missing reply times out in fake time.
#include "rules/Controller.h"
#include "sim/Simulator.h"
#include "tests/unit/FakeLink.h"

#include <cstdint>
#include <set>
#include <vector>

struct SimulatorLine {
    // The simulator is not started: it answers through exchange().
    explicit SimulatorLine(Simulator& sim) : sim(sim)
    {
        port.device = [this](const std::vector<std::uint8_t>& request) { return answer(request); };
    }
    SimulatorLine(const SimulatorLine&) = delete;
    SimulatorLine& operator=(const SimulatorLine&) = delete;

    // The parts to build a Controller on.
    ControllerParts parts() { return {.port = port, .clock = clock, .threads = threads}; }

    Simulator& sim;
    FakeClock clock;
    ScriptedPort port{clock};
    InlineThreads threads;
    // Reads of these input registers (as first address) are lost on the way:
    // the simulator never hears them.
    std::set<int> silentInputs;

    Reply answer(const std::vector<std::uint8_t>& request)
    {
        if (request[1] == 4 && silentInputs.contains(request[2] << 8 | request[3]))
            return {};
        PortState state;
        port.getState(state);
        const SimMasterLine master{.baud = int(state.baudRate), .stopBits = state.stopBits == 2 ? 2 : 1};
        const SimExchange e = sim.exchange(request, master, clock.nowMicros());
        // As the pty would deliver it: a character's turnaround, then each
        // byte as its stop bit ends.
        Reply r;
        r.bytes = e.reply;
        for (std::size_t k = 0; k < e.reply.size(); ++k)
            r.arrival.push_back(std::uint64_t(e.charMicros + double(k + 1) * e.charMicros + double(k) * e.extraMicros));
        return r;
    }
};
