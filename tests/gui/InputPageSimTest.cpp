// The input type page against the simulated controller: reads and clamps,
// layouts, change handlers, writes, list loads, access and the window.
#include "PageAccessSteps.h"
#include "PageFixture.h"

#include "pages/InputPage.h"
#include "pages/SetPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace InputPageRules;

namespace {

// Each test arranges registers in the simulated controller, lets the page read them or acts on it
// as a user would, and then compares the widgets and the requests recorded by the simulator. The
// helpers fold shown rows, written registers and row geometry into values that can be compared
// whole, so a failure names the layout or order that differs. Setting a register leaves the page
// as it is until its next read or handler.
class InputPageSim : public PageTest, public PageRows<Tinput_page, Row> {
protected:
    Tinput_page* page() const override { return input_page; }
    // Joins the keys in the order of shownRows() with single spaces, so one string comparison
    // covers both which rows are shown and their order. No shown rows give an empty string.
    std::string shownKeys()
    {
        std::string out;
        for (const Row r : input_page->shownRows())
            out += std::string(out.empty() ? "" : " ") + rows()[r].key;
        return out;
    }
    // The linear signal with the given calibration.
    void linear(int calibration)
    {
        // Register 38 is the input kind, where 2 is the linear signal, and 43 the calibration: 0
        // none, 1 two points, 2 the point table. Callers must read() or pick afterwards for the
        // page to see them.
        sim->setHolding(38, 2);
        sim->setHolding(43, std::uint16_t(calibration));
    }
    // The page write of one layout sends the shown rows from the top down,
    // each with the value read.
    void pageWrite(int version, int kind, int calibration, const std::vector<int>& registers)
    {
        startLinked(controller(version, 0, 14));
        sim->setHolding(38, std::uint16_t(kind));
        sim->setHolding(43, std::uint16_t(calibration));
        read();
        std::vector<std::pair<int, int>> expected;
        // Taken from the simulator before the click, so the test demands a round trip: reading,
        // formatting and writing back must give the same words. The signed cast matches how
        // writes() reports values, so 65529 is compared as -7.
        for (const int reg : registers)
            expected.emplace_back(reg, std::int16_t(sim->holding(reg)));
        sim->clearRequests();
        input_page->download_current->click();
        // The vectors are compared in order, so a correct set of writes sent in another sequence
        // fails too.
        EXPECT_EQ(writes(), expected);
        EXPECT_TRUE(dialogs.messages.empty());
    }
    void failReads(int count)
    {
        // The next count reads are answered with an exception, while writes still go through.
        // Tests choose the count by the page's request order, so a read added in front shifts
        // which one fails.
        sim->addFault({.kind = SimFaultKind::Exception, .count = count, .scope = SimFaultScope::Reads, .value = 2});
    }
    // Rows stand one under the other from ISSL's place, without gaps.
    void expectStacked(int isslTop)
    {
        const auto shown = input_page->shownRows();
        // Guards front() below. ASSERT leaves this helper alone, so the calling test carries on
        // after the failure.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), ISSL);
        EXPECT_EQ(row(ISSL).editor()->y(), isslTop);
        // Starts at the second row because the first has no predecessor and is pinned by isslTop.
        // Equality with the previous bottom catches a gap as well as an overlap.
        for (std::size_t i = 1; i < shown.size(); ++i) {
            const ParameterRow& r = row(shown[i]);
            EXPECT_EQ(r.editor()->y(), row(shown[i - 1]).bottom()) << r.def->key;
            for (QWidget* w :
                 {static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.mnemonic), static_cast<QWidget*>(r.write)})
                EXPECT_EQ(w->y(), r.editor()->y()) << r.def->key;
        }
    }
};

} // namespace

TEST_F(InputPageSim, LayoutsStackFromIsslByVersion)
{
    // The kind picks the rows after ISSL: 0 gives TCSL and CJNC, 1 gives RTDS, 2 gives UASL, DPNT
    // and UCAL followed by the calibration's points. The version adds COEF (present at 9, not at
    // 8) and LPAd with uPAd (present at 15, not at 14 or 19). The case 19, 1, 2 shows that a
    // stored calibration has no effect when the signal is not linear.
    struct Case {
        int version, kind, calibration;
        const char* rows;
    };
    // clang-format off
    const Case cases[] = {
        {14, 0, 0, "ISSL TCSL UNIT LOL UPL PUOF IFLT CJNC"},
        {15, 0, 0, "ISSL TCSL UNIT LPAd uPAd LOL UPL PUOF IFLT CJNC"},
        {15, 1, 0, "ISSL RTDS UNIT LPAd uPAd LOL UPL PUOF IFLT"},
        {19, 1, 2, "ISSL RTDS UNIT LOL UPL PUOF IFLT"},
        {8, 2, 1, "ISSL UASL DPNT UCAL TPOL TPOH UNIT LOL UPL PUOF IFLT"},
        {9, 2, 0, "ISSL UASL DPNT UCAL COEF UNIT LOL UPL PUOF IFLT"},
        {8, 2, 2, "ISSL UASL DPNT UCAL PO00 PO01 PO02 PO03 PO04 PO05 PO06 PO07 PO08 PO09 PO10 PO11 PO12 PO13 PO14 "
                  "PO15 PO16 UNIT LOL UPL PUOF IFLT"},
    };
    // clang-format on
    startLinked(controller(15, 0, 14));
    // Taken once before the loop, so every later layout must put ISSL back in this place, whatever
    // was stacked before it.
    const int isslTop = row(ISSL).editor()->y();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Changes the version the program works with while the link stays up; the device type is
        // passed back unchanged.
        Controller1->setIdentity(Controller1->state().DeviceType, c.version);
        sim->setHolding(38, std::uint16_t(c.kind));
        sim->setHolding(43, std::uint16_t(c.calibration));
        read();
        EXPECT_EQ(shownKeys(), c.rows);
        expectStacked(isslTop);
        // The scroll box reaches the last shown row.
        const QWidget* content = input_page->input->widget();
        EXPECT_GE(content->height(), row(input_page->shownRows().back()).bottom());
    }
}

