// The write of a typed value and the message of a refused one (the form
// shows that message; see the page tests).
#include "RulesFixture.h"
#include "rules/RangeMessages.h"

#include <QString>

namespace {

using CS = ControllerState;
using Write = FakeController::Write;

// Sets up a fake controller, writes typed text through the rules and checks what reached the
// registers and which warning is due. A refused write yields an index into RangeMessages, or no
// index when no box is to be shown; rangeMessage then turns the index into text in the current
// language. One helper follows that path to the text, while the other stops at the index and also
// demands that nothing was written. Registers, modules and failures set in a test stay in force
// until changed, so later steps of a test build on earlier ones and their order matters.
class WriteParameter : public RulesFixture {
protected:
    // Writes the text and returns the text of the box due, if any.
    std::vector<QString> write(int reg, std::string_view text, bool visible = true)
    {
        // An empty result has two causes, an accepted value or a refusal without a box, so callers
        // also look at io.writes to tell them apart.
        std::vector<QString> texts;
        if (const std::optional<int> entry = rules.write(reg, text, visible))
            texts.push_back(QString::fromUtf8(rules.rangeMessage(*entry)));
        return texts;
    }
    // The entry a refused value of reg shows, or -1 for no box; nothing may be written.
    int refusedEntry(int reg, std::string_view text, bool visible = true, int alarm3Sensor = 0)
    {
        // Drops writes of earlier steps, so the check below sees only what this call sent.
        io.writes.clear();
        const std::optional<int> entry = rules.write(reg, text, visible, alarm3Sensor);
        EXPECT_TRUE(io.writes.empty()) << "register " << reg;
        // An accepted value would also give -1, but its write fails the check above; a clean -1
        // therefore means refused in silence.
        return entry.value_or(-1);
    }
    // Reads the table directly at language 1, without state.Language, so the expected text does
    // not depend on the code under test.
    static QString english(int entry) { return QString::fromUtf8(RangeMessages[1][entry]); }
};

TEST_F(WriteParameter, AnAcceptedValueIsWritten)
{
    EXPECT_TRUE(write(67, "12.5").empty());
    // The register holds tenths: 12.5 is sent as 125.
    EXPECT_EQ(io.writes, (std::vector<Write>{{67, 125}}));
    EXPECT_TRUE(write(44, "-1999").empty());
    EXPECT_EQ(io.writes.back(), (Write{44, -1999}));
    // A negative value is stored as 16-bit two's complement: 65536 - 1999 = 63537 = 0xF831.
    EXPECT_EQ(io.holding[44], 0xF831);
    EXPECT_TRUE(write(11, "99.59").empty());
    // The two parts of the text go into separate bytes: 99 * 256 + 59 = 25403.
    EXPECT_EQ(io.writes.back(), (Write{11, 25403}));
}

TEST_F(WriteParameter, ARefusedValueShowsTheWarningOfTheRegister)
{
    const std::vector<QString> texts = write(67, "900.1");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Time constant of input filter must be between 0.0-900.0");
    EXPECT_TRUE(io.writes.empty());
}

TEST_F(WriteParameter, EmptyOrLetterTextIsRefusedWithTheMessage)
{
    EXPECT_EQ(write(67, ""), std::vector<QString>{english(67)});
    EXPECT_TRUE(io.writes.empty());
    EXPECT_EQ(refusedEntry(67, ""), 67);
    EXPECT_EQ(refusedEntry(11, "abc"), 11);
    // A lone blank counts as no number, just like empty text.
    EXPECT_EQ(refusedEntry(123, " "), 123);
}

TEST_F(WriteParameter, ATextWithoutNumberTakesTheMessageOfThePresentConfiguration)
{
    // Flags left by earlier checks of other configurations must not choose the message.
    struct Case {
        int reg;
        int io1, io2;
        int entry;
    };
    // clang-format off
    const Case cases[] = {
        {1, ModuleCode::None, ModuleCode::None, 1},
        {2, ModuleCode::None, ModuleCode::None, 2},
        {98, ModuleCode::None, ModuleCode::None, 98},
        {109, ModuleCode::None, ModuleCode::None, 109},
        {120, ModuleCode::None, ModuleCode::None, 120},
        {1, ModuleCode::SwitchingA, ModuleCode::CurrentTransformer, 254}, // alarm 1 is a CT alarm
        {98, ModuleCode::SwitchingA, ModuleCode::CurrentTransformer, 257},
    };
    // clang-format on
    io.setHolding(97, 6);
    // Register 97 is 6 for all rows, yet only those with a current transformer fitted expect 254
    // or 257: the register alone does not make a CT alarm.
    for (const Case& c : cases) {
        for (const char* text : {"", "abc"}) {
            SCOPED_TRACE(testing::Message() << "register " << c.reg << " text \"" << text << "\"");
            fitModules(c.io1, c.io2);
            // Raised again before each write, because a check may itself clear them and the next
            // text would then start without stale flags.
            state.CtAlarmFlags = {1, 1, 1};
            state.ModuleSensorAlarmFlags = {1, 1};
            EXPECT_EQ(refusedEntry(c.reg, text), c.entry);
        }
    }
}

TEST_F(WriteParameter, AFailedReadRefusesWithoutABox)
{
    io.failHolding(74);
    EXPECT_TRUE(write(73, "1").empty());
    EXPECT_TRUE(io.writes.empty());
    EXPECT_EQ(refusedEntry(73, "1"), -1);
    // Holding register 74 still fails here too; failures add up until clearFailures.
    io.failInput(8);
    EXPECT_EQ(refusedEntry(0, "1"), -1);
    // Leaves the read of register 65 as the sole failure for the last step.
    io.clearFailures();
    io.failHolding(65);
    EXPECT_EQ(refusedEntry(66, "0"), -1);
}

TEST_F(WriteParameter, MessageTextsInEachLanguage)
{
    // The language is 0 for Turkish, 1 for English and 2 for German. The message is compared
    // whole, so odd spacing such as the blank at the end of the register 17 text counts. The text
    // 0.60 for register 11 is refused although it is below 99.59, since the part after the point
    // ends at 59.
    struct LanguageCase {
        int language;
        int reg;
        const char* text;
        const char* message;
    };
    // clang-format off
    const LanguageCase cases[] = {
        {1, 179, "-751", "Low point adjustment must be between -50%FS-50%FS"},
        {0, 179, "-751", "Giriş skalası alt nokta düzeltme (-50 ve 50)%FS1 arasında olmalıdır"},
        {2, 179, "-751", "Einstellung des unteren Punktes der Skala muss zwischen -50...50% der FS liegen"},
        {1, 180, "751", "Up point adjustment must be between -50%FS-50%FS"},
        {0, 0, "1001", "Proses SV SU-L ile SU-u arasında olmalıdır"},
        {2, 11, "0.60", "Rampen-Startzeit muss zwischen 0...99,59 liegen"},
        {0, 64, "1000", "Çalışma skalası min.değeri skala min-uPL arasında olmalıdır"},
        {2, 86, "0.1", "PID-Offsetwert Ausgang; Ausserhalb des Skalenbereiches"},
        {1, 17, "1001", "2.target SV must be between SU-L-SU-u "},
    };
    // clang-format on
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << " register " << c.reg);
        state.Language = std::int16_t(c.language);
        const std::vector<QString> texts = write(c.reg, c.text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], QString::fromUtf8(c.message));
    }
}

