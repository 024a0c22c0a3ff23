// Output 3 in the whole-controller operations: a parameter file saved from
// one configuration, opened over another and written to the controller gives
// the first configuration back.
#include "DialogLogin.h"
#include "GuiFixture.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/InputPage.h"
#include "pages/Io3Page.h"
#include "tests/support/LeftOutBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Io3PageRules;

namespace {
class Io3WholeRoundTrip : public GuiTest {};

// Output 3's registers: OUT3 .. ALH3, ALS3, AON3, AOF3.
const int Registers[] = {113, 114, 115, 116, 117, 118, 119, 120, 163, 175, 176};
} // namespace

TEST_F(Io3WholeRoundTrip, SaveChangeOpenWriteAllGivesTheSavedConfigurationBack)
{
    startWithSimulator(
        {.type = 4, .version = 12, .io1 = ControllerModel::SwitchingOutput, .io2 = ControllerModel::AnalogInput});
    // A technician with write access.
    logInWithoutPassword(PasswordDlg->technicianbutton);
    ASSERT_TRUE(PasswordDlg->WriteAccess);
    Form1->Timer1->stop();
    // Saved: a latching process low alarm on the module sensor.
    const std::pair<int, int> saved[] = {{113, 2}, {114, 1}, {115, 4}, {116, 1}, {117, 15},  {118, 0},
                                         {119, 1}, {120, 3}, {163, 1}, {175, 6}, {176, 9999}};
    for (const auto& [reg, value] : saved)
        sim->setHolding(reg, std::uint16_t(value));
    dialogs.fileName = dir.filePath(QStringLiteral("output3.txt"));
    Whole->SaveParameterFile(input_page);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    // Changed: a heating on/off output, the alarm on the process sensor.
    const std::pair<int, int> changed[] = {{113, 0}, {114, 0}, {115, 9}, {116, 0}, {117, 30}, {118, 3},
                                           {119, 4}, {120, 7}, {163, 0}, {175, 0}, {176, 20}};
    for (const auto& [reg, value] : changed)
        sim->setHolding(reg, std::uint16_t(value));
    dialogs.answer = MsgResult::Yes;
    Whole->ReadAllPagesFromDevice(input_page);
    ASSERT_TRUE(io3_page->row(HYS).shown());
    ASSERT_FALSE(io3_page->row(ALT).shown());

    Whole->OpenParameterFile(input_page);
    takeLeftOutBox(dialogs);
    EXPECT_TRUE(io3_page->row(ALS).shown());
    EXPECT_TRUE(io3_page->row(ALT).shown());
    EXPECT_TRUE(io3_page->LATCH3->isChecked());
    Whole->WriteAllPagesToDevice(input_page);
    for (const auto& m : dialogs.messages)
        EXPECT_EQ(m.buttons, MsgButtons::YesNo) << m.text.toStdString(); // only the two questions

    // The rows that the alarm layout shows come back; the hidden ones keep
    // what the controller held.
    for (const auto& [reg, value] : saved) {
        if (reg >= 114 && reg <= 117)
            continue;
        EXPECT_EQ(std::int16_t(sim->holding(reg)), value) << reg;
    }
    for (const auto& [reg, value] : changed) {
        if (reg >= 114 && reg <= 117) {
            EXPECT_EQ(std::int16_t(sim->holding(reg)), value) << reg;
        }
    }
    io3_page->ReadPageFromDevice();
    EXPECT_EQ(io3_page->box(ALT)->currentText(), QStringLiteral("Process low alarm"));
    EXPECT_TRUE(io3_page->LATCH3->isChecked());
}