TEST_F(InputPageSim, ReadClampsTheCombos)
{
    startLinked(controller(12, 0, 14));
    // As a register word -1 is 65535. Both values must end at the last item, 2, so a word with its
    // top bit set counts as above the range and not as a negative that clamps to 0.
    for (const int kind : {3, -1}) {
        sim->setHolding(38, std::uint16_t(kind));
        sim->setHolding(43, 1);
        read();
        EXPECT_EQ(box(ISSL)->currentIndex(), 2) << kind;
        EXPECT_EQ(items(UNIT).size(), 4) << kind;
        EXPECT_EQ(shownKeys(), "ISSL UASL DPNT UCAL TPOL TPOH COEF UNIT LOL UPL PUOF IFLT") << kind;
    }
    sim->setHolding(38, 0);
    // One value beyond each list: 25 ends at item 19, 7 at item 1 and 5 at item 1. RTDS is checked
    // although the thermocouple layout hides it, since the read fills hidden combos as well.
    sim->setHolding(39, 25);
    sim->setHolding(40, 7);
    sim->setHolding(68, 5);
    read();
    EXPECT_EQ(box(TCSL)->currentText(), QStringLiteral("19 - C"));
    EXPECT_EQ(box(RTDS)->currentText(), QStringLiteral("1 - PT100"));
    EXPECT_EQ(box(CJNC)->currentText(), QStringLiteral("Yes"));
}

TEST_F(InputPageSim, UnitValueTwoWithTwoAndWithFourItems)
{
    startLinked(controller(12, 0, 14));
    // The stored 2 lies outside the two degree units and falls back to item 0, whereas a unit list
    // of four holds it as "U". The register stays the same for both reads; the kind decides.
    sim->setHolding(63, 2);
    read();
    EXPECT_EQ(items(UNIT), (QStringList{QStringLiteral("°C"), QStringLiteral("°F")}));
    EXPECT_EQ(box(UNIT)->currentText(), QStringLiteral("°C"));
    linear(0);
    read();
    EXPECT_EQ(items(UNIT), (QStringList{QStringLiteral("°C"), QStringLiteral("°F"), QStringLiteral("U"),
                                        QStringLiteral("_=No unit")}));
    EXPECT_EQ(box(UNIT)->currentText(), QStringLiteral("U"));
}

TEST_F(InputPageSim, DecimalsOfTheScaledRows)
{
    startLinked(controller(15, 0, 14));
    sim->setHolding(38, 2);
    sim->setHolding(43, 2);
    // This range spans the two calibration points (44, 45), the point table (46 to 62), the unit
    // (63) and LOL, UPL and PUOF (64 to 66).
    for (int reg = 44; reg <= 66; ++reg)
        sim->setHolding(reg, 1234);
    // IFLT and COEF have fixed decimals, one and three: 50 shows as 5.0 and 1000 as 1.000 for both
    // point positions.
    sim->setHolding(67, 50);
    sim->setHolding(169, 1000);
    sim->setHolding(179, 1234);
    sim->setHolding(180, 1234);
    struct Case {
        int point;
        const char* text;
    };
    // The process value's decimals follow the point position of the linear signal.
    // The point adjustments are filled too, though this layout does not show them.
    for (const Case& c : {Case{0, "1234"}, Case{1, "123.4"}}) {
        sim->setHolding(42, std::uint16_t(c.point));
        read();
        EXPECT_EQ(Controller1->state().PvDecimals, c.point);
        for (const Row r : {TPOL, TPOH, PO00, PO16, LOL, UPL, PUOF, LPAD, UPAD})
            EXPECT_EQ(edit(r)->text(), QString::fromLatin1(c.text)) << rows()[r].key;
        EXPECT_EQ(edit(IFLT)->text(), QStringLiteral("5.0"));
        EXPECT_EQ(edit(COEF)->text(), QStringLiteral("1.000"));
    }
    // A failed read of the decimals keeps the ones read last.
    sim->setHolding(42, 3);
    // The decimals are the page's first request, so one failure hits just them. The rest of the
    // read succeeds and is formatted with the old single decimal, although register 42 now holds
    // 3.
    failReads(1);
    read();
    EXPECT_EQ(Controller1->state().PvDecimals, 1);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("123.4"));
}

