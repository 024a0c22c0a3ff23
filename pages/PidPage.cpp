#include "pages/PidPage.h"

#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "paramset/ParameterList.h"
#include "pages/SetPage.h"
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "rules/AutomaticAr.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace PidPageRules;

namespace {

constexpr int PageWidth = 580;
constexpr int PageHeight = 280;
constexpr int RowsTop = 10;
constexpr RowGeometry Geometry{.captionWidth = 340, .mnemonicLeft = 352, .editorLeft = 420};
// The AR row shares the edit column: the box at its left edge, a narrow edit
// right of it.
constexpr int BoxWidth = 56;
constexpr int NarrowArWidth = 46;

int languageIndex(int language)
{
    return language >= 0 && language <= 2 ? language : 1;
}

} // namespace

Tpid_page::Tpid_page(QWidget* parent) : TParameterPage(QStringLiteral("pid_page"), parent)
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
    AUTOMATIC_AR_CHECK = new QCheckBox(QString::fromLatin1(AutomaticArText), RowsPanel);
    AUTOMATIC_AR_CHECK->setObjectName(QStringLiteral("AUTOMATIC_AR_CHECK"));
    AUTOMATIC_AR_CHECK->setGeometry(Geometry.editorLeft, AR_TEXT->y(), BoxWidth, Geometry.height);
    AUTOMATIC_AR_CHECK->hide();
    AR_TEXT->setGeometry(Geometry.editorLeft + BoxWidth, AR_TEXT->y(), NarrowArWidth, AR_TEXT->height());
    connect(AUTOMATIC_AR_CHECK, &QCheckBox::clicked, this, [this] { AUTOMATIC_AR_CHECKClick(); });

    applyRowTexts();
    setWindowTitle(pageText(1, WindowText));
}

QString Tpid_page::pageText(int language, int entry) const
{
    return entry >= 0 && entry < TextCount ? QString::fromUtf8(PidPageTexts[languageIndex(language)][entry])
                                           : QString();
}

void Tpid_page::layoutForVersion(int deviceVersion)
{
    if (automaticArBoxApplies(deviceVersion)) {
        AUTOMATIC_AR_CHECK->setVisible(true);
        AR_TEXT->setGeometry(AUTOMATIC_AR_CHECK->x() + BoxWidth, AR_TEXT->y(), NarrowArWidth, AR_TEXT->height());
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
    AUTOMATIC_AR_CHECK->setVisible(false);
}

void Tpid_page::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    for (ParameterRow& r : Rows)
        applyAccess(r);
}

void Tpid_page::upload_currentClick()
{
    setHourglass();
    HideAllRows();
    ReadPageFromDevice();
    setDefaultCursor();
}

// Reading.

void Tpid_page::ReadPageFromDevice()
{
    ApplyAccessLevel();
    if (Form1->readInput(8) == 1)
        Form1->PvDecimals = Form1->value(0);
    decideOutputRoles();
    readRows();

    std::array<OutputRole, 3> roles;
    for (std::size_t k = 0; k < 3; ++k)
        roles[k] = {.heating = PidHeatFlags[k] != 0, .cooling = PidCoolFlags[k] != 0};
    switch (layoutFor(roles)) {
    case Layout::HeatCool: ShowHeatCoolRows(); break;
    case Layout::Heat: ShowHeatRows(); break;
    case Layout::Cool: ShowCoolRows(); break;
    case Layout::NoPid: ShowNoPidRows(); break;
    }
    if (!AUTOMATIC_AR_CHECK->isHidden())
        AR_TEXT->setVisible(!AUTOMATIC_AR_CHECK->isChecked());
}

