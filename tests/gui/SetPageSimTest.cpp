// The set page against the simulated controller: reads, gates, lists, access,
// writes and the window.
#include "ModuleCodeNames.h"
#include "PageAccessSteps.h"
#include "PageFixture.h"

#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/SetPage.h"
#include "paramset/ParameterImage.h"
#include "paramset/ParameterList.h"
#include "rules/RangeMessages.h"
#include "rules/Registers.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace SetPageRules;

namespace {

class SetPageSim : public PageTest, public PageRows<Tset_page, Row> {
protected:
    Tset_page* page() const override { return set_page; }
    void clickActiveTabRead(Tab tab)
    {
        set_page->PageControl1->setCurrentIndex(tab);
        set_page->upload_current->click();
    }
};

} // namespace

TEST_F(SetPageSim, AlarmOneTakesTheModuleDecimalsWhenItMeasuresTheModule)
{
    startLinked(controller(12, Switching, AnalogIn));
    sim->setHolding(91, 2);  // output 1: logic output
    sim->setHolding(96, 0);  // used as alarm
    sim->setHolding(161, 1); // alarm 1 measures the module input
    sim->setHolding(102, 0); // output 2 no alarm
    sim->setHolding(113, 0); // output 3 no alarm
    sim->setHolding(1, 1234);
    sim->setHolding(122, 2000); // SU-U: 1234 lies in SU-L .. SU-U
    sim->setInput(8, 1);
    sim->setInput(13, 2);
    read();
    EXPECT_TRUE(row(ALr1).shown());
    EXPECT_FALSE(row(ALr2).shown());
    EXPECT_FALSE(row(ALr3).shown());
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("12.34"));
    EXPECT_EQ(edit(PSEt)->text(), QStringLiteral("25.0"));
    EXPECT_EQ(edit(ALr1)->y(), row(PSEt).bottom());

    // Back to the process input: the tab re-read takes the process value's
    // decimals as the whole-page read does, and the value written back
    // unchanged is the value read.
    sim->setHolding(161, 0);
    sim->setInput(8, 1);
    clickActiveTabRead(SetTab);
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("123.4"));
    sim->clearRequests();
    row(ALr1).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{1, 1234}}));
    EXPECT_TRUE(dialogs.messages.empty());
    sim->setInput(8, 1); // the write made the simulator derive its inputs again
    read();
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("123.4"));

    // And to the module input again: the re-read takes the module's.
    sim->setHolding(161, 1);
    sim->setInput(8, 1);
    sim->setInput(13, 2);
    clickActiveTabRead(SetTab);
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("12.34"));
}

TEST_F(SetPageSim, TabReReadShowsTheDecimalsTheWriteTakes)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(0, 300);  // PSEt
    sim->setHolding(14, 250); // PU-1
    sim->setInput(8, 1);
    read();
    EXPECT_EQ(edit(PSEt)->text(), QStringLiteral("30.0"));
    EXPECT_EQ(edit(PU_1)->text(), QStringLiteral("25.0"));

    // The controller's decimals change; each tab's re-read shows them.
    sim->setInput(8, 2);
    sim->clearRequests();
    clickActiveTabRead(SetTab);
    const std::vector<SimRead> asked = reads();
    EXPECT_NE(std::find(asked.begin(), asked.end(), SimRead{4, Input::PvDecimals, 1}), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), SimRead{4, Input::ModuleCodes, 1}), asked.end());
    EXPECT_EQ(Controller1->state().PvDecimals, 2);
    EXPECT_EQ(edit(PSEt)->text(), QStringLiteral("3.00"));
    sim->clearRequests();
    row(PSEt).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{0, 300}}));

    sim->setInput(8, 1);
    clickActiveTabRead(RampTab);
    EXPECT_EQ(edit(PU_1)->text(), QStringLiteral("25.0"));
    sim->clearRequests();
    row(PU_1).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{14, 250}}));
    EXPECT_TRUE(dialogs.messages.empty());

    // The module codes of the re-read decide the alarm rows, as the whole read's do.
    sim->setHolding(102, 2); // output 2: logic output
    sim->setHolding(107, 0); // used as alarm
    sim->setInput(3, std::uint16_t(Switching << 8 | Switching));
    clickActiveTabRead(SetTab);
    EXPECT_EQ(set_page->ModuleCodeIO2, Switching);
    EXPECT_TRUE(row(ALr2).shown());
}