TEST_F(InputPageSim, PointPickRescalesAndWritesNothing)
{
    startLinked(controller(12, 0, 14));
    linear(2);
    for (int reg = 44; reg <= 66; ++reg)
        sim->setHolding(reg, 1234);
    read();
    // The unit, inside the block read, stays as the user left it.
    box(UNIT)->setCurrentIndex(2);
    sim->clearRequests();
    // pick() acts as the user and runs the change handler, unlike setCurrentIndex() above. The
    // handler reads the block from 44 again and formats it with the picked decimals: 1234 becomes
    // 12.34.
    pick(DPNT, 2);
    for (const Row r : {TPOL, TPOH, PO00, pointRow(8), PO16, LOL, UPL, PUOF})
        EXPECT_EQ(edit(r)->text(), QStringLiteral("12.34")) << rows()[r].key;
    // Register 63 holds 1234 and comes along with the block, so a handler that refilled the unit
    // from it would lose the user's choice.
    EXPECT_EQ(box(UNIT)->currentIndex(), 2);
    pick(DPNT, 0);
    for (const Row r : {TPOL, PO16, LOL, PUOF})
        EXPECT_EQ(edit(r)->text(), QStringLiteral("1234")) << rows()[r].key;
    EXPECT_TRUE(writes().empty());
    // Function 3 at register 44 proves that the new texts come from the controller's words and not
    // from shifting the point in the edits.
    EXPECT_TRUE(readAsked(3, 44));

    // A failed read changes nothing.
    edit(LOL)->setText(QStringLiteral("7"));
    // The typed 7 is a marker: a successful pick would replace it with 1.234.
    failReads(1);
    pick(DPNT, 3);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("7"));
    EXPECT_EQ(edit(TPOL)->text(), QStringLiteral("1234"));
}

TEST_F(InputPageSim, SensorTypePickScalesTheWorkingScale)
{
    startLinked(controller(12, 0, 14));
    sim->setHolding(64, 1234);
    sim->setHolding(65, -50);
    sim->setHolding(66, 5);
    // The picked type sets the decimals of the three scale rows. TCSL items 3 and 5 and RTDS item
    // 1 carry one decimal, so 1234, -50 and 5 show as 123.4, -5.0 and 0.5; the other items used
    // here show whole numbers.
    struct Case {
        Row row;
        int index;
        const char* lol;
        const char* upl;
        const char* puof;
    };
    // clang-format off
    const Case cases[] = {
        {TCSL, 3, "123.4", "-5.0", "0.5"}, {TCSL, 2, "1234", "-50", "5"},
        {RTDS, 1, "123.4", "-5.0", "0.5"}, {RTDS, 0, "1234", "-50", "5"},
    };
    // clang-format on
    // Whatever decimals the page read with: K in whole degrees, then K with one decimal.
    for (const int readType : {4, 5}) {
        sim->setHolding(39, std::uint16_t(readType));
        read();
        // Type 4 gives 0 decimals and type 5 gives 1, which the remainder by two expresses. Both
        // starting points run the same cases, so a handler using the decimals of the last read
        // instead of the picked type would fail.
        EXPECT_EQ(Controller1->state().PvDecimals, readType % 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(readType);
            pick(c.row, c.index);
            EXPECT_EQ(edit(LOL)->text(), QString::fromLatin1(c.lol));
            EXPECT_EQ(edit(UPL)->text(), QString::fromLatin1(c.upl));
            EXPECT_EQ(edit(PUOF)->text(), QString::fromLatin1(c.puof));
        }
    }
    // The last case left RTDS item 0 with 1234 shown. Type 5 would turn that into 123.4, so the
    // unchanged text shows that a failed read skips the rescaling.
    failReads(1);
    pick(TCSL, 5);
    EXPECT_EQ(edit(LOL)->text(), QStringLiteral("1234"));
    EXPECT_TRUE(writes().empty());
}