TEST_F(WriteParameter, AlarmSetValueMessages)
{
    io.setInput(8, 2);
    // A CT alarm, whatever the decimals.
    fitModules(ModuleCode::SwitchingA, ModuleCode::CurrentTransformer);
    io.setHolding(97, 6);
    EXPECT_EQ(refusedEntry(1, "100.1"), 254);
    EXPECT_EQ(english(254), "Alarm-1 Set Value must be between 0.0-100.0");
    // The transformer moves to the other slot and the alarms still count as CT alarms, so either
    // slot will do.
    fitModules(ModuleCode::CurrentTransformer, ModuleCode::None);
    io.setHolding(108, 6);
    EXPECT_EQ(refusedEntry(2, "100.1"), 255);
    io.setHolding(119, 6);
    EXPECT_EQ(refusedEntry(3, "100.1"), 256);

    // The analog input module as the sensor.
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    // Registers 113 and 163 select the module for alarm 3, 102 and 162 for alarm 2, 91 and 161 for
    // alarm 1. The typed 101 is one above the 100 put in register 165.
    io.setHolding(113, 2);
    io.setHolding(163, 1);
    io.setHolding(165, 100);
    EXPECT_EQ(refusedEntry(3, "101"), 168);
    // With the module as sensor the box comes even for an edit that is not visible, unlike the
    // plain case at the end of this test.
    EXPECT_EQ(refusedEntry(3, "101", false), 168);
    io.setHolding(102, 2);
    io.setHolding(162, 1);
    EXPECT_EQ(refusedEntry(2, "101"), 167);
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    io.setHolding(91, 2);
    io.setHolding(161, 1);
    EXPECT_EQ(refusedEntry(1, "101"), 166);

    // Otherwise the register's own entry, but only for a visible edit.
    fitModules(ModuleCode::None, ModuleCode::None);
    EXPECT_EQ(refusedEntry(1, "1001"), 1);
    EXPECT_EQ(refusedEntry(2, "1001"), 2);
    EXPECT_EQ(refusedEntry(3, "1001", false), -1);
}