void Tpid_page::decideOutputRoles()
{
    using Slot = ControllerState::OutputSlot;
    // Reads that also leave what they found in the shared output cache.
    auto outCon = [](int reg, Slot out, Slot con) {
        return [=]() -> std::optional<OutCon> {
            if (Form1->readHolding(reg, 2) != 1)
                return std::nullopt;
            Form1->OutputConfig[out] = Form1->value(0);
            Form1->OutputConfig[con] = Form1->value(1);
            return OutCon{.out = Form1->value(0), .con = Form1->value(1)};
        };
    };
    auto oua = [](int reg, Slot slot) {
        return [=]() -> std::optional<int> {
            if (Form1->readHolding(reg) != 1)
                return std::nullopt;
            Form1->OutputConfig[slot] = Form1->value(0);
            return int(Form1->value(0));
        };
    };
    auto noRead = []() -> std::optional<int> { return std::nullopt; };

    const std::array<OutputRole, 3> previous = {{
        {.heating = PidHeatFlags[0] != 0, .cooling = PidCoolFlags[0] != 0},
        {.heating = PidHeatFlags[1] != 0, .cooling = PidCoolFlags[1] != 0},
        {.heating = PidHeatFlags[2] != 0, .cooling = PidCoolFlags[2] != 0},
    }};
    const std::array<OutputRole, 3> roles = {
        decideRole(PasswordDlg->ModuleCodeIO1, previous[0], outCon(91, Slot::OUT1, Slot::CON1), oua(100, Slot::OUA1)),
        decideRole(PasswordDlg->ModuleCodeIO2, previous[1], outCon(102, Slot::OUT2, Slot::CON2), oua(111, Slot::OUA2)),
        decideRole(ModuleCode::SwitchingA, previous[2], outCon(113, Slot::OUT3, Slot::CON3), noRead),
    };
    for (std::size_t k = 0; k < 3; ++k) {
        PidHeatFlags[k] = roles[k].heating ? 1 : 0;
        PidCoolFlags[k] = roles[k].cooling ? 1 : 0;
    }
}

void Tpid_page::readRows()
{
    if (Form1->readHolding(FirstRegister, RowCount) != 1)
        return;
    for (int i = 0; i < RowCount; ++i)
        if (i != AR)
            showValue(Rows[std::size_t(i)], Form1->value(i));
    const std::uint16_t ar = Form1->word(AR);
    if (isAutomaticAr(ar)) {
        AUTOMATIC_AR_CHECK->setChecked(true);
        AR_TEXT->setVisible(false);
        // Without the box the page cannot show the automatic setting: an
        // empty edit keeps the AR button and a page write from replacing it
        // with an older text.
        if (!automaticArBoxApplies(Form1->DeviceVersion))
            AR_TEXT->clear();
    } else {
        showValue(row(AR), Form1->value(AR));
        AUTOMATIC_AR_CHECK->setChecked(false);
    }
}

// Layouts.

void Tpid_page::showLayout(Layout layout)
{
    std::vector<int> indices;
    for (const Row r : layoutRows(layout))
        indices.push_back(r);
    showRowsStacked(indices, row(P_HT).caption->y());
    if (layoutHasAr(layout)) {
        AUTOMATIC_AR_CHECK->move(AUTOMATIC_AR_CHECK->x(), row(AR).caption->y());
        if (automaticArBoxApplies(Form1->DeviceVersion))
            AUTOMATIC_AR_CHECK->setVisible(true);
    }
    RowsPanel->setFixedHeight(Rows[std::size_t(indices.back())].bottom() + RowsTop);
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
    return !AUTOMATIC_AR_CHECK->isHidden() && AUTOMATIC_AR_CHECK->isChecked();
}

void Tpid_page::sendRow(ParameterRow& r)
{
    if (&r != &row(AR)) {
        TParameterPage::sendRow(r);
        return;
    }
    if (automaticArBoxShownAndChecked())
        Form1->WriteRegister(AntiResetWindupRegister, AutomaticAr);
    else if (!AR_TEXT->text().isEmpty())
        Form1->WriteParameter(AntiResetWindupRegister, AR_TEXT);
}

void Tpid_page::WritePageToDevice()
{
    for (ParameterRow& r : Rows) {
        if (&r == &row(AR) && automaticArBoxShownAndChecked())
            Form1->WriteRegister(AntiResetWindupRegister, AutomaticAr);
        else
            writeRow(r, WriteGuard::WhenShownAndFilled);
    }
}

// List load: every edit takes its value (a missing key empties it); "ot.Ar"
// for AR checks the box instead.

bool Tpid_page::LoadPageFromList()
{
    const QStringList lines = set_page->listLines();
    for (ParameterRow& r : Rows) {
        const QString value = listValue(lines, r.mnemonic->text());
        if (&r != &row(AR)) {
            r.edit->setText(value);
        } else if (isAutomaticArText(value.toStdString())) {
            AUTOMATIC_AR_CHECK->setChecked(true);
            AR_TEXT->setVisible(false);
            // As after a read: without the box the AR button must not send the
            // edit's older text in place of the automatic setting.
            if (!automaticArBoxApplies(Form1->DeviceVersion))
                AR_TEXT->clear();
        } else {
            AUTOMATIC_AR_CHECK->setChecked(false);
            AR_TEXT->setVisible(true);
            AR_TEXT->setText(value);
        }
    }
    return true;
}
