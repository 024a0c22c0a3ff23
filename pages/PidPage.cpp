/*
 * Runs the PID page: it builds one scrollable column of rows and moves their values between the
 * edits, the controller and a parameter list. A device read and a list load end alike: the roles
 * of the three outputs go into the heat and cool flags, and the flags pick which rows show. Those
 * flags outlive each read, since an output may have to keep its earlier role. A layout only shows
 * rows, so HideAllRows must run before it. AR is the exception: its value may stand in a check box
 * instead of its edit.
 */
#include "pages/PidPage.h"

#include "paramset/ParameterList.h"
#include "platform/Language.h"
#include "platform/ScreenCursor.h"
#include "rules/AutomaticAr.h"
#include "rules/Controller.h"
#include "rules/Registers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace PidPageRules;

namespace {

constexpr int PageWidth = 580;
constexpr int PageHeight = 280;
constexpr int RowsTop = 10;
constexpr RowGeometry Geometry{.captionWidth = 340, .mnemonicLeft = 352, .editorLeft = EditorLeft};

} // namespace

Tpid_page::Tpid_page(Controller& controller, PageHost& host, QWidget* parent)
    : TParameterPage(controller, host, QStringLiteral("pid_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);
    ScrollBox2 = new QScrollArea(this);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    ScrollBox2->setGeometry(0, ToolBarHeight + 2, PageWidth, PageHeight - ToolBarHeight - 2);
    ScrollBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox2->setFrameShape(QFrame::NoFrame);
    RowsPanel = new QWidget;
    RowsPanel->setObjectName(QStringLiteral("ScrollBox2Rows"));
    buildRows(rows(), {RowsPanel}, RowsTop, Geometry);
    RowsPanel->setFixedSize(PageWidth - 20, 2 * RowsTop + RowCount * Geometry.height);
    ScrollBox2->setWidget(RowsPanel);

    AR_TEXT = row(AR).edit;
    OLTC_TEXT = row(OLTC).edit;
    AUTOMATIC_AR_CHECK = row(AR).check;
    // The edit gives up its left part to the box: it starts at 420 + 56 = 476 and is 102 - 56 = 46
    // wide, so its right edge stays at 522 like that of the other edits.
    AR_TEXT->setGeometry(EditorLeft + ArBoxWidth, AR_TEXT->y(), NarrowArWidth, AR_TEXT->height());
    // clicked comes from the user alone, not from setChecked, so the code that sets the box after
    // a read or a list load has to set the edit's visibility itself.
    connect(AUTOMATIC_AR_CHECK, &QCheckBox::clicked, this, [this] { AUTOMATIC_AR_CHECKClick(); });

    applyRowTexts();
    setWindowTitle(pageText(1, WindowText));
}

QString Tpid_page::pageText(int language, int entry) const
{
    return QString::fromUtf8(tableText(PidPageTexts, language, entry));
}

void Tpid_page::layoutForVersion(int deviceVersion)
{
    if (ControllerState::versionIn(deviceVersion, 14, 18)) {
        setCompanionShown(row(AR), true);
        AR_TEXT->setGeometry(EditorLeft + ArBoxWidth, AR_TEXT->y(), NarrowArWidth, AR_TEXT->height());
    } else {
        AR_TEXT->setGeometry(OLTC_TEXT->x(), AR_TEXT->y(), OLTC_TEXT->width(), AR_TEXT->height());
    }
}

void Tpid_page::ApplyTexts()
{
    applyPageTexts();
    HideAllRows();
}

void Tpid_page::HideAllRows()
{
    hideAllRows();
    setCompanionShown(row(AR), false);
}

void Tpid_page::ApplyAccessLevel()
{
    TParameterPage::ApplyAccessLevel();
    // The box only hides or shows the AR edit; the access leaves it alone.
    AUTOMATIC_AR_CHECK->setEnabled(true);
}

void Tpid_page::upload_currentClick()
{
    setHourglass();
    // If an output went from heating to cooling since the last read, the rows P-HT to OLTH would
    // otherwise stay on screen, with the cooling rows stacked onto the same place.
    HideAllRows();
    ReadPageFromDevice();
    setDefaultCursor();
}

// Reading.

void Tpid_page::readForWhole()
{
    HideAllRows();
    readPageLabelled();
}

void Tpid_page::ReadPageFromDevice()
{
    ApplyAccessLevel();
    // The decimals come before the rows, as AR, SUOF, STRN and O-DB are formatted with them. The
    // layout comes last, because it hides or shows the AR edit by the check that readRows has just
    // set.
    controller.readPvDecimals();
    decideOutputRoles();
    readRows();
    layOutByRoles();
}

std::array<OutputRole, 3> Tpid_page::flaggedRoles() const
{
    std::array<OutputRole, 3> roles;
    for (std::size_t k = 0; k < 3; ++k)
        roles[k] = {.heating = PidHeatFlags[k] != 0, .cooling = PidCoolFlags[k] != 0};
    return roles;
}

void Tpid_page::setRoleFlags(const std::array<OutputRole, 3>& roles)
{
    for (std::size_t k = 0; k < 3; ++k) {
        PidHeatFlags[k] = roles[k].heating ? 1 : 0;
        PidCoolFlags[k] = roles[k].cooling ? 1 : 0;
    }
}

void Tpid_page::layOutByRoles()
{
    switch (layoutFor(flaggedRoles())) {
    case Layout::HeatCool: ShowHeatCoolRows(); break;
    case Layout::Heat: ShowHeatRows(); break;
    case Layout::Cool: ShowCoolRows(); break;
    case Layout::NoPid: ShowNoPidRows(); break;
    }
    // The layout has shown the whole AR row, so a checked box must hide the edit again. isHidden
    // is asked rather than isVisible, which is false for every child while the page window itself
    // is closed.
    if (!AUTOMATIC_AR_CHECK->isHidden())
        AR_TEXT->setVisible(!AUTOMATIC_AR_CHECK->isChecked());
}

void Tpid_page::decideOutputRoles()
{
    using Slot = ControllerState::OutputSlot;
    constexpr int OutRegisters[3] = {Holding::OUT1, Holding::OUT2, Holding::OUT3};
    constexpr Slot OutSlots[3] = {Slot::OUT1, Slot::OUT2, Slot::OUT3};
    constexpr Slot ConSlots[3] = {Slot::CON1, Slot::CON2, Slot::CON3};
    constexpr int OuaRegisters[2] = {Holding::OUA1, Holding::OUA2};
    constexpr Slot OuaSlots[2] = {Slot::OUA1, Slot::OUA2};
    // Reads that also leave what they found in the shared output cache; what
    // the read does not ask for is not known.
    ReadSelections = {};
    // Called only for an output with a switching module's code. Any result but 1 counts as a
    // failed read and leaves the output's entry in ReadSelections empty. One read of two registers
    // brings OUT as value 0 and CON as value 1.
    auto outCon = [&](int k) -> std::optional<OutCon> {
        if (controller.readHolding(OutRegisters[k], 2) != 1)
            return std::nullopt;
        controller.setOutputConfig(OutSlots[k], controller.value(0));
        controller.setOutputConfig(ConSlots[k], controller.value(1));
        return ReadSelections.outCon[std::size_t(k)] = OutCon{.out = controller.value(0), .con = controller.value(1)};
    };
    auto oua = [&](int k) -> std::optional<int> {
        if (controller.readHolding(OuaRegisters[k]) != 1)
            return std::nullopt;
        controller.setOutputConfig(OuaSlots[k], controller.value(0));
        return ReadSelections.oua[std::size_t(k)] = int(controller.value(0));
    };
    setRoleFlags(outputRoles(host.loginModuleCodes().io1, host.loginModuleCodes().io2, flaggedRoles(), outCon, oua));
}

void Tpid_page::readRows()
{
    // One block covers registers 69 to 90, so a row's index is also its value's index: SUOF, row
    // 16, is register 85. If the read fails, the edits and the box keep what they held.
    const auto values = readBlock(FirstRegister, RowCount);
    if (!values)
        return;
    for (int i = 0; i < RowCount; ++i)
        if (i != AR)
            showValue(Rows[std::size_t(i)], (*values)[std::size_t(i)]);
    const int ar = (*values)[AR];
    if (isAutomaticAr(std::uint16_t(ar))) {
        AUTOMATIC_AR_CHECK->setChecked(true);
        AR_TEXT->setVisible(false);
        // Without the box the page cannot show the automatic setting: an
        // empty edit keeps the AR button and a page write from replacing it
        // with an older text.
        if (!controller.state().version14to18())
            AR_TEXT->clear();
    } else {
        showValue(row(AR), ar);
        AUTOMATIC_AR_CHECK->setChecked(false);
    }
}

// Layouts.

void Tpid_page::showLayout(Layout layout)
{
    std::vector<int> indices;
    for (const Row r : layoutRows(layout))
        indices.push_back(r);
    // Stacking moves the box with its row.
    showRowsStacked(indices, row(P_HT).caption->y());
    if (layoutHasAr(layout) && controller.state().version14to18())
        setCompanionShown(row(AR), true);
    fitScrollContent(ScrollBox2, 0, RowsTop);
}

void Tpid_page::ShowHeatCoolRows()
{
    showLayout(Layout::HeatCool);
}

void Tpid_page::ShowHeatRows()
{
    showLayout(Layout::Heat);
}

void Tpid_page::ShowCoolRows()
{
    showLayout(Layout::Cool);
}

void Tpid_page::ShowNoPidRows()
{
    showLayout(Layout::NoPid);
}

void Tpid_page::AUTOMATIC_AR_CHECKClick()
{
    AR_TEXT->setVisible(!AUTOMATIC_AR_CHECK->isChecked());
}

// Writing.

bool Tpid_page::automaticArBoxShownAndChecked() const
{
    // The check alone is not enough: readRows also sets it on versions that do not show the box,
    // and there it must not turn a write into the automatic value.
    return !AUTOMATIC_AR_CHECK->isHidden() && AUTOMATIC_AR_CHECK->isChecked();
}

void Tpid_page::sendRow(ParameterRow& r)
{
    if (&r != &row(AR)) {
        TParameterPage::sendRow(r);
        return;
    }
    if (automaticArBoxShownAndChecked())
        controller.WriteRegister(Holding::AR, AutomaticAr);
    else if (!AR_TEXT->text().isEmpty())
        writeParameter(Holding::AR, AR_TEXT);
}

void Tpid_page::WritePageToDevice()
{
    // The guard passed here is stricter than the Always of the rows' own specs: in the Heat layout
    // the eight rows CCOE to OLTC are not shown, and so they are not written.
    for (ParameterRow& r : Rows) {
        if (&r == &row(AR) && automaticArBoxShownAndChecked())
            writeRowValue(r, AutomaticAr);
        else
            writeRow(r, WriteGuard::WhenShownAndFilled);
    }
}

// List load: every edit takes its value (a missing key empties it); "ot.Ar"
// for AR checks the box instead. No row is a combo, so no list is refused.
// Then the page lays itself out as a read would for the output roles of the
// list, on the modules of the login; nothing is read.

void Tpid_page::applyListLoad(const QStringList& lines)
{
    for (ParameterRow& r : Rows) {
        const QString value = listValue(lines, r.mnemonic->text());
        if (&r != &row(AR)) {
            r.edit->setText(value);
        } else if (isAutomaticArText(value.toStdString())) {
            AUTOMATIC_AR_CHECK->setChecked(true);
            AR_TEXT->setVisible(false);
            // As after a read: without the box the AR button must not send the
            // edit's older text in place of the automatic setting.
            if (!controller.state().version14to18())
                AR_TEXT->clear();
        } else {
            AUTOMATIC_AR_CHECK->setChecked(false);
            AR_TEXT->setVisible(true);
            AR_TEXT->setText(value);
        }
    }
    // The fallback is the last device read, not an earlier list, as ReadSelections stays unchanged
    // here. Only the flags carry over from one list to the next: they are the previous roles, for
    // an output whose role the list does not decide.
    const OutputSelections loaded = listSelections(lines, ReadSelections);
    setRoleFlags(outputRoles(
        host.loginModuleCodes().io1, host.loginModuleCodes().io2, flaggedRoles(),
        [&](int k) { return loaded.outCon[std::size_t(k)]; }, [&](int k) { return loaded.oua[std::size_t(k)]; }));
    HideAllRows();
    layOutByRoles();
}