TEST_F(InputPageSim, TypePickThenPageWriteStoresTheScaleAndAdjustmentsUnchanged)
{
    startLinked(controller(15, 0, 14));
    sim->setHolding(39, 4); // K, whole degrees
    sim->setHolding(64, 0);
    sim->setHolding(65, 800);
    sim->setHolding(66, 3);
    sim->setHolding(179, 12);
    sim->setHolding(180, -7);
    read();
    EXPECT_EQ(edit(LPAD)->text(), QStringLiteral("12"));
    // The pick must reformat the adjustments along with the scale. The type is written ahead of
    // them, so a 12 left in the edit would be sent under one decimal as 120 instead of the stored
    // 12.
    pick(TCSL, 5); // K with one decimal
    EXPECT_EQ(edit(LPAD)->text(), QStringLiteral("1.2"));
    EXPECT_EQ(edit(UPAD)->text(), QStringLiteral("-0.7"));
    EXPECT_EQ(edit(UPL)->text(), QStringLiteral("80.0"));
    sim->clearRequests();
    input_page->WritePageToDevice();
    EXPECT_TRUE(dialogs.messages.empty());
    // Same words as stored, now under type 5: 80.0 goes out as 800 and -0.7 as -7. Registers 38,
    // 63, 67 and 68 are not set by this test and carry what the simulator started with.
    const std::vector<std::pair<int, int>> expected{{38, 0}, {39, 5},   {63, 0}, {179, 12}, {180, -7},
                                                    {64, 0}, {65, 800}, {66, 3}, {67, 10},  {68, 1}};
    EXPECT_EQ(writes(), expected);

    // Before version 15 the adjustments are neither shown nor read.
    Controller1->setIdentity(Controller1->state().DeviceType, 14);
    // Lets the page take in version 14 before the requests are cleared, so the check below covers
    // the pick's own reads.
    read();
    sim->clearRequests();
    pick(TCSL, 4);
    EXPECT_FALSE(readAsked(3, 179));
}

TEST_F(InputPageSim, SelectionsFromCodeRunNoHandler)
{
    startLinked(controller(12, 0, 14));
    read();
    // Each of these selections, if it ran its handler, would show up here as a request, a changed
    // layout or a rescaled LOL. The snapshot therefore detects code that connects to a signal also
    // raised by setCurrentIndex().
    const std::string before = shownKeys();
    const QString lol = edit(LOL)->text();
    sim->clearRequests();
    box(ISSL)->setCurrentIndex(2);
    box(UCAL)->setCurrentIndex(2);
    box(TCSL)->setCurrentIndex(5);
    box(RTDS)->setCurrentIndex(1);
    box(DPNT)->setCurrentIndex(3);
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(shownKeys(), before);
    EXPECT_EQ(edit(LOL)->text(), lol);

    // The signal range, the unit and the compensation have no pick handler.
    pick(UASL, 1);
    pick(UNIT, 1);
    pick(CJNC, 0);
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(shownKeys(), before);
    EXPECT_EQ(edit(LOL)->text(), lol);
}

TEST_F(InputPageSim, KindAndCalibrationPicksLayTheRowsOut)
{
    startLinked(controller(12, 0, 14));
    // Stored as 3 on purpose: the degree list cannot show it, but the list of the linear signal
    // can, as "_=No unit".
    sim->setHolding(63, 3);
    read();
    EXPECT_EQ(box(UNIT)->currentIndex(), 0); // 3 is no degree unit
    const QString lol = edit(LOL)->text();

    sim->clearRequests();
    pick(ISSL, 2);
    EXPECT_EQ(items(UNIT).size(), 4);
    EXPECT_EQ(box(UNIT)->currentText(), QStringLiteral("_=No unit"));
    EXPECT_EQ(shownKeys(), "ISSL UASL DPNT UCAL COEF UNIT LOL UPL PUOF IFLT"); // UCAL 0 as read
    // The combo had already fallen back to item 0, so the handler has to ask the controller for
    // the unit again to recover the 3.
    EXPECT_TRUE(readAsked(3, 63));
    EXPECT_EQ(sim->requests().size(), 1u); // the unit, nothing else

    sim->clearRequests();
    pick(UCAL, 1);
    EXPECT_EQ(shownKeys(), "ISSL UASL DPNT UCAL TPOL TPOH COEF UNIT LOL UPL PUOF IFLT");
    pick(UCAL, 2);
    // Four rows from ISSL to UCAL, 17 points PO00 to PO16, then COEF, UNIT, LOL, UPL, PUOF and
    // IFLT.
    EXPECT_EQ(input_page->shownRows().size(), 4u + 17u + 6u);
    // A calibration pick only rearranges rows whose values are already in the widgets, so it needs
    // no request.
    EXPECT_TRUE(sim->requests().empty());
    expectStacked(row(ISSL).editor()->y());

    // Controller unreachable: the unit list of the new kind, °C, the layout, nothing else.
    failReads(1);
    // The unit is the single read of a kind pick. Its failure must not stop the new layout,
    // because the rows of the old kind would otherwise stay under the new selection.
    pick(ISSL, 1);
    EXPECT_EQ(items(UNIT), (QStringList{QStringLiteral("°C"), QStringLiteral("°F")}));
    EXPECT_EQ(box(UNIT)->currentIndex(), 0);
    EXPECT_EQ(shownKeys(), "ISSL RTDS UNIT LOL UPL PUOF IFLT");
    EXPECT_EQ(edit(LOL)->text(), lol);
    EXPECT_TRUE(writes().empty());
}

