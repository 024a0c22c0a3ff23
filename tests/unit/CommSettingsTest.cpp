/*
 * Checks a serial link choice in both directions. checkCommChoice turns list indices and a typed
 * slave number into settings text, or into a prompt or refusal; parseLinkSettings reads such text
 * back, and choiceForSettings turns settings into list indices. The text is one digit per index
 * followed by the slave number, so port 2, baud 4, stop bits 1, parity 2 and slave 7 give "24127".
 * The key filter of the slave number edit is checked separately.
 */
#include "link/CommSettings.h"

#include <gtest/gtest.h>

namespace {

// Selects something in every list, so a case only has to spoil the entry it tests. The indices
// supply the leading 2412 of the expected texts.
CommChoice full(const char* id)
{
    CommChoice c;
    c.port = 2;
    c.baud = 4;
    c.stopBits = 1;
    c.parity = 2;
    c.slaveIdText = id;
    return c;
}

} // namespace

TEST(CommSettings, MissingChoicesPromptInTheDialogsOrder)
{
    struct Case {
        CommChoice choice;
        CommText::Entry prompt;
    };
    CommChoice none;
    // Baud, parity and slave number are all missing here, yet only the baud prompt is expected:
    // the first gap in the order port, baud, stop bits, parity, slave number decides.
    CommChoice noBaud = full("");
    noBaud.baud = -1;
    noBaud.parity = -1;
    CommChoice noStop = full("5");
    noStop.stopBits = -1;
    noStop.parity = -1;
    CommChoice noParity = full("5");
    noParity.parity = -1;
    // clang-format off
    const Case cases[] = {
        {none, CommText::SelectPort},
        {noBaud, CommText::SelectBaud},
        {noStop, CommText::SelectStopBit},
        {noParity, CommText::SelectParity},
        {full(""), CommText::EnterSlaveId},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CommCheck check = checkCommChoice(c.choice);
        EXPECT_EQ(check.kind, CommCheck::MissingChoice);
        EXPECT_EQ(check.prompt, c.prompt);
        EXPECT_TRUE(check.fileText.empty());
    }
    EXPECT_STREQ(commText(1, CommText::SelectParity), "Please select Parity Bit");
    EXPECT_STREQ(commText(2, CommText::SelectStopBit), "Bitte Stopbits auswählen ");
}

// The number is parsed before its range is checked, so "-5" is refused as out of range while a
// lone "-" is no integer at all. Leading zeros and a plus sign vanish from the text.
TEST(CommSettings, SlaveIdIsWrittenAsItsNumberWithin1To247)
{
    struct Case {
        const char* id;
        CommCheck::Kind kind;
        const char* file;
    };
    // clang-format off
    const Case cases[] = {
        {"007", CommCheck::Save, "24127"},
        {"1", CommCheck::Save, "24121"},
        {"247", CommCheck::Save, "2412247"},
        {"+12", CommCheck::Save, "241212"},
        {"248", CommCheck::SlaveIdRefused, ""},
        {"999", CommCheck::SlaveIdRefused, ""},
        {"0", CommCheck::SlaveIdRefused, ""},
        {"000", CommCheck::SlaveIdRefused, ""},
        {"-5", CommCheck::SlaveIdRefused, ""},
        {"12a", CommCheck::NotInteger, ""},
        {" 5", CommCheck::NotInteger, ""},
        {"-", CommCheck::NotInteger, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CommCheck check = checkCommChoice(full(c.id));
        EXPECT_EQ(check.kind, c.kind) << c.id;
        EXPECT_EQ(check.fileText, c.file) << c.id;
        if (c.kind == CommCheck::SlaveIdRefused) {
            EXPECT_EQ(check.prompt, CommText::EnterSlaveId);
        }
    }
}

TEST(CommSettings, SavedTextReadsBackAsTheChoice)
{
    const CommCheck check = checkCommChoice(full("123"));
    ASSERT_EQ(check.kind, CommCheck::Save);
    LinkSettings read;
    // False is the result expected for text that parses; the fields then carry the values.
    EXPECT_FALSE(parseLinkSettings(check.fileText, read));
    EXPECT_EQ(read.ComPortIndex, 2);
    EXPECT_EQ(read.BaudIndex, 4);
    EXPECT_EQ(read.StopBitsIndex, 1);
    EXPECT_EQ(read.ParityIndex, 2);
    EXPECT_EQ(read.SlaveId, 123);

    LinkSettings defaults;
    // Parsing has to replace this preset port, not leave it standing.
    defaults.ComPortIndex = 5;
    EXPECT_FALSE(parseLinkSettings(DefaultLinkSettingsText, defaults));
    LinkSettings expected;
    expected.setDefaults();
    EXPECT_EQ(defaults.ComPortIndex, expected.ComPortIndex);
    EXPECT_EQ(defaults.BaudIndex, expected.BaudIndex);
    EXPECT_EQ(defaults.StopBitsIndex, expected.StopBitsIndex);
    EXPECT_EQ(defaults.ParityIndex, expected.ParityIndex);
    EXPECT_EQ(defaults.SlaveId, expected.SlaveId);
}

// An index outside its list shows as no selection (-1), while the settings passed in are
// themselves changed to the default, 3 for baud and 0 for the others.
TEST(CommSettings, ShownChoiceResetsIndicesOutsideTheirLists)
{
    LinkSettings s;
    s.ComPortIndex = 9;
    s.BaudIndex = 5;
    s.StopBitsIndex = 2;
    s.ParityIndex = -1;
    s.SlaveId = 999;
    CommChoice c = choiceForSettings(s);
    EXPECT_EQ(c.port, -1);
    EXPECT_EQ(c.baud, -1);
    EXPECT_EQ(c.stopBits, -1);
    EXPECT_EQ(c.parity, -1);
    EXPECT_EQ(c.slaveIdText, "1");
    EXPECT_EQ(s.ComPortIndex, 0);
    EXPECT_EQ(s.BaudIndex, 3);
    EXPECT_EQ(s.StopBitsIndex, 0);
    EXPECT_EQ(s.ParityIndex, 0);
    EXPECT_EQ(s.SlaveId, 999); // stands until the file is read again

    s = LinkSettings{};
    // These are the highest port, baud and stop bit indices accepted; one more of each is rejected
    // above.
    s.ComPortIndex = 8;
    s.BaudIndex = 4;
    s.StopBitsIndex = 1;
    s.ParityIndex = 2;
    s.SlaveId = 247;
    c = choiceForSettings(s);
    EXPECT_EQ(c.port, 8);
    EXPECT_EQ(c.baud, 4);
    EXPECT_EQ(c.stopBits, 1);
    EXPECT_EQ(c.parity, 2);
    EXPECT_EQ(c.slaveIdText, "247");

    s.SlaveId = 0;
    EXPECT_EQ(choiceForSettings(s).slaveIdText, "1");
}

TEST(CommSettings, SlaveIdEditTakesDigitsAndBackspaceOnly)
{
    for (char32_t key = 0; key < 128; ++key)
        EXPECT_EQ(slaveIdKeyPasses(key), (key >= U'0' && key <= U'9') || key == 8) << int(key);
    // The filter must compare character codes with 0 to 9, not accept whatever Unicode classes as
    // a digit.
    EXPECT_FALSE(slaveIdKeyPasses(U'٣')); // a digit of another script
}
