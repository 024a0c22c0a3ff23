#pragma once
// Tests of the pages that show a switching output's rows (the module slot
// pages and the output 3 page) on the simulator: the modules fitted, the
// rows by name, the user's picks and the stacking of the shown rows, and the
// steps of the output's rows that every such page's tests take alike.
#include "ModuleCodeNames.h"
#include "PageFaultFixture.h"

#include "main/Forms.h"
#include "main/TForm1.h"
#include "pages/PageFrame.h"
#include "pages/SetPage.h"
#include "paramset/ParameterImage.h"
#include "paramset/WholeOperations.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Page: the page under test; Row: its row enum (OUT, LOU, AOF … RowCount).
template <class Page, class Row>
class SwitchingOutputPageTest : public PageFaultTest, public PageRows<Page, Row> {
protected:
    using PageRows<Page, Row>::page;
    using PageRows<Page, Row>::row;
    using PageRows<Page, Row>::edit;
    using PageRows<Page, Row>::box;
    using PageRows<Page, Row>::items;
    using PageRows<Page, Row>::pick;
    // The off delay row's latching box.
    virtual QCheckBox* latch() = 0;
    // The holding register of a row.
    virtual int reg(Row r) const = 0;
    // Module codes with `own` in the page's slot and `other` in the other one.
    virtual SimOptions modules(int version, int own, int other) const = 0;
    // The output's number in its mnemonics and list keys (OUT1, OUT3).
    virtual int outputNo() const = 0;

    // The forms on the simulator; chosen read requests can be made to fail.
    void start(int version, int own, int other)
    {
        const SimOptions options = modules(version, own, other);
        startFailable(options);
        if (!HasFatalFailure())
            fitModules(options);
    }
    void read()
    {
        sim->clearRequests();
        page()->ReadPageFromDevice();
    }
    // The read of the shared steps below where the page's own tests read so;
    // output 3's take the show's preparations first.
    virtual void stepRead() { read(); }
    std::vector<Row> shownRows()
    {
        std::vector<Row> out;
        for (int r = 0; r < Row::RowCount; ++r)
            if (row(Row(r)).shown())
                out.push_back(Row(r));
        return out;
    }
    // The shown rows from the top; each directly under the one before, the
    // first at the OUT row's place.
    virtual void expectStacked(const std::vector<Row>& rows)
    {
        std::vector<Row> byTop = shownRows();
        std::sort(byTop.begin(), byTop.end(),
                  [&](Row a, Row b) { return row(a).editor()->y() < row(b).editor()->y(); });
        EXPECT_EQ(byTop, rows);
        int top = firstTop;
        for (const Row r : rows) {
            EXPECT_EQ(row(r).editor()->y(), top) << row(r).def->key;
            EXPECT_EQ(row(r).caption->y(), top) << row(r).def->key;
            EXPECT_EQ(row(r).write->y(), top) << row(r).def->key;
            top = row(r).bottom();
        }
    }
    // A switching output with its alarm: OUT logic, LOU alarm.
    void alarmOutput()
    {
        sim->setHolding(reg(Row::OUT), 2);
        sim->setHolding(reg(Row::LOU), 0);
    }
    // The stored value of each row.
    void store(const std::vector<std::pair<Row, int>>& words)
    {
        for (const auto& [r, value] : words)
            sim->setHolding(reg(r), std::uint16_t(value));
    }
    std::vector<int> registersOf(const std::vector<Row>& rows) const
    {
        std::vector<int> out;
        for (const Row r : rows)
            out.push_back(reg(r));
        return out;
    }
    // A line of the parameter list: the row's name with the output's number.
    QString listLine(const char* name, const char* value) const
    {
        return QStringLiteral("%1%2=%3").arg(QLatin1String(name)).arg(outputNo()).arg(QLatin1String(value));
    }

    // The steps that every switching output takes alike.