TEST_F(InputPageSim, KindPickFollowsTheCalibrationShown)
{
    startLinked(controller(8, 0, 14));
    const std::string linear = "ISSL UASL DPNT UCAL UNIT LOL UPL PUOF IFLT";
    const std::string twoPoint = "ISSL UASL DPNT UCAL TPOL TPOH UNIT LOL UPL PUOF IFLT";
    // Just the beginning of the multi-point layout, up to the first point; the comparison below
    // cuts the shown keys to the expected length for this reason.
    const std::string multiPoint = "ISSL UASL DPNT UCAL " + std::string(rows()[PO00].key);
    struct Case {
        int calibration;
        std::string rows;
    };
    for (const Case& c : {Case{0, linear}, Case{1, twoPoint}, Case{2, multiPoint}}) {
        sim->setHolding(43, std::uint16_t(c.calibration));
        // Register 38 still holds 0, so each pass returns to the thermocouple before the pick. The
        // read fills UCAL while its row is hidden, and the pick takes the layout from that
        // selection.
        read(); // thermocouple
        pick(ISSL, 2);
        EXPECT_EQ(shownKeys().substr(0, c.rows.size()), c.rows) << c.calibration;
    }
    // No calibration selected: the multi-point layout.
    box(UCAL)->setCurrentIndex(-1);
    // ISSL is at item 2 already, so this relies on pick() running the handler even when the index
    // does not change. Version 8 has no COEF, hence five closing rows instead of six.
    pick(ISSL, 2);
    EXPECT_EQ(input_page->shownRows().size(), 4u + 17u + 5u);
}

TEST_F(InputPageSim, ExtensionBlockByVersion)
{
    struct Case {
        int version;
        bool read, coef, adjustments;
    };
    // The cases sit on both sides of each limit: the block is read at 9 and at 18 but not at 8 or
    // 19, and the adjustments are taken from it at 15 but not at 14.
    const Case cases[] = {{8, false, false, false}, {9, true, true, false}, {14, true, true, false},
                          {15, true, true, true},   {18, true, true, true}, {19, false, false, false}};
    startLinked(controller(8, 0, 14));
    sim->setHolding(169, 1500);
    sim->setHolding(179, 12);
    sim->setHolding(180, -7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Controller1->setIdentity(Controller1->state().DeviceType, c.version);
        // A marker no read could produce. Finding it afterwards proves that the edit was left
        // alone, which an old number could not show.
        for (const Row r : {COEF, LPAD, UPAD})
            edit(r)->setText(QStringLiteral("kept"));
        sim->clearRequests();
        read();
        EXPECT_EQ(readAsked(3, 169), c.read);
        EXPECT_EQ(edit(COEF)->text(), c.coef ? QStringLiteral("1.500") : QStringLiteral("kept"));
        EXPECT_EQ(edit(LPAD)->text(), c.adjustments ? QStringLiteral("12") : QStringLiteral("kept"));
        EXPECT_EQ(edit(UPAD)->text(), c.adjustments ? QStringLiteral("-7") : QStringLiteral("kept"));
    }
}

TEST_F(InputPageSim, MainBlockFailingLeavesNoRows)
{
    startLinked(controller(12, 0, 14));
    // Two failures are needed to reach the main block, since the decimals are read before it.
    failReads(2);
    input_page->show();
    EXPECT_TRUE(input_page->shownRows().empty());
    input_page->close();
    Form1->Timer1->stop();

    // The access level is applied before the main block, so it holds even
    // when that read fails.
    PasswordDlg->WriteAccess = false;
    failReads(2);
    sim->clearRequests();
    read();
    EXPECT_TRUE(readAsked(3, 38));
    // Goes through all rows and not just the shown ones: after this failure none is shown, yet
    // none may stay editable.
    for (const ParameterRow& r : input_page->Rows) {
        EXPECT_FALSE(r.editor()->isEnabled()) << r.def->key;
        EXPECT_FALSE(r.write->isEnabled()) << r.def->key;
    }
    EXPECT_FALSE(input_page->download_current->isEnabled());
    EXPECT_FALSE(input_page->download_all->isEnabled());
}

TEST_F(InputPageSim, PageWriteOrderThermocoupleVersion15)
{
    // The order is that of the rows on the page and not of the register numbers: the adjustments
    // 179 and 180 go out between the unit and LOL.
    pageWrite(15, 0, 0, {38, 39, 63, 179, 180, 64, 65, 66, 67, 68});
}

TEST_F(InputPageSim, PageWriteOrderTwoPointVersion9)
{
    // Kind, point position and calibration precede the points 44 and 45, and COEF (169) comes
    // ahead of the unit.
    pageWrite(9, 2, 1, {38, 41, 42, 43, 44, 45, 169, 63, 64, 65, 66, 67});
}

TEST_F(InputPageSim, PageWriteOrderMultiPointVersion8)
{
    std::vector<int> multi{38, 41, 42, 43};
    // The 17 points of the table. Registers 44 and 45 are absent because the two-point rows are
    // hidden in this layout, and 169 because version 8 has no COEF.
    for (int reg = 46; reg <= 62; ++reg)
        multi.push_back(reg);
    multi.insert(multi.end(), {63, 64, 65, 66, 67});
    pageWrite(8, 2, 2, multi);
}