// The range check takes a CT alarm's set value in tenths whatever the process
// value's decimals; the page shows it so, and a write after a read, or after a
// list load, gives the controller its own value back.
TEST_F(SetPageSim, CtAlarmSetValueInTenths)
{
    startLinked(controller(12, Switching, Ct));
    sim->setHolding(91, 2);  // output 1: logic output
    sim->setHolding(96, 0);  // used as alarm
    sim->setHolding(97, 6);  // alarm 1: CT alarm, the CT module sits in IO2
    sim->setHolding(119, 6); // alarm 3 too (output 3 is an alarm output by default)
    sim->setHolding(1, 15);
    sim->setHolding(3, 25);
    for (const int pvDecimals : {0, 2}) {
        sim->setInput(8, std::uint16_t(pvDecimals));
        sim->clearRequests();
        read();
        ASSERT_TRUE(row(ALr1).shown());
        ASSERT_FALSE(row(ALr2).shown());
        ASSERT_TRUE(row(ALr3).shown());
        EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("1.5")) << pvDecimals;
        EXPECT_EQ(edit(ALr3)->text(), QStringLiteral("2.5")) << pvDecimals;
        // The alarm types are read, one request each, alarm 2 (its row hidden) not.
        const auto asked = reads();
        for (const auto& [reg, times] : {std::pair{97, 1}, {119, 1}, {108, 0}})
            EXPECT_EQ(std::count(asked.begin(), asked.end(), SimRead{3, reg, 1}), times) << reg;

        sim->clearRequests();
        set_page->PageControl1->setCurrentIndex(SetTab);
        set_page->download_current->click();
        EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{0, 250}, {1, 15}, {3, 25}})) << pvDecimals;
        EXPECT_TRUE(dialogs.messages.empty()) << pvDecimals;
    }

    // The tab re-read decides the same way.
    sim->setInput(8, 0);
    clickActiveTabRead(SetTab);
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("1.5"));

    // A list built from the controller and loaded back writes the same words.
    ASSERT_TRUE(readParameterImage(*Controller1, Whole->ParameterImage));
    sim->setInput(8, 0);
    ASSERT_TRUE(Whole->BuildParameterList());
    EXPECT_EQ(listValue(set_page->listLines(), QStringLiteral("ALr1")), QStringLiteral("1.5"));
    EXPECT_EQ(listValue(set_page->listLines(), QStringLiteral("ALr3")), QStringLiteral("2.5"));
    edit(ALr1)->clear();
    ASSERT_TRUE(set_page->LoadPageFromList());
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("1.5"));
    sim->clearRequests();
    row(ALr1).write->click();
    row(ALr3).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{1, 15}, {3, 25}}));
    EXPECT_TRUE(dialogs.messages.empty());

    // Another alarm type, or version 8: the process value's decimals.
    sim->setHolding(97, 4);
    sim->setInput(8, 0);
    read();
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("15"));
    EXPECT_EQ(edit(ALr3)->text(), QStringLiteral("2.5"));
    sim->setHolding(97, 6);
    Controller1->setIdentity(Controller1->state().DeviceType, 8);
    sim->setInput(8, 0);
    sim->clearRequests();
    read();
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("15"));
    EXPECT_EQ(edit(ALr3)->text(), QStringLiteral("25"));
    EXPECT_FALSE(readAsked(3, 97));
    EXPECT_FALSE(readAsked(3, 119));
}

TEST_F(SetPageSim, AlarmRowsStackUnderPset)
{
    // No module at all; output 3 is a logic output used as alarm (the default).
    startLinked(controller(12, None, None));
    read();
    EXPECT_FALSE(row(ALr1).shown());
    EXPECT_FALSE(row(ALr2).shown());
    ASSERT_TRUE(row(ALr3).shown());
    EXPECT_EQ(edit(ALr3)->y(), row(PSEt).bottom());
    const int alr1Top = edit(ALr1)->y();

    // A switching module in IO2 with output 2 as alarm (the default): ALr2 under
    // PSEt, ALr3 under ALr2, the hidden ALr1 keeps its place.
    setModules(None, SwitchingB);
    read();
    ASSERT_TRUE(row(ALr2).shown());
    EXPECT_EQ(edit(ALr2)->y(), row(PSEt).bottom());
    EXPECT_EQ(edit(ALr3)->y(), row(ALr2).bottom());
    for (QWidget* w : {static_cast<QWidget*>(row(ALr3).caption), static_cast<QWidget*>(row(ALr3).mnemonic),
                       static_cast<QWidget*>(row(ALr3).write)})
        EXPECT_EQ(w->y(), edit(ALr3)->y());
    EXPECT_EQ(edit(ALr1)->y(), alr1Top);
    EXPECT_TRUE(row(ALr1).caption->isHidden());
}

