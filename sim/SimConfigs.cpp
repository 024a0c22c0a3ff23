/*
 * Keeps a table of named register and module set-ups and applies one of them to a simulator.
 * Applying looks the name up, puts changed module codes into input register 3 and then writes the
 * holding registers through the simulator's own setters. Each setter locks by itself, so a running
 * line can answer a request between two of these writes.
 */
#include "sim/SimConfigs.h"

#include <algorithm>

namespace {

// Output registers: OUT and CON of output 1 (91, 92) and output 3 (113, 114).
constexpr int Out1 = 91, Con1 = 92, Out3 = 113, Con3 = 114;
constexpr int Heat = 0, Cool = 1, Logic = 2;

} // namespace

// The table is built at the first call and lives until the program ends, so callers may keep
// references and iterators into it.
const std::vector<SimConfig>& simConfigs()
{
    // clang-format off
    static const std::vector<SimConfig> configs = {
        {.name = "pid-heat",
         .description = "output 1 PID heating, output 3 a logic output (PID page: heating rows)",
         .holding = {{Out1, Heat}, {Con1, 1}, {Out3, Logic}, {Con3, 0}}},
        {.name = "pid-heat-cool",
         .description = "output 1 PID heating, output 3 PID cooling (PID page: all 22 rows)",
         .holding = {{Out1, Heat}, {Con1, 1}, {Out3, Cool}, {Con3, 1}}},
        {.name = "pid-cool",
         .description = "output 1 PID cooling, output 3 a logic output (PID page: cooling rows)",
         .holding = {{Out1, Cool}, {Con1, 1}, {Out3, Logic}, {Con3, 0}}},
        {.name = "pid-none",
         .description = "output 1 on/off heating, output 3 a logic output (PID page: O-DB and SBOU)",
         .holding = {{Out1, Heat}, {Con1, 0}, {Out3, Logic}, {Con3, 0}}},
        {.name = "ar-auto",
         .description = "automatic anti-reset windup (AR 65535)",
         .holding = {{84, 65535}}},
        {.name = "ar-value",
         .description = "anti-reset windup 100",
         .holding = {{84, 100}}},
        {.name = "valve",
         .description = "motorized valve control on, switching output in IO1 (general page: valve rows)",
         .holding = {{166, 1}},
         .io1 = 0},
        {.name = "no-valve",
         .description = "motorized valve control off",
         .holding = {{166, 0}}},
        {.name = "second-sensor",
         .description = "analog input module in IO2 (general page: second-sensor rows)",
         .holding = {{164, 0}, {165, 1000}},
         .io2 = 10},
        {.name = "no-second-sensor",
         .description = "no module in IO2",
         .holding = {{164, 0}},
         .io2 = 14},
    };
    // clang-format on
    return configs;
}

bool applySimConfig(Simulator& sim, const std::string& name)
{
    const auto& configs = simConfigs();
    const auto it = std::find_if(configs.begin(), configs.end(), [&](const SimConfig& c) { return name == c.name; });
    // An unknown name returns before anything has been written.
    if (it == configs.end())
        return false;
    if (it->io1 >= 0 || it->io2 >= 0) {
        // One register holds both codes, IO1 in the high byte and IO2 in the low byte. A slot left
        // at -1 keeps its present code: with 0x050E in the register, io1 = 0 gives 0x000E.
        const std::uint16_t codes = sim.input(3);
        const int io1 = it->io1 >= 0 ? it->io1 : codes >> 8;
        const int io2 = it->io2 >= 0 ? it->io2 : codes & 0xFF;
        sim.setInput(3, std::uint16_t((io1 & 0xFF) << 8 | (io2 & 0xFF)));
    }
    // The holding writes also re-derive what follows the modules (their decimals).
    for (const auto& [reg, value] : it->holding)
        sim.setHolding(reg, std::uint16_t(value));
    return true;
}

std::string simConfigHelp()
{
    std::string out;
    for (const SimConfig& c : simConfigs()) {
        std::string name = c.name;
        // The max keeps resize() from cutting a name longer than the column; "pid-heat" gets ten
        // spaces.
        name.resize(std::max<std::size_t>(name.size(), 18), ' ');
        out += "      " + name + c.description + "\n";
    }
    return out;
}