TEST_F(InputPageSim, WriteGuardsOfTheRows)
{
    startLinked(controller(8, 0, 14));
    linear(0);
    read();
    sim->clearRequests();
    // COEF on version 8 sends nothing, even with a text.
    edit(COEF)->setText(QStringLiteral("1.000"));
    row(COEF).write->click();
    // An empty IFLT is sent neither by its button nor by the page write.
    edit(IFLT)->clear();
    row(IFLT).write->click();
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(dialogs.messages.empty());

    // An empty LOL goes to the range check from its button, which refuses it;
    // the page write skips it.
    edit(LOL)->clear();
    // The two ways of writing differ for an empty edit: the button of LOL passes it on and gets
    // one message, while the button of IFLT above stays silent.
    row(LOL).write->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    dialogs.messages.clear();
    input_page->WritePageToDevice();
    // 64 and 67 are missing because LOL and IFLT are empty, 169 because of version 8. Registers 44
    // to 62 belong to points that calibration 0 hides.
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{38, 41, 42, 43, 63, 65, 66}));
    EXPECT_TRUE(dialogs.messages.empty());

    // Combo rows write their item index; none without a selection.
    sim->clearRequests();
    box(UASL)->setCurrentIndex(1);
    row(UASL).write->click();
    box(CJNC)->setCurrentIndex(-1);
    row(CJNC).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{41, 1}}));

    // Version 9: COEF written from its button.
    Controller1->setIdentity(Controller1->state().DeviceType, 9);
    sim->clearRequests();
    // The edit still holds the 1.000 typed at version 8. Now the same click sends it, with three
    // decimals as 1000.
    row(COEF).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{169, 1000}}));
}

TEST_F(InputPageSim, EditsTypeTheCommaKeyAsAPoint)
{
    startLinked(controller(12, 0, 14));
    // One edit from each group, including LPAD, which version 12 does not show.
    for (const Row r : {TPOL, pointRow(3), LOL, IFLT, COEF, LPAD}) {
        edit(r)->clear();
        QTest::keyClicks(edit(r), QStringLiteral("-1,5"));
        EXPECT_EQ(edit(r)->text(), QStringLiteral("-1.5")) << rows()[r].key;
        edit(r)->clear();
        // The key is translated without looking at the text, so a second point is accepted while
        // typing.
        QTest::keyClicks(edit(r), QStringLiteral("1,5.2"));
        EXPECT_EQ(edit(r)->text(), QStringLiteral("1.5.2")) << rows()[r].key;
    }
}

TEST_F(InputPageSim, WithoutWriteAccessThePageIsReadOnly)
{
    startLinked(controller(15, 0, 14));
    PasswordDlg->WriteAccess = false;
    read();
    expectReadOnly(*input_page);

    // A login while the page is open takes effect at the next read.
    PasswordDlg->WriteAccess = true;
    // Granting access by itself changes no widget; the buttons follow when the next read applies
    // the access level.
    EXPECT_FALSE(row(ISSL).write->isEnabled());
    input_page->upload_current->click();
    expectWritable(*input_page);
}

TEST_F(InputPageSim, ListLoadLaysOutByTheLoadedKindAndCalibration)
{
    startLinked(controller(12, 0, 14));
    read(); // thermocouple layout, UCAL 0
    QStringList lines{QStringLiteral("Technician Parameters"),
                      QString(),
                      QStringLiteral("ISSL=2"),
                      QStringLiteral("ucal=2"),
                      QStringLiteral("UNIT=3"),
                      QStringLiteral("DPNT=1")};
    // Builds PO00=0.0 up to PO16=16.0, each point with its own value, so that a shifted assignment
    // is noticed.
    for (int i = 0; i <= 16; ++i)
        lines << QStringLiteral("PO%1=%2.0").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    lines << QStringLiteral("LOL=1.5") << QStringLiteral("UPL=12.0") << QStringLiteral("PUOF=0.0")
          << QStringLiteral("COEF=2.000") << QStringLiteral("LPAd=3");
    set_page->setListLines(lines);
    sim->clearRequests();
    EXPECT_TRUE(input_page->LoadPageFromList());
    // Loading fills widgets only; nothing reaches the controller before a page write.
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(box(ISSL)->currentIndex(), 2);
    EXPECT_EQ(box(UCAL)->currentIndex(), 2);
    EXPECT_EQ(input_page->shownRows().size(), 4u + 17u + 6u);
    // UNIT=3 can be selected only in the list of four, so the load has to build the unit list for
    // the loaded kind before it sets the unit.
    EXPECT_EQ(items(UNIT).size(), 4);
    EXPECT_EQ(box(UNIT)->currentText(), QStringLiteral("_=No unit"));
    EXPECT_EQ(edit(PO16)->text(), QStringLiteral("16.0"));
    EXPECT_EQ(edit(LPAD)->text(), QStringLiteral("3"));
    EXPECT_EQ(edit(IFLT)->text(), QString()); // missing key empties the edit
    // Item 4 comes from the read at the start of the test.
    EXPECT_EQ(box(TCSL)->currentIndex(), 4);  // missing combo keeps its selection
    expectStacked(row(ISSL).editor()->y());

    // A following page write sends the calibration mode and its points.
    edit(IFLT)->setText(QStringLiteral("1.0"));
    input_page->WritePageToDevice();
    std::vector<int> expected{38, 41, 42, 43};
    for (int reg = 46; reg <= 62; ++reg)
        expected.push_back(reg);
    expected.insert(expected.end(), {169, 63, 64, 65, 66, 67});
    EXPECT_EQ(writtenRegisters(), expected);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(sim->holding(43), 2);
    // DPNT=1 is written to register 42 ahead of the points, so 16.0 has to go out as 160. COEF
    // keeps its own three decimals: 2.000 becomes 2000.
    EXPECT_EQ(std::int16_t(sim->holding(62)), 160); // one decimal, as the controller now reports
    EXPECT_EQ(std::int16_t(sim->holding(169)), 2000);
}