TEST_F(SetPageSim, UlslAndLtccByModuleAndVersion)
{
    startLinked(controller(12, SwitchingB, None));
    read();
    EXPECT_FALSE(row(ULSL).shown());
    EXPECT_TRUE(row(ULSL).caption->isHidden());
    EXPECT_EQ(box(LTCC)->y(), row(BPLT).bottom());

    setModules(Switching, None);
    sim->setHolding(166, 5);
    sim->setHolding(170, 1);
    read();
    EXPECT_TRUE(row(ULSL).shown());
    EXPECT_EQ(box(ULSL)->currentIndex(), 0); // 5 is outside 0..2
    EXPECT_EQ(box(LTCC)->y(), row(ULSL).bottom());
    EXPECT_EQ(box(LTCC)->currentIndex(), 1);
}

TEST_F(SetPageSim, VersionEightHidesLtccAndNeverTouchesRegister170)
{
    startLinked(controller(8, Switching, None));
    sim->clearRequests();
    set_page->showTab(RunTab);
    set_page->show();
    EXPECT_FALSE(row(LTCC).shown());
    EXPECT_TRUE(row(LTCC).caption->isHidden());
    EXPECT_FALSE(readAsked(3, 170));
    EXPECT_TRUE(readAsked(3, 166));

    set_page->download_current->click();
    set_page->WritePageToDevice();
    const std::vector<int> regs = writtenRegisters();
    EXPECT_FALSE(regs.empty());
    EXPECT_EQ(std::count(regs.begin(), regs.end(), 170), 0);
    set_page->close();
}

TEST_F(SetPageSim, RunTabClamps)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(4, std::uint16_t(-1));
    sim->setHolding(5, 2);
    sim->setHolding(6, 1);
    sim->setHolding(7, 7);
    sim->setHolding(8, 0);
    sim->setHolding(13, 9);
    read();
    EXPECT_EQ(box(TUNN)->currentText(), QStringLiteral("At.St"));
    EXPECT_EQ(box(ATTN)->currentIndex(), 1);
    EXPECT_EQ(box(AUTO)->currentText(), QStringLiteral("Man"));
    EXPECT_EQ(box(RSSL)->currentText(), QStringLiteral("Hold"));
    EXPECT_EQ(box(BPLT)->currentIndex(), 0);
    EXPECT_EQ(box(RSTY)->currentText(), QStringLiteral("2 - 1-8"));
}

TEST_F(SetPageSim, DisplayListsFollowTheModules)
{
    // CT module in IO2, no analog-input module, version 12.
    startLinked(controller(12, Switching, Ct));
    sim->setHolding(10, 4);
    read();
    EXPECT_EQ(items(BDSP), (QStringList{QStringLiteral("0 - Local SV"), QStringLiteral("1 - Power(%)"),
                                        QStringLiteral("2 - Ramp-Soak"), QStringLiteral("4 - CT Module Current")}));
    EXPECT_EQ(box(BDSP)->currentIndex(), 3);
    EXPECT_EQ(items(TDSP), (QStringList{QStringLiteral("0 - PV"), QStringLiteral("1 - SV-PV")}));
    // The CT item writes the CT code.
    sim->clearRequests();
    row(BDSP).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{10, 4}}));

    // Both modules: five items, indices are codes.
    setModules(AnalogIn, Ct);
    sim->setHolding(9, 3);
    read();
    EXPECT_EQ(box(BDSP)->count(), 5);
    EXPECT_EQ(box(BDSP)->currentIndex(), 4);
    EXPECT_EQ(box(TDSP)->count(), 3);
    EXPECT_EQ(box(TDSP)->itemText(2), QStringLiteral("2 - 2nd sensor input"));
    EXPECT_EQ(box(TDSP)->currentIndex(), -1); // 3 is kept, beyond the items
    sim->clearRequests();
    box(BDSP)->setCurrentIndex(3);
    row(BDSP).write->click();
    row(TDSP).write->click(); // no selection: nothing sent
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{10, 3}}));

    sim->setHolding(9, 7);
    clickActiveTabRead(DisplayTab);
    EXPECT_EQ(box(TDSP)->currentText(), QStringLiteral("1 - SV-PV"));

    // Neither module: codes 3 and 4 show no selection.
    setModules(Switching, None);
    for (const int code : {3, 4}) {
        sim->setHolding(10, std::uint16_t(code));
        read();
        EXPECT_EQ(box(BDSP)->count(), 3);
        EXPECT_EQ(box(BDSP)->currentIndex(), -1) << code;
    }
}