TEST_F(WriteParameter, MessagesByTheProcessValueDecimals)
{
    // Column 0 is both the register and its entry for no decimals, as the two numbers are equal;
    // columns 1 to 3 are the entries for that many decimals. Register 44 with two decimals gives
    // 188.
    const int expected[][4] = {{44, 169, 188, 207}, {45, 170, 189, 208}, {46, 171, 190, 209}, {62, 187, 206, 225}};
    for (const auto& row : expected) {
        for (int decimals = 0; decimals < 4; ++decimals) {
            SCOPED_TRACE(testing::Message() << "register " << row[0] << " decimals " << decimals);
            io.setInput(8, decimals);
            EXPECT_EQ(refusedEntry(row[0], "10000"), row[decimals]);
        }
    }
    EXPECT_EQ(english(188), "Two Point Low Point Value must be between -19.99-99.99");
    // The message's own read of the decimals fails, or reports another count: no box.
    int reads = 0;
    // The first read of input 8 serves the value check and must succeed, or the value would be
    // refused before a message is looked up. Only the second one fails. The count goes last in the
    // condition so that other reads do not advance it.
    io.readFails = [&](const FakeController::Read& r) { return r.function == 4 && r.address == 8 && ++reads == 2; };
    EXPECT_EQ(refusedEntry(44, "10000"), -1);
    io.clearFailures();
    // Without the reset the count would already be past 2 and the hook below would never act.
    reads = 0;
    io.readFails = [&](const FakeController::Read& r) {
        // Changes the register just as the second read arrives and lets that read succeed: the
        // check sees 0 decimals, the message sees 4, for which there is no entry.
        if (r.function == 4 && r.address == 8 && ++reads == 2)
            io.setInput(8, 4);
        return false;
    };
    io.setInput(8, 0);
    EXPECT_EQ(refusedEntry(44, "10000"), -1);
}

TEST_F(WriteParameter, MessagesByTheModuleDecimals)
{
    // Laid out like the table of the process value test, but input 13 gives the decimals for both
    // register pairs. Register 135 with two decimals gives 229.
    const int expected[][4] = {{135, 227, 229, 231}, {136, 228, 230, 232}, {150, 234, 236, 238}, {151, 235, 237, 239}};
    for (const auto& row : expected) {
        for (int decimals = 0; decimals < 4; ++decimals) {
            SCOPED_TRACE(testing::Message() << "register " << row[0] << " decimals " << decimals);
            io.setInput(13, decimals);
            EXPECT_EQ(refusedEntry(row[0], "10000"), row[decimals]);
        }
    }
    EXPECT_EQ(english(229), "For analog input1 Two Point Low Point Value must be between  -19.99-99.99");
}

TEST_F(WriteParameter, HysteresisMessages)
{
    // Alarm 1 on the module in slot IO2.
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    io.setHolding(91, 2);
    io.setHolding(161, 1);
    // The typed 51 is just over half of this 100, matching the 50% in the message.
    io.setHolding(154, 100);
    moduleLinear(2, 0, 0, 0);
    EXPECT_EQ(refusedEntry(98, "51"), 226);
    EXPECT_EQ(english(226), "Alarm histeresis must be between 0-50%FS2");
    // Alarm 2 on the module in slot IO1.
    fitModules(ModuleCode::AnalogInput, ModuleCode::None);
    io.setHolding(102, 2);
    io.setHolding(162, 1);
    io.setHolding(139, 100);
    moduleLinear(1, 0, 0, 0);
    EXPECT_EQ(refusedEntry(109, "51"), 233);
    EXPECT_EQ(english(233), "Alarm histeresis must be between 0-50%FS1");

    // CT alarms.
    fitModules(ModuleCode::CurrentTransformer, ModuleCode::CurrentTransformer);
    io.setHolding(97, 6);
    io.setHolding(108, 6);
    io.setHolding(119, 6);
    EXPECT_EQ(refusedEntry(98, "20.1"), 257);
    EXPECT_EQ(refusedEntry(109, "20.1"), 258);
    EXPECT_EQ(refusedEntry(120, "20.1"), 259);
    // Otherwise the register's entry.
    fitModules(ModuleCode::None, ModuleCode::None);
    // Registers 97 and 108 still hold 6; with the transformers gone they no longer lead to the CT
    // entries.
    EXPECT_EQ(refusedEntry(98, "501"), 98);
    EXPECT_EQ(refusedEntry(109, "501"), 109);
}

