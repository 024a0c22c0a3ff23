/*
 * Decides whether a login is accepted and which Parameters items it opens. It touches neither
 * widgets nor registers; the caller passes in everything the decision needs.
 */
#include "login/LoginRules.h"

#include "link/LinkSettings.h"
#include "login/MasterPassword.h"

LoginDecision decideLogin(bool entryShown, const std::string& entry, std::int32_t levelPassword,
                          const MasterPassword* master)
{
    if (!entryShown)
        return {LoginDecision::Accepted, true};
    if (entry.empty())
        return {LoginDecision::Refused, false};
    const auto value = toInteger(entry);
    if (!value)
        return {LoginDecision::NotInteger, false};
    // Stands before the password comparison, so an entry of 0 gains no write access even if
    // levelPassword is 0.
    if (*value == 0)
        return {LoginDecision::Accepted, false};
    if (*value == levelPassword || (master && master->matches(*value)))
        return {LoginDecision::Accepted, true};
    return {LoginDecision::Refused, false};
}

std::array<bool, LoginPageItems> pageItemsEnabled(LoginLevel level, bool writeAccess)
{
    std::array<bool, LoginPageItems> enabled{};
    // An operator gets items 0 to 3. A technician gets 0 to 10, and item 11 only with write
    // access.
    const std::size_t open = level == LoginLevel::Operator ? 4 : LoginPageItems - 1;
    for (std::size_t i = 0; i < open; ++i)
        enabled[i] = true;
    if (level == LoginLevel::Technician)
        enabled[LoginPageItems - 1] = writeAccess;
    return enabled;
}
