#pragma once
// The simulated controller's register map behind the scripted port: a
// controller of the program runs its real master against it, in process,
// without a pty.
#include "rules/Controller.h"
#include "sim/ControllerModel.h"
#include "tests/unit/FakeLink.h"

#include <cstdint>
#include <set>
#include <vector>

struct ModelLine {
    explicit ModelLine(ControllerModel& model, std::uint8_t slave = 1) : model(model), slave(slave)
    {
        port.device = [this](const std::vector<std::uint8_t>& request) { return answer(request); };
    }

    // The parts to build a Controller on.
    ControllerParts parts() { return {.port = port, .clock = clock, .threads = threads}; }

    ControllerModel& model;
    std::uint8_t slave;
    FakeClock clock;
    ScriptedPort port{clock};
    InlineThreads threads;
    // Reads of these input registers (as first address) get no reply.
    std::set<int> silentInputs;

    Reply answer(const std::vector<std::uint8_t>& request)
    {
        if (request[0] != slave)
            return {};
        const int function = request[1];
        const int address = request[2] * 256 + request[3];
        const int word = request[4] * 256 + request[5];
        if (function == 6) {
            model.writeHolding(address, std::uint16_t(word));
            return pacedReply(request); // the echo
        }
        const int size = function == 3 ? ControllerModel::HoldingCount : ControllerModel::InputCount;
        if ((function != 3 && function != 4) || word < 1 || address + word > size)
            return {};
        if (function == 4 && silentInputs.contains(address))
            return {};
        std::vector<std::uint8_t> reply{slave, std::uint8_t(function), std::uint8_t(2 * word)};
        for (int i = 0; i < word; ++i) {
            const std::uint16_t v = function == 3 ? model.holding(address + i) : model.input(address + i);
            reply.push_back(std::uint8_t(v >> 8));
            reply.push_back(std::uint8_t(v & 0xFF));
        }
        return pacedReply(withCrc(reply));
    }
};
