#pragma once
// The module slot pages IO1 and IO2 on the simulator: every test runs on both
// pages (the parameter is the slot number).
#include "SwitchingOutputFixture.h"

#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/SlotPage.h"

// The page of the slot under test and the holding registers of its rows.
class SlotPageSim : public SwitchingOutputPageTest<TSlotPage, SlotPageRules::Row>,
                    public ::testing::WithParamInterface<int> {
protected:
    using Row = SlotPageRules::Row;

    int slotNo() const { return GetParam(); }
    int outputNo() const override { return slotNo(); }
    TSlotPage* page() const override
    {
        return slotNo() == 1 ? static_cast<TSlotPage*>(io1_page) : static_cast<TSlotPage*>(io2_page);
    }
    QCheckBox* latch() override { return page()->LATCH; }
    // The holding register of a row on this slot.
    int reg(Row r) const override
    {
        static const int io1[SlotPageRules::RowCount] = {91,  92,  93,  94,  95,  96,  161, 97,  98,  99,  100,
                                                         101, 159, 129, 130, 131, 132, 133, 134, 135, 136, 137,
                                                         138, 139, 140, 141, 142, 143, 177, 171, 172};
        static const int io2[SlotPageRules::RowCount] = {102, 103, 104, 105, 106, 107, 162, 108, 109, 110, 111,
                                                         112, 160, 144, 145, 146, 147, 148, 149, 150, 151, 152,
                                                         153, 154, 155, 156, 157, 158, 178, 173, 174};
        return slotNo() == 1 ? io1[r] : io2[r];
    }
    SimOptions modules(int version, int own, int other) const override
    {
        return slotNo() == 1 ? controller(version, own, other) : controller(version, other, own);
    }
};
