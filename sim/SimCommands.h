#pragma once
// The line-by-line command language of zulsim and the format of its request log.
#include "sim/Simulator.h"

#include <cstdint>
#include <string>

struct SimCommandResult {
    std::string output; // lines to print, each ending in '\n'
    bool quit = false;
};

// Runs one command line against the simulator. Blank lines and lines
// starting with '#' do nothing.
SimCommandResult runSimCommand(Simulator& sim, const std::string& line);

// The command summary that `help` and `zulsim --help` print.
std::string simCommandHelp();

// One log line: "req SECONDS REQUEST-BYTES OUTCOME [REPLY-BYTES]", times in
// seconds since originMicros, bytes in hex.
std::string formatSimRequest(const SimRequest& request, std::uint64_t originMicros);
const char* simOutcomeName(SimOutcome outcome);
