#pragma once
// The poll's status registers: how many are read, and their copy into the
// poll values and the caches.
#include "rules/ControllerState.h"
#include "rules/PollValues.h"

#include <array>
#include <cstdint>

// Count of status registers read: 24 with the CT current (versions 10..18), else 23.
inline constexpr int statusRegisterCount(int deviceVersion)
{
    return deviceVersion >= 10 && deviceVersion <= 18 ? 24 : 23;
}

// Copies input registers 0..count-1 (count 23 or 24) into the poll values and the caches.
void copyStatusRegisters(const std::array<std::uint16_t, 500>& registers, int count, PollValues& poll,
                         ControllerState& caches);

// The output-control flags from the module codes and the output
// configuration: a slot's module (none, switching, analog output) and
// output 3. A slot without a module clears only its on/off flags.
void deriveOutputControlFlags(ControllerState& caches);