TEST_F(SetPageSim, SecondSensorCodeWithoutItsItemSelectsNothing)
{
    // CT module in IO2, no analog-input module: the second-sensor code 3, read
    // or loaded, selects nothing (not the CT item, which writes 4), and nothing
    // is sent.
    startLinked(controller(12, Switching, Ct));
    sim->setHolding(10, 3);
    read();
    EXPECT_EQ(box(BDSP)->count(), 4);
    EXPECT_EQ(box(BDSP)->currentIndex(), -1);
    box(BDSP)->setCurrentIndex(0);
    set_page->setListLines({QStringLiteral("Technician Parameters"), QStringLiteral("BDSP=3")});
    ASSERT_TRUE(set_page->LoadPageFromList());
    EXPECT_EQ(box(BDSP)->currentIndex(), -1);
    expectNeitherWriteSends(row(BDSP).write, *set_page, Holding::BDSP, 3);
    // The CT code selects the CT item.
    set_page->setListLines({QStringLiteral("BDSP=4")});
    ASSERT_TRUE(set_page->LoadPageFromList());
    EXPECT_EQ(box(BDSP)->currentText(), QStringLiteral("4 - CT Module Current"));
}

TEST_F(SetPageSim, NoCtItemBeforeVersionNine)
{
    startLinked(controller(8, Switching, Ct));
    read();
    EXPECT_FALSE(set_page->HasCtModule);
    EXPECT_EQ(box(BDSP)->count(), 3);
}

TEST_F(SetPageSim, RampValuesAndTimes)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(11, 2565);
    sim->setHolding(15, 0);
    sim->setHolding(16, 32767);
    sim->setHolding(14, 100);
    sim->setInput(8, 1);
    read();
    EXPECT_EQ(edit(STRA)->text(), QStringLiteral("10.05"));
    EXPECT_EQ(edit(segmentRow(1, 1))->text(), QStringLiteral("0.00"));
    EXPECT_EQ(edit(segmentRow(1, 2))->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(segmentRow(1, 0))->text(), QStringLiteral("10.0"));
    EXPECT_EQ(edit(RSTO)->text(), QStringLiteral("1.0"));
    EXPECT_EQ(edit(segmentRow(8, 0))->text(), QStringLiteral("20.0"));
}

TEST_F(SetPageSim, WithoutWriteAccessThePageIsReadOnly)
{
    startLinked(controller(12, Switching, Ct));
    PasswordDlg->WriteAccess = false;
    read();
    expectReadOnly(*set_page);

    PasswordDlg->WriteAccess = true;
    read();
    expectWritable(*set_page);
}