TEST_F(WriteParameter, Alarm3HysteresisMessageFollowsTheSensorSelection)
{
    // The output 3 page passes 1 (the module) as alarm 3's sensor; the check
    // itself finds no logic alarm output and takes the percent of span.
    constexpr int Module = 1;
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    EXPECT_EQ(refusedEntry(120, "501", true, Module), 241);
    EXPECT_EQ(english(241), "Alarm histeresis must be between 0-50%FS2");
    fitModules(ModuleCode::AnalogInput, ModuleCode::AnalogInput);
    // With analog input modules in both slots, IO1 decides the entry.
    EXPECT_EQ(refusedEntry(120, "501", true, Module), 240);
    EXPECT_EQ(refusedEntry(120, "501", true, 0), 120);
    // The codes are the main window's: input register 3 is not read.
    fitModules(ModuleCode::None, ModuleCode::None);
    // The code sits in the high byte. It contradicts the empty slots set above, so a result of 120
    // proves which source is used.
    io.setInput(3, ModuleCode::AnalogInput * 256);
    EXPECT_EQ(refusedEntry(120, "501", true, Module), 120);
    // A CT flag left by an earlier check of the IO2 page is cleared by this one.
    state.CtAlarmFlags[CS::CtAlarm3] = 1;
    // Had the stale flag been obeyed, the entry would be 259.
    EXPECT_EQ(refusedEntry(120, "501"), 120);
}

TEST_F(WriteParameter, UlttMessageFollowsTheSoftwareVersion)
{
    setVersion(8);
    EXPECT_EQ(refusedEntry(167, "4"), 244);
    EXPECT_EQ(english(244), "ULTT must be between 5-600");
    setVersion(7);
    // 14 would pass the 5-600 range of version 8, so its refusal shows that the lower limit is 15
    // here.
    EXPECT_EQ(refusedEntry(167, "14"), 242);
    setVersion(12);
    EXPECT_EQ(refusedEntry(167, "14"), 242);
    EXPECT_EQ(english(242), "ULTT must be between 15-600");
    io.failInput(14);
    // 4 is too low for either range, but without the version the right text cannot be chosen, so
    // no box is shown.
    EXPECT_EQ(refusedEntry(167, "4"), -1);
}

TEST_F(WriteParameter, RegistersWithEntriesBeyondTheirAddress)
{
    // Each row is register, refused value, entry. The distance from register to entry is not
    // constant (168 to 243 is 75, 169 to 245 is 76, 180 to 261 is 81), so the rows can't be
    // replaced by one offset.
    const int cases[][3] = {{168, 51, 243},    {169, 10, 245},  {171, 10000, 246}, {172, 10000, 247}, {175, 10000, 250},
                            {176, 10000, 251}, {177, 101, 252}, {178, 101, 253},   {180, 751, 261}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(refusedEntry(c[0], std::to_string(c[1])), c[2]);
    }
    EXPECT_EQ(english(246), "AON1 parameter must be between 0-9999 secs.");
}

TEST_F(WriteParameter, ComboRegistersAndUnknownAddressesShowNothing)
{
    EXPECT_EQ(refusedEntry(183, "1"), -1);
    // Makes 3 the limit for register 166, so that the 1 typed below is refused.
    io.setHolding(0, 3);
    EXPECT_EQ(refusedEntry(166, "1"), -1); // a combo row: its limits are register 0's value
    EXPECT_EQ(refusedEntry(4, "1"), -1);
}

TEST_F(WriteParameter, UnknownLanguageFallsBackToEnglish)
{
    // No table exists for 7. The text must come through write(), as refusedEntry() returns just
    // the index and would not touch the language.
    state.Language = 7;
    const std::vector<QString> texts = write(67, "-1");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], english(67));
}

} // namespace
