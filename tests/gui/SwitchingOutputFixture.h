#pragma once
// Tests of the pages that show a switching output's rows (the module slot
// pages and the output 3 page) on the simulator: the modules fitted, the
// rows by name, the user's picks and the stacking of the shown rows.
#include "ModuleCodeNames.h"
#include "PageFaultFixture.h"

#include "pages/PageFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
#include <algorithm>
#include <vector>

// Page: the page under test; Row: its row enum (OUT, LOU, AOF … RowCount).
template <class Page, class Row>
class SwitchingOutputPageTest : public PageFaultTest, public PageRows<Page, Row> {
protected:
    using PageRows<Page, Row>::page;
    using PageRows<Page, Row>::row;
    using PageRows<Page, Row>::edit;
    // The off delay row's latching box.
    virtual QCheckBox* latch() = 0;
    // The holding register of a row.
    virtual int reg(Row r) const = 0;
    // Module codes with `own` in the page's slot and `other` in the other one.
    virtual SimOptions modules(int version, int own, int other) const = 0;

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
    void expectStacked(const std::vector<Row>& rows)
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

    // The OUT row's place under the tool bar.
    const int firstTop = TParameterPage::ToolBarHeight + 12;
};