    // Output function, control action and logic function stored, and the
    // rows the read shows for them.
    struct StoredLayout {
        int out, con, lou;
        std::vector<Row> rows;
    };
    void expectLayoutsOfTheRead(const std::vector<StoredLayout>& cases)
    {
        for (const StoredLayout& c : cases) {
            SCOPED_TRACE(c.out * 100 + c.con * 10 + c.lou);
            store({{Row::OUT, c.out}, {Row::CON, c.con}, {Row::LOU, c.lou}});
            read();
            expectStacked(c.rows);
        }
    }
    // PID heating read; selections set from code lay out nothing, the user's
    // pick of a logic output whose function is "Alarm Output" lays out the
    // alarm.
    void expectOnlyThePickLaysOut()
    {
        store({{Row::OUT, 0}, {Row::CON, 1}, {Row::LOU, 0}});
        stepRead();
        expectStacked({Row::OUT, Row::CON});
        box(Row::OUT)->setCurrentIndex(2);
        box(Row::CON)->setCurrentIndex(0);
        expectStacked({Row::OUT, Row::CON});
        pick(Row::OUT, 2);
        expectStacked({Row::OUT, Row::LOU, Row::ALT, Row::ALH, Row::AON, Row::AOF});
    }
    // An alarm with type 6 stored, a CT module where the alarm looks: seven
    // types, the CT alarm selected.
    void expectTheCtAlarmRead()
    {
        alarmOutput();
        sim->setHolding(reg(Row::ALT), 6);
        stepRead();
        ASSERT_EQ(items(Row::ALT).size(), 7);
        EXPECT_EQ(box(Row::ALT)->currentIndex(), 6);
        EXPECT_EQ(box(Row::ALT)->currentText(), QStringLiteral("CT Alarm"));
    }
    // The read of type 6 without the CT alarm on offer: six types, none selected.
    void expectNoCtAlarmRead()
    {
        stepRead();
        EXPECT_EQ(items(Row::ALT).size(), 6);
        EXPECT_EQ(box(Row::ALT)->currentIndex(), -1);
    }
    // A CT alarm's hysteresis of 15 stored: shown in tenths whatever the
    // process value's decimals, and a page write after the read gives the
    // controller its own value back. Another alarm type: the process value's
    // decimals. The CT alarm type is stored again at the end.
    void expectCtHysteresisInTenths()
    {
        alarmOutput();
        store({{Row::ALS, 0}, {Row::ALT, 6}, {Row::ALH, 15}});
        for (const int pvDecimals : {0, 2}) {
            sim->setInput(8, std::uint16_t(pvDecimals));
            stepRead();
            ASSERT_EQ(box(Row::ALT)->currentText(), QStringLiteral("CT Alarm"));
            EXPECT_EQ(edit(Row::ALH)->text(), QStringLiteral("1.5")) << pvDecimals;
            page()->WritePageToDevice();
            EXPECT_TRUE(dialogs.messages.empty()) << pvDecimals;
            EXPECT_EQ(sim->holding(reg(Row::ALH)), 15) << pvDecimals;
        }
        sim->setHolding(reg(Row::ALT), 4);
        sim->setInput(8, 0);
        expectHysteresisInPvDecimals();
        sim->setHolding(reg(Row::ALT), 6);
    }
    // The stored 15 shown with the process value's decimals (none).
    void expectHysteresisInPvDecimals()
    {
        stepRead();
        EXPECT_EQ(edit(Row::ALH)->text(), QStringLiteral("  15"));
    }
    // Without write access at version 8: the editors, buttons and the page
    // write disabled, the reads and the file buttons enabled; the delay and
    // latching controls left as they were.
    void expectReadOnlyAtVersion8()
    {
        alarmOutput();
        PasswordDlg->WriteAccess = false;
        stepRead();
        EXPECT_FALSE(box(Row::OUT)->isEnabled());
        EXPECT_FALSE(row(Row::OUT).write->isEnabled());
        EXPECT_FALSE(edit(Row::ALH)->isEnabled());
        EXPECT_FALSE(row(Row::ALT).write->isEnabled());
        EXPECT_FALSE(page()->download_current->isEnabled());
        EXPECT_FALSE(page()->download_all->isEnabled());
        EXPECT_TRUE(page()->upload_current->isEnabled());
        EXPECT_TRUE(page()->SpeedButton2->isEnabled());
        EXPECT_TRUE(edit(Row::AOF)->isEnabled());
        EXPECT_TRUE(latch()->isEnabled());
    }
    // At a version with the delays: they and the latching box follow the
    // access too (and whatever else the page checks then); with access all
    // are enabled again.
    void expectTheDelaysReadOnlyThenWritable(const std::function<void()>& alsoReadOnly = {})
    {
        read();
        EXPECT_FALSE(edit(Row::AON)->isEnabled());
        EXPECT_FALSE(edit(Row::AOF)->isEnabled());
        EXPECT_FALSE(latch()->isEnabled());
        if (alsoReadOnly)
            alsoReadOnly();
        PasswordDlg->WriteAccess = true;
        read();
        EXPECT_TRUE(latch()->isEnabled());
        EXPECT_TRUE(box(Row::OUT)->isEnabled());
        EXPECT_TRUE(page()->download_current->isEnabled());
    }
    // The page write of an alarm: the shown rows in order (a hidden row with
    // a value is not written), the latch last.
    void expectTheAlarmWrittenInOrderLatchLast()
    {
        alarmOutput();
        store({{Row::ALS, 0}, {Row::ALT, 2}, {Row::ALH, 3}, {Row::AON, 4}, {Row::AOF, 9999}});
        stepRead();
        edit(Row::HYS)->setText(QStringLiteral("1"));
        sim->clearRequests();
        page()->WritePageToDevice();
        EXPECT_EQ(writtenRegisters(),
                  registersOf({Row::OUT, Row::LOU, Row::ALS, Row::ALT, Row::ALH, Row::AON, Row::AOF}));
        EXPECT_EQ(writes().back(), (std::pair<int, int>{reg(Row::AOF), 9999}));
    }
    // The on/off layout picked: its rows written in order. Then the alarm
    // again at a version without the delays: none of them is written, though
    // the earlier layout showed them.
    void expectTheOnOffThenTheAlarmWithoutTheDelaysWritten()
    {
        pick(Row::OUT, 1);
        box(Row::CON)->setCurrentIndex(0);
        pick(Row::CON, 0);
        sim->clearRequests();
        page()->WritePageToDevice();
        EXPECT_EQ(writtenRegisters(), registersOf({Row::OUT, Row::CON, Row::HYS, Row::HYN, Row::TM}));

        pick(Row::OUT, 2);
        Controller1->setIdentity(Controller1->state().DeviceType, 8);
        sim->clearRequests();
        page()->WritePageToDevice();
        EXPECT_EQ(writtenRegisters(), registersOf({Row::OUT, Row::LOU, Row::ALS, Row::ALT, Row::ALH}));
        EXPECT_TRUE(dialogs.messages.empty());
    }
    // A latching off delay read: its button sends the latch whatever the edit holds.
    void expectTheLatchSentForTheOffDelay()
    {
        alarmOutput();
        sim->setHolding(reg(Row::AOF), 9999);
        stepRead();
        sim->clearRequests();
        edit(Row::AOF)->setText(QStringLiteral("30"));
        row(Row::AOF).write->click();
        EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{reg(Row::AOF), 9999}}));
    }
    // An alarm on the process sensor with a deviation alarm stored, an analog
    // input module where the alarm looks. The sensor picked rebuilds the
    // alarm types and leaves the rows; the module sensor keeps a process
    // alarm picked; the output function's picks keep the sensor.
    void expectTheSensorPickRebuildsTheTypes()
    {
        alarmOutput();
        store({{Row::ALS, 0}, {Row::ALT, 4}});
        stepRead();
        const std::vector<Row> alarm = {Row::OUT, Row::LOU, Row::ALS, Row::ALT, Row::ALH, Row::AON, Row::AOF};
        expectStacked(alarm);
        pick(Row::ALS, 1);
        EXPECT_EQ(page()->SavedAlarmType, 4);
        EXPECT_EQ(items(Row::ALT).size(), 2);
        EXPECT_EQ(box(Row::ALT)->currentIndex(), 0);
        EXPECT_EQ(box(Row::ALT)->currentText(), QStringLiteral("Process high alarm"));
        expectStacked(alarm);
        pick(Row::ALS, 0);
        EXPECT_EQ(items(Row::ALT).size(), 6);
        EXPECT_EQ(box(Row::ALT)->currentIndex(), 0);
        pick(Row::ALT, 1);
        pick(Row::ALS, 1);
        EXPECT_EQ(box(Row::ALT)->currentText(), QStringLiteral("Process low alarm"));
        pick(Row::OUT, 0);
        pick(Row::OUT, 2);
        EXPECT_EQ(box(Row::ALS)->currentIndex(), 1);
    }
    // PID heating read, its off delay latching.
    void readPidWithTheLatch()
    {
        store({{Row::OUT, 0}, {Row::CON, 1}, {Row::AOF, 9999}});
        stepRead();
        expectStacked({Row::OUT, Row::CON});
        ASSERT_TRUE(latch()->isChecked());
    }
    // A list with the off delay 30 loaded: nothing read, the box unchecked,
    // the delay in the edit.
    void loadTheOffDelay(const QStringList& lines)
    {
        set_page->setListLines(lines);
        sim->clearRequests();
        ASSERT_TRUE(page()->LoadPageFromList());
        EXPECT_TRUE(sim->requests().empty());
        EXPECT_FALSE(latch()->isChecked());
        EXPECT_EQ(edit(Row::AOF)->text(), QStringLiteral("30"));
    }
    // 9999 in the list checks the box and empties the edit.
    void loadTheLatch(const QStringList& lines)
    {
        set_page->setListLines(lines);
        ASSERT_TRUE(page()->LoadPageFromList());
        EXPECT_TRUE(latch()->isChecked());
        EXPECT_EQ(edit(Row::AOF)->text(), QString());
    }
    // A list of an alarm on the module sensor, latching, loaded over the
    // stored control action and written: the controller holds the list's
    // configuration, and the next read shows it.
    void expectTheListConfigurationWrittenBack(int storedControl, const std::vector<Row>& storedLayout)
    {
        set_page->setListLines({
            QStringLiteral("Technician Parameters"),
            QString(),
            listLine("OUT", "2"),
            listLine("CON", "1"),
            listLine("HYS", "0.2"),
            listLine("HYN", "0"),
            listLine("TM", "0.0"),
            listLine("LOU", "0"),
            listLine("ALS", "1"),
            listLine("ALT", "1"),
            listLine("ALH", "0.3"),
            listLine("AON", "6"),
            listLine("AOF", "9999"),
        });
        // The controller: heating, process sensor, deviation band alarm.
        store({{Row::OUT, 0}, {Row::CON, storedControl}, {Row::ALS, 0}, {Row::ALT, 4}, {Row::AOF, 20}});
        stepRead();
        expectStacked(storedLayout);
        ASSERT_TRUE(page()->LoadPageFromList());
        page()->WritePageToDevice();
        EXPECT_TRUE(dialogs.messages.empty());
        for (const auto& [r, value] : std::vector<std::pair<Row, int>>{
                 {Row::OUT, 2}, {Row::LOU, 0}, {Row::ALS, 1}, {Row::ALT, 1}, {Row::AON, 6}, {Row::AOF, 9999}})
            EXPECT_EQ(std::int16_t(sim->holding(reg(r))), value) << row(r).def->key;
        stepRead();
        expectStacked({Row::OUT, Row::LOU, Row::ALS, Row::ALT, Row::ALH, Row::AON, Row::AOF});
        EXPECT_EQ(box(Row::ALT)->currentText(), QStringLiteral("Process low alarm"));
        EXPECT_TRUE(latch()->isChecked());
    }

    // A row's value when the list is saved, and the other one the controller
    // holds when it is opened.
    struct Word {
        Row row;
        int saved, other;
    };
    // The list built from the controller's image as a file save builds it
    // (the technician's list); then the controller holds the other values.
    void saveListThenChange(const std::vector<Word>& words)
    {
        Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(true);
        for (const Word& w : words)
            sim->setHolding(reg(w.row), std::uint16_t(w.saved));
        ASSERT_TRUE(readParameterImage(*Controller1, Whole->ParameterImage));
        ASSERT_TRUE(Whole->BuildParameterList());
        for (const Word& w : words)
            sim->setHolding(reg(w.row), std::uint16_t(w.other));
    }
    // The page write after the saved list's load: the saved values are back.
    void expectTheSavedValuesWritten(const std::vector<Word>& words)
    {
        page()->WritePageToDevice();
        EXPECT_TRUE(dialogs.messages.empty())
            << (dialogs.messages.empty() ? "" : dialogs.messages[0].text.toStdString());
        for (const Word& w : words)
            EXPECT_EQ(std::int16_t(sim->holding(reg(w.row))), w.saved) << row(w.row).def->key;
    }
    // A latching alarm measuring the module, saved; opened over PID heating
    // whose alarm is a deviation alarm on the process sensor. The control
    // action is no row of the alarm layout and stays as it is.
    void expectTheSavedAlarmWrittenBack()
    {
        const std::vector<Word> alarm = {
            {Row::OUT, 2, 0}, {Row::LOU, 0, 3}, {Row::ALS, 1, 0},     {Row::ALT, 1, 4},
            {Row::ALH, 5, 2}, {Row::AON, 7, 0}, {Row::AOF, 9999, 20},
        };
        ASSERT_NO_FATAL_FAILURE(saveListThenChange(alarm));
        sim->setHolding(reg(Row::CON), 1);
        stepRead();
        expectStacked({Row::OUT, Row::CON});
        ASSERT_TRUE(page()->LoadPageFromList());
        expectStacked({Row::OUT, Row::LOU, Row::ALS, Row::ALT, Row::ALH, Row::AON, Row::AOF});
        expectTheSavedValuesWritten(alarm);
    }

    // The OUT row's place under the tool bar.
    const int firstTop = TParameterPage::ToolBarHeight + 12;
};
