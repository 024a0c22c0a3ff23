/*
 * Checks the decision on a login entry and what a level opens afterwards. The first test runs a
 * table of entries through decideLogin and compares both the kind of the answer and the write
 * access, since an entry can be accepted for reading alone. The second checks which page items are
 * enabled for a level, with and without write access, and which register holds its password.
 */
#include "login/LoginRules.h"
#include "login/MasterPassword.h"

#include <gtest/gtest.h>

TEST(LoginRules, EntryIsCheckedAgainstPasswordMasterAndZero)
{
    const MasterPassword master = MasterPassword::fromNumber(4711, 10);
    struct Case {
        // With shown false the entry is not looked at: "12" is accepted with write access though
        // the stored value is 0. With shown true, zero is accepted for reading alone, and 4711
        // passes against a stored 1234 just when the master is handed in. Text such as " 12" is
        // NotInteger even where the number 12 would match.
        bool shown;
        const char* entry;
        std::int32_t stored;
        const MasterPassword* master;
        LoginDecision::Kind kind;
        bool writeAccess;
    };
    // clang-format off
    const Case cases[] = {
        {false, "", 0, nullptr, LoginDecision::Accepted, true},       // no password at the level
        {false, "12", 0, nullptr, LoginDecision::Accepted, true},     // text left from an earlier level
        {true, "1234", 1234, nullptr, LoginDecision::Accepted, true},
        {true, "0123", 123, nullptr, LoginDecision::Accepted, true},
        {true, "-1", -1, nullptr, LoginDecision::Accepted, true},     // register 65535
        {true, "1235", 1234, nullptr, LoginDecision::Refused, false},
        {true, "", 1234, nullptr, LoginDecision::Refused, false},
        {true, "0", 1234, nullptr, LoginDecision::Accepted, false},
        {true, "0000", 1234, &master, LoginDecision::Accepted, false},
        {true, "4711", 1234, &master, LoginDecision::Accepted, true},
        {true, "4711", 1234, nullptr, LoginDecision::Refused, false},
        {true, "4712", 1234, &master, LoginDecision::Refused, false},
        {true, "12a", 1234, &master, LoginDecision::NotInteger, false},
        {true, " 12", 12, nullptr, LoginDecision::NotInteger, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const LoginDecision d = decideLogin(c.shown, c.entry, c.stored, c.master);
        EXPECT_EQ(d.kind, c.kind) << c.entry << " / " << c.stored;
        EXPECT_EQ(d.writeAccess, c.writeAccess) << c.entry << " / " << c.stored;
    }
}

TEST(LoginRules, PageItemsPerLevel)
{
    using Items = std::array<bool, LoginPageItems>;
    // An operator gets the first four items, and write access makes no difference to them.
    const Items operatorItems{true, true, true, true, false, false, false, false, false, false, false, false};
    EXPECT_EQ(pageItemsEnabled(LoginLevel::Operator, true), operatorItems);
    EXPECT_EQ(pageItemsEnabled(LoginLevel::Operator, false), operatorItems);
    const Items technician{true, true, true, true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(pageItemsEnabled(LoginLevel::Technician, true), technician);
    Items technicianReadOnly = technician;
    technicianReadOnly.back() = false; // the password page needs write access
    EXPECT_EQ(pageItemsEnabled(LoginLevel::Technician, false), technicianReadOnly);
    EXPECT_EQ(passwordRegister(LoginLevel::Operator), 127);
    EXPECT_EQ(passwordRegister(LoginLevel::Technician), 128);
}
