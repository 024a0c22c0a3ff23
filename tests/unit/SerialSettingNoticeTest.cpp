/*
 * Checks the message shown once a controller has confirmed a changed serial setting: when it is
 * due, how the value is worded and in which language. Each check hands serialSettingNotice a list
 * of confirmed writes, the program's own link settings and a language index, and compares the
 * whole returned text. An empty result means that no message is due, either because no serial
 * setting was written or because the program already uses the confirmed value.
 */
#include "paramset/SerialSettingNotice.h"
#include "rules/Registers.h"

#include <gtest/gtest.h>

namespace {

// The program's own line: slave 1, 9600 baud, no parity, one stop bit.
LinkSettings programLine()
{
    LinkSettings link;
    link.setDefaults();
    return link;
}

// Wraps the expected setting in the full English message, so the checks also cover the fixed text
// around it.
std::string english(const char* setting)
{
    return std::string("The controller confirmed the new setting and now uses it: ") + setting +
           ".\nTo reach the controller again, set Setting > Communication to the same value.";
}

} // namespace

TEST(SerialSettingNotice, NamesTheConfirmedSettingWithTheValueTheDialogShows)
{
    struct Case {
        int reg;
        // The register's code, not the number shown: baud code 4 reads as 19200, and stop bit code
        // 1 reads as "Stop Bit 2".
        int value;
        const char* setting; // nullptr: no box
    };
    // clang-format off
    const Case cases[] = {
        {.reg = Holding::SADR, .value = 7, .setting = "Slave ID 7"},
        {.reg = Holding::SADR, .value = 247, .setting = "Slave ID 247"},
        {.reg = Holding::SADR, .value = 1, .setting = nullptr},      // the address the program uses
        {.reg = Holding::BAUD, .value = 4, .setting = "Baud Rate 19200"},
        {.reg = Holding::BAUD, .value = 0, .setting = "Baud Rate 1200"},
        {.reg = Holding::BAUD, .value = 3, .setting = nullptr},
        {.reg = Holding::PRTY, .value = 1, .setting = "Parity odd"},
        {.reg = Holding::PRTY, .value = 2, .setting = "Parity even"},
        {.reg = Holding::PRTY, .value = 0, .setting = nullptr},
        {.reg = Holding::STPB, .value = 1, .setting = "Stop Bit 2"},
        {.reg = Holding::STPB, .value = 0, .setting = nullptr},
        {.reg = Holding::SU_L, .value = 7, .setting = nullptr},      // no serial setting
        {.reg = Holding::TCPS, .value = 4, .setting = nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reg << " = " << c.value);
        // The label "X" appears in none of the expected texts: the setting's name comes from the
        // register address and the language.
        const std::vector<ConfirmedWrite> confirmed = {{.address = c.reg, .value = c.value, .label = "X"}};
        // The null test must come first, because english() would append a null pointer to a
        // string.
        EXPECT_EQ(serialSettingNotice(confirmed, programLine(), 1), c.setting ? english(c.setting) : "");
    }
    EXPECT_EQ(serialSettingNotice({}, programLine(), 1), "");
}

TEST(SerialSettingNotice, ComparesWithTheProgramsOwnLine)
{
    LinkSettings link = programLine();
    // Address, baud rate and stop bits now differ from the defaults, while parity keeps its
    // default for the combined case below.
    link.SlaveId = 7;
    link.BaudIndex = 4;
    link.StopBitsIndex = 1;
    // What the program already uses needs no change of its settings.
    EXPECT_EQ(serialSettingNotice({{.address = Holding::SADR, .value = 7},
                                   {.address = Holding::BAUD, .value = 4},
                                   {.address = Holding::STPB, .value = 1}},
                                  link, 1),
              "");
    // Address 1 gave no message against the default line. It gives one here because the comparison
    // is with the link passed in, which uses 7.
    EXPECT_EQ(serialSettingNotice({{.address = Holding::SADR, .value = 1}}, link, 1), english("Slave ID 1"));
    // The value confirmed last counts.
    EXPECT_EQ(
        serialSettingNotice({{.address = Holding::BAUD, .value = 2}, {.address = Holding::BAUD, .value = 4}}, link, 1),
        "");
    // The same two writes in reverse order: code 2 is now the last, differs from the link's 4 and
    // is named as 4800.
    EXPECT_EQ(
        serialSettingNotice({{.address = Holding::BAUD, .value = 4}, {.address = Holding::BAUD, .value = 2}}, link, 1),
        english("Baud Rate 4800"));
    // Should two have moved, one box names both.
    EXPECT_EQ(
        serialSettingNotice({{.address = Holding::PRTY, .value = 2}, {.address = Holding::SADR, .value = 9}}, link, 1),
        english("Slave ID 9, Parity even"));
    // The link settings are the caller's and stay as they were.
    EXPECT_EQ(link.SlaveId, 7);
}

TEST(SerialSettingNotice, SpeaksTheProgramsLanguage)
{
    const std::vector<ConfirmedWrite> baud = {{.address = Holding::BAUD, .value = 4}};
    // Language 0 is Turkish and 2 is German. The setting's name is translated with the sentence,
    // while the value 19200 stays the same.
    EXPECT_EQ(serialSettingNotice(baud, programLine(), 0),
              "Cihaz yeni ayarı onayladı ve artık bunu kullanıyor: Baud Hızı 19200.\n"
              "Cihaza yeniden ulaşmak için Ayarlar > Haberleşme ayarını da aynı değere getirin.");
    EXPECT_EQ(serialSettingNotice(baud, programLine(), 2),
              "Das Gerät hat die neue Einstellung bestätigt und verwendet sie jetzt: Baudrate 19200.\n"
              "Um das Gerät wieder zu erreichen, stellen Sie unter Einstellungen > Schnittstellenparameter denselben "
              "Wert ein.");
    EXPECT_EQ(serialSettingNotice({{.address = Holding::STPB, .value = 1}}, programLine(), 2),
              "Das Gerät hat die neue Einstellung bestätigt und verwendet sie jetzt: Stopbits 2.\n"
              "Um das Gerät wieder zu erreichen, stellen Sie unter Einstellungen > Schnittstellenparameter denselben "
              "Wert ein.");
    // The Turkish message keeps the words "Parity even", unlike the translated name of the baud
    // rate.
    EXPECT_EQ(serialSettingNotice({{.address = Holding::PRTY, .value = 2}}, programLine(), 0),
              "Cihaz yeni ayarı onayladı ve artık bunu kullanıyor: Parity even.\n"
              "Cihaza yeniden ulaşmak için Ayarlar > Haberleşme ayarını da aynı değere getirin.");
    // Outside the three: English.
    EXPECT_EQ(serialSettingNotice(baud, programLine(), 7), english("Baud Rate 19200"));
}