TEST_F(SetPageSim, RowAndTabWrites)
{
    startLinked(controller(12, Switching, None));
    read();
    sim->clearRequests();
    box(TUNN)->setCurrentIndex(2);
    row(TUNN).write->click();
    edit(STRA)->setText(QStringLiteral("10.05"));
    row(STRA).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{4, 2}, {11, 2565}}));
    EXPECT_EQ(sim->holding(11), 2565);

    sim->clearRequests();
    set_page->PageControl1->setCurrentIndex(RunTab);
    set_page->download_current->click();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{4, 5, 6, 7, 8, 166, 170}));

    sim->clearRequests();
    set_page->PageControl1->setCurrentIndex(RampTab);
    set_page->download_current->click();
    std::vector<int> ramp;
    for (int reg = 11; reg <= 37; ++reg)
        ramp.push_back(reg);
    EXPECT_EQ(writtenRegisters(), ramp);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SetPageSim, PageWriteSendsWhatItReadInItsOrder)
{
    startLinked(controller(12, Switching, SwitchingB));
    sim->setHolding(91, 2);
    sim->setHolding(96, 0); // ALr1 shown too
    sim->setHolding(166, 1);
    sim->setHolding(170, 1);
    sim->setHolding(7, 2);
    sim->setHolding(13, 1);
    read();
    std::vector<std::pair<int, int>> expected;
    for (const int reg : {0, 1, 2, 3, 4, 5, 6, 7, 8, 166, 170, 9, 10, 11, 12, 13})
        expected.emplace_back(reg, std::int16_t(sim->holding(reg)));
    for (int reg = 14; reg <= 37; ++reg)
        expected.emplace_back(reg, std::int16_t(sim->holding(reg)));
    sim->clearRequests();
    set_page->WritePageToDevice();
    EXPECT_EQ(writes(), expected);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SetPageSim, WriteGuardsSkipHiddenAndEmptyRows)
{
    // IO1 code 8: no ULSL; ALr1 hidden, ALr2 and ALr3 shown.
    startLinked(controller(12, SwitchingB, Switching));
    read();
    ASSERT_FALSE(row(ALr1).shown());
    ASSERT_TRUE(row(ALr2).shown());
    ASSERT_TRUE(row(ALr3).shown());
    set_page->setListLines({QStringLiteral("Technician Parameters"), QStringLiteral("ALR1=5"), QStringLiteral("ULSL=1"),
                            QStringLiteral("PSET=300"), QStringLiteral("ALR3=400")});
    ASSERT_TRUE(set_page->LoadPageFromList());
    EXPECT_EQ(edit(ALr1)->text(), QStringLiteral("5")); // hidden rows are filled
    EXPECT_TRUE(edit(ALr2)->text().isEmpty());
    EXPECT_EQ(box(ULSL)->currentIndex(), 1);
    // The other tabs as the controller has them.
    for (const Tab tab : {RunTab, DisplayTab, RampTab}) {
        set_page->PageControl1->setCurrentIndex(tab);
        if (tab != RunTab)
            set_page->upload_current->click();
    }

    sim->clearRequests();
    set_page->PageControl1->setCurrentIndex(SetTab);
    set_page->download_current->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{0, 300}, {3, 400}}));
    set_page->WritePageToDevice();
    const std::vector<int> regs = writtenRegisters();
    for (const int never : {1, 2, 166})
        EXPECT_EQ(std::count(regs.begin(), regs.end(), never), 0) << never;
    EXPECT_EQ(regs.size(), 2u + 37u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SetPageSim, RefusedValueShowsItsMessageInEachLanguage)
{
    startLinked(controller(12, Switching, None));
    read();
    sim->clearRequests();
    for (int language = 0; language < 3; ++language) {
        dialogs.messages.clear();
        Controller1->setLanguage(language);
        edit(STRA)->setText(QStringLiteral("100"));
        row(STRA).write->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << language;
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[language][11]));
    }
    EXPECT_TRUE(writes().empty());
}

TEST_F(SetPageSim, PastedCellLosesItsLineEndAndALineBreakInsideIsRefused)
{
    startLinked(controller(12, Switching, None));
    read();
    const auto paste = [](QLineEdit* e, const char* text) {
        e->clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    };
    // A spreadsheet cell, copied: the value and CR LF.
    for (const char* cell : {"45\r\n", "45\n", "45\r", "45\r\n\r\n"}) {
        SCOPED_TRACE(testing::Message() << QByteArray(cell).toPercentEncoding().constData());
        sim->clearRequests();
        dialogs.messages.clear();
        paste(edit(PSEt), cell);
        EXPECT_EQ(edit(PSEt)->text(), QStringLiteral("45"));
        row(PSEt).write->click();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{Holding::PSEt, 45}}));
    }
    // A line break inside the text is no line end: the text is no number.
    sim->clearRequests();
    paste(edit(PSEt), "4\r\n5");
    EXPECT_EQ(edit(PSEt)->text(), QStringLiteral("4\r\n5"));
    row(PSEt).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][0]));
    EXPECT_TRUE(writes().empty());
}

TEST_F(SetPageSim, DownloadAllAtOperatorLevelWritesTheSetPageOnly)
{
    startLinked(controller(12, Switching, None));
    read();
    sim->clearRequests();
    // At technician level the whole-controller write, which asks first.
    genn_page->ReadPageFromDevice();
    sim->clearRequests();
    PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
    dialogs.answer = MsgResult::No;
    set_page->download_all->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("All parameters will be downloaded to the controller.Continue?"));
    EXPECT_TRUE(sim->requests().empty());
    dialogs.answer = MsgResult::Yes;
    set_page->download_all->click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    const std::vector<int> all = writtenRegisters();
    ASSERT_FALSE(all.empty());
    EXPECT_GT(all.front(), 37); // the input page comes first
    EXPECT_EQ(all.back(), 126); // its serial settings last

    dialogs.messages.clear();
    sim->clearRequests();
    PasswordDlg->AcceptedLevel = TPasswordDlg::OperatorLevel;
    set_page->download_all->click();
    EXPECT_TRUE(dialogs.messages.empty()); // no question
    const std::vector<int> regs = writtenRegisters();
    EXPECT_EQ(regs.size(), 38u); // every row but the hidden ALr1 and ALr2
    EXPECT_EQ(regs.front(), 0);
    EXPECT_EQ(regs.back(), 37);
}

