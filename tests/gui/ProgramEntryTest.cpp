// The program entry's guarded block.
#include "main/ProgramEntry.h"
#include "tests/support/FakeDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Runs the guarded block twice against one FakeDialogs: a body that returns must give 0 and no
// message, and one that throws must give another code and put its what() text, unchanged, in a
// single error box.
TEST(ProgramEntry, FatalErrorIsShownInTheErrorBoxAndEndsWithANonZeroCode)
{
    FakeDialogs dialogs;
    bool ran = false;
    EXPECT_EQ(runGuarded([&ran] { ran = true; }), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_NE(runGuarded([] { throw std::runtime_error("Out of memory while building the pages"); }), 0);
    // An ASSERT, because the lines below index messages[0].
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ZUL KP30 PC Software"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Out of memory while building the pages"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
}