TEST_F(InputPageSim, ListLoadWithoutUnitKeepsTheUnitTheNewListHolds)
{
    startLinked(controller(12, 0, 14));
    sim->setHolding(63, 1);
    read(); // thermocouple, °F
    sim->clearRequests();
    // No UNIT line, so the selection must survive the change from two to four items: °F is item 1
    // in both lists.
    set_page->setListLines({QStringLiteral("Technician Parameters"), QString(), QStringLiteral("ISSL=2")});
    EXPECT_TRUE(input_page->LoadPageFromList());
    EXPECT_EQ(items(UNIT).size(), 4);
    EXPECT_EQ(box(UNIT)->currentText(), QStringLiteral("°F"));

    // "U" is not in the degree list: item 0.
    set_page->setListLines({QStringLiteral("UNIT=2")});
    EXPECT_TRUE(input_page->LoadPageFromList());
    EXPECT_EQ(box(UNIT)->currentText(), QStringLiteral("U"));
    // The list shrinks back to two items, and the selected item 2 no longer exists.
    set_page->setListLines({QStringLiteral("ISSL=1")});
    EXPECT_TRUE(input_page->LoadPageFromList());
    EXPECT_EQ(items(UNIT), (QStringList{QStringLiteral("°C"), QStringLiteral("°F")}));
    EXPECT_EQ(box(UNIT)->currentIndex(), 0);
    EXPECT_EQ(shownKeys(), "ISSL RTDS UNIT LOL UPL PUOF IFLT");
    EXPECT_TRUE(sim->requests().empty());
}

TEST_F(InputPageSim, ListCheckFindsABadValueAndChangesNothing)
{
    startLinked(controller(12, 0, 14));
    read();
    // LOL=99 and ISSL=2 are valid and stand before the bad line, so unchanged widgets prove that
    // the whole list is checked before the first value is set.
    set_page->setListLines({QStringLiteral("Technician Parameters"), QString(), QStringLiteral("ISSL=2"),
                            QStringLiteral("LOL=99"), QStringLiteral("CJNC=yes")});
    const std::string before = shownKeys();
    const QString lol = edit(LOL)->text();
    EXPECT_EQ(input_page->checkListLoad(set_page->listLines()),
              (ListRefusal{.key = QStringLiteral("CJNC"), .line = 5, .value = QStringLiteral("yes"), .combo = true}));
    EXPECT_FALSE(input_page->LoadPageFromList());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(box(ISSL)->currentIndex(), 0);
    EXPECT_EQ(edit(LOL)->text(), lol);
    EXPECT_EQ(shownKeys(), before);

    // No input kind after the load: no rows.
    set_page->setListLines({QStringLiteral("ISSL=7")});
    // The check asks for a number, not for an existing item, so 7 passes. The load then finds no
    // such input kind, which leaves ISSL without a usable selection and the page without rows.
    EXPECT_EQ(input_page->checkListLoad(set_page->listLines()), std::nullopt);
    EXPECT_TRUE(input_page->LoadPageFromList());
    EXPECT_TRUE(input_page->shownRows().empty());
}