TEST_F(SetPageSim, ShowDocksAndDisablesTheMainWindowCloseRestores)
{
    startLinked(controller(12, Switching, None));
    Form1->move(40, 30);
    Controller1->setLanguage(1);
    set_page->showTab(DisplayTab);
    set_page->show();
    EXPECT_EQ(set_page->windowTitle(), QStringLiteral("Display Page   "));
    EXPECT_FALSE(Form1->controlsEnabled());
    const QRect main = Form1->frameGeometry();
    EXPECT_EQ(set_page->frameGeometry().topLeft(), QPoint(main.x() + main.width(), main.y()));
    EXPECT_EQ(box(BDSP)->currentText(), QStringLiteral("0 - Local SV")); // read on show
    ASSERT_FALSE(Form1->Timer1->isActive());

    set_page->close();
    EXPECT_TRUE(set_page->isHidden());
    EXPECT_TRUE(Form1->controlsEnabled());
    EXPECT_TRUE(Form1->Timer1->isActive());
    Form1->Timer1->stop();

    // A page opened again is read again: values typed and not written are lost.
    edit(PSEt)->setText(QStringLiteral("99"));
    set_page->showTab(SetTab);
    set_page->show();
    EXPECT_EQ(edit(PSEt)->text(), QStringLiteral("250"));
    EXPECT_EQ(set_page->windowTitle(), QStringLiteral("Set Page"));
    set_page->close();
    Form1->Timer1->stop();
}

TEST_F(SetPageSim, TabsRenderedToPictures)
{
    // ALr1 measures the module in IO2, ALr3 on output 3; second-sensor display items.
    startLinked(controller(12, Switching, AnalogIn));
    sim->setHolding(91, 2);
    sim->setHolding(96, 0);
    sim->setHolding(161, 1);
    sim->setHolding(7, 1);
    sim->setHolding(10, 3);
    const char* const names[TabCount] = {"set", "run", "display", "ramp"};
    for (int t = 0; t < TabCount; ++t) {
        set_page->showTab(Tab(t));
        set_page->show();
        QCoreApplication::processEvents();
        const QImage image = set_page->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("set_page_%1.png").arg(QLatin1String(names[t])))));

        // Each editor of the tab in sight shows its text at its place: inside
        // its frame (left of a combo's arrow) some pixel stands out from the
        // editor's background exactly when it holds a text.
        int seen = 0;
        QWidget* sheet = set_page->PageControl1->currentWidget();
        std::vector<std::pair<QWidget*, QString>> editors;
        for (QLineEdit* e : sheet->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(e->parentWidget()))
                editors.emplace_back(e, e->text());
        for (QComboBox* b : sheet->findChildren<QComboBox*>())
            editors.emplace_back(b, b->currentText());
        for (const auto& [editor, text] : editors) {
            if (!editor->isVisibleTo(set_page))
                continue;
            const QRect area(editor->mapTo(set_page, QPoint(0, 0)), editor->size());
            if (editor->visibleRegion() != QRegion(editor->rect()))
                continue; // partly scrolled out of sight
            ++seen;
            const bool combo = qobject_cast<QComboBox*>(editor) != nullptr;
            const QRect inner = area.adjusted(4, 4, combo ? -area.width() / 2 : -4, -4);
            const QColor base = image.pixelColor(inner.topLeft());
            bool drawn = false;
            for (int y = inner.top(); y <= inner.bottom() && !drawn; ++y)
                for (int x = inner.left(); x <= inner.right() && !drawn; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    drawn = std::abs(c.red() - base.red()) + std::abs(c.green() - base.green()) +
                                std::abs(c.blue() - base.blue()) >
                            120;
                }
            EXPECT_EQ(drawn, !text.isEmpty())
                << names[t] << " " << editor->objectName().toStdString() << " \"" << text.toStdString() << "\"";
        }
        EXPECT_GT(seen, 0) << names[t];
        set_page->close();
    }
    Form1->Timer1->stop();
}
