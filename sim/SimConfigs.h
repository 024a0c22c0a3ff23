#pragma once
// Named controller configurations: output roles, automatic anti-reset windup,
// valve control and fitted modules, each giving one layout or gate of the
// PID and general pages.
#include "sim/Simulator.h"

#include <string>
#include <utility>
#include <vector>

struct SimConfig {
    const char* name;
    const char* description;
    std::vector<std::pair<int, int>> holding; // register, value; written as from the line
    int io1 = -1;                             // module code of a slot set by the configuration; -1 keeps it
    int io2 = -1;
};

const std::vector<SimConfig>& simConfigs();
// Applies the named configuration; false for an unknown name.
bool applySimConfig(Simulator& sim, const std::string& name);
// "  NAME  DESCRIPTION" lines for the help texts.
std::string simConfigHelp();