TEST_F(InputPageSim, ShowAppliesTheLanguageAndReads)
{
    startLinked(controller(12, 0, 14));
    Controller1->setLanguage(1);
    input_page->show();
    EXPECT_EQ(input_page->windowTitle(), QStringLiteral("Input Type Page    "));
    // The main window's controls are locked while the page is open and released by its close.
    EXPECT_FALSE(Form1->controlsEnabled());
    EXPECT_EQ(shownKeys(), "ISSL TCSL UNIT LOL UPL PUOF IFLT CJNC");
    EXPECT_EQ(box(ISSL)->currentText(), QStringLiteral("TC"));
    input_page->close();
    EXPECT_TRUE(Form1->controlsEnabled());
    Form1->Timer1->stop();

    Controller1->setLanguage(2);
    input_page->show();
    EXPECT_EQ(input_page->windowTitle(), QStringLiteral("Konfiguration Eingang"));
    EXPECT_EQ(items(ISSL),
              (QStringList{QStringLiteral("Thermoelem."), QStringLiteral("PT100"), QStringLiteral("andere")}));
    EXPECT_EQ(items(CJNC), (QStringList{QStringLiteral("nein"), QStringLiteral("ja")}));
    EXPECT_EQ(box(CJNC)->currentText(), QStringLiteral("ja"));
    // LPAD is hidden at version 12, but its caption is translated too, so a later layout can show
    // it without setting texts.
    EXPECT_EQ(row(LPAD).caption->text(), QStringLiteral("179 - Der untere Einstellungswert der Inputskala"));
    // The number in a caption is not the register to use in a request: ISSL reads 39 here and is
    // register 38.
    EXPECT_EQ(row(ISSL).caption->text(), QStringLiteral("39 - Eingangstyp"));
    // The linear signal's unit list ends with the no-unit item of the language.
    pick(ISSL, 2);
    EXPECT_EQ(items(UNIT).back(), QStringLiteral("_=ohne Einheit"));
    input_page->close();
    Form1->Timer1->stop();
}

TEST_F(InputPageSim, PollTickOpensThePageRequested)
{
    startLinked(controller(12, 0, 14));
    Form1->PageRequest[TForm1::InputTypePageItem] = 1;
    Form1->Timer1->start();
    // Runs the tick directly instead of waiting for the timer. It has to act on the request flag,
    // open the page and stop the polling.
    Form1->Timer1Timer();
    EXPECT_FALSE(input_page->isHidden());
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_EQ(shownKeys(), "ISSL TCSL UNIT LOL UPL PUOF IFLT CJNC");
    input_page->close();
    Form1->Timer1->stop();
}

TEST_F(InputPageSim, StartUpReadsThePageFirst)
{
    SimOptions options = controller(15, 0, 14);
    options.type = 5;
    // Must exist before startProgram(), with the baud rate of the simulator, for the program to
    // find its link settings at start-up.
    writeFile("comcnf.dat", linkSettingsFor(options.baud));
    startSimulatorInProcess(options);
    // Set before the program starts, so the RTDS layout below can only come from the start-up's
    // own read.
    sim->setHolding(38, 1);
    startProgram();
    ASSERT_TRUE(input_page->isHidden());
    EXPECT_EQ(shownKeys(), "ISSL RTDS UNIT LPAd uPAd LOL UPL PUOF IFLT");
    // The page's main block is the first holding read after the identification.
    const auto requests = sim->requests();
    // -1 means not found. Both would be equal if no read had been recorded, which is why mainBlock
    // is checked first.
    int firstPageRead = -1, mainBlock = -1;
    for (int i = 0; i < int(requests.size()); ++i) {
        const auto& b = requests[std::size_t(i)].bytes;
        // Byte 1 is the function code; short frames and anything but a holding read (3) are passed
        // over before the address bytes are touched.
        if (b.size() < 4 || b[1] != 3)
            continue;
        // The address is sent high byte first: 0x00 and 0x26 give 38.
        const int reg = b[2] << 8 | b[3];
        // Register 166 is left out because it belongs to the identification, which comes before
        // the page reads.
        if (reg != 166 && firstPageRead < 0)
            firstPageRead = i;
        if (reg == 38 && mainBlock < 0)
            mainBlock = i;
    }
    EXPECT_GE(mainBlock, 0);
    EXPECT_EQ(firstPageRead, mainBlock);
    Form1->Timer1->stop();
}

TEST_F(InputPageSim, LayoutsRenderedToPictures)
{
    startLinked(controller(15, 0, 14));
    // The language defaults to 1, so only the German case has to name it.
    struct Case {
        int version, kind, calibration;
        const char* name;
        int language = 1;
    };
    const Case cases[] = {{15, 0, 0, "thermocouple"}, {15, 1, 0, "resistance"},  {12, 2, 0, "linear"},
                          {12, 2, 1, "two_point"},    {12, 2, 2, "multi_point"}, {15, 2, 1, "two_point_de", 2}};
    for (const Case& c : cases) {
        Controller1->setLanguage(c.language);
        Controller1->setIdentity(Controller1->state().DeviceType, c.version);
        sim->setHolding(38, std::uint16_t(c.kind));
        sim->setHolding(43, std::uint16_t(c.calibration));
        input_page->show();
        // Lets the events queued by show() run first, so that the pictures are taken of the
        // finished layout.
        QCoreApplication::processEvents();
        // The whole scroll box content, so that every shown row is in the picture.
        const QImage image = input_page->input->widget()->grab().toImage();
        const QImage window = input_page->grab().toImage();
        input_page->close();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("input_page_%1.png").arg(QLatin1String(c.name)))));
        EXPECT_TRUE(window.save(outputPath(QStringLiteral("input_page_%1_window.png").arg(QLatin1String(c.name)))));
        // The last shown row ends inside the picture.
        EXPECT_LE(row(input_page->shownRows().back()).bottom(), image.height());
    }
    Form1->Timer1->stop();
}
