#pragma once
// The login's decisions, without the dialog.
#include "rules/Registers.h"

#include <array>
#include <cstdint>
#include <string>

class MasterPassword;

enum class LoginLevel { Operator, Technician };

// Holding registers of the stored passwords; 0 stored means no password.
inline constexpr int OperatorPasswordRegister = Holding::OPPS;
inline constexpr int TechnicianPasswordRegister = Holding::TCPS;
inline constexpr int passwordRegister(LoginLevel level)
{
    return level == LoginLevel::Operator ? OperatorPasswordRegister : TechnicianPasswordRegister;
}

struct LoginDecision {
    enum Kind { Accepted, Refused, NotInteger };
    Kind kind = Refused;
    bool writeAccess = false;
};

// entryShown: the level has a password, so the entry field is visible. The
// entry is accepted when it equals the level's password, the master password
// (nullptr: none) or 0; 0 logs in without write access. With no entry field
// the login is accepted with write access.
LoginDecision decideLogin(bool entryShown, const std::string& entry, std::int32_t levelPassword,
                          const MasterPassword* master);

// Enabled states of the twelve Parameters items after an accepted login, in
// menu order: set, run, display, ramp/soak, input type, PID, IO1, IO2, O3,
// general, communication, password.
inline constexpr std::size_t LoginPageItems = 12;
std::array<bool, LoginPageItems> pageItemsEnabled(LoginLevel level, bool writeAccess);
