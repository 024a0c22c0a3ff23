#include "pages/GennPage.h"

#include "main/Forms.h"
#include "main/TForm1.h"
#include "paramset/ParameterList.h"
#include "pages/SetPage.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace GennPageRules;

namespace {

constexpr int PageWidth = 580;
constexpr int PageHeight = 262;
constexpr int RowsTop = 10;
constexpr RowGeometry Geometry{.captionWidth = 300, .mnemonicLeft = 312, .editorLeft = 380};

int languageIndex(int language)
{
    return language >= 0 && language <= 2 ? language : 1;
}

} // namespace

Tgenn_page::Tgenn_page(QWidget* parent) : TParameterPage(QStringLiteral("genn_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);
    const std::vector<QWidget*> sheets =
        buildSheets({TabNames.begin(), TabNames.end()}, {TabTextEntries.begin(), TabTextEntries.end()},
                    QRect(4, ToolBarHeight + 2, PageWidth - 8, PageHeight - ToolBarHeight - 6));
    genn = sheets[GennTab];
    comm = sheets[CommTab];
    pass = sheets[PassTab];
    buildRows(rows(), sheets, RowsTop, Geometry);

    for (const Row r : {OPPS, TCPS}) {
        row(r).edit->setEchoMode(QLineEdit::Password);
        row(r).edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    // As every show does, so that a write before the first show does not send
    // the second sensor's limits to a controller without the module.
    hideSecondSensorRows();

    applyRowTexts();
    setWindowTitle(pageText(1, GennTabText));
}

QString Tgenn_page::pageText(int language, int entry) const
{
    return entry >= 0 && entry < TextCount ? QString::fromUtf8(GennPageTexts[languageIndex(language)][entry])
                                           : QString();
}

QString Tgenn_page::itemText(int language, int entry) const
{
    return entry >= 0 && entry < ItemCount ? QString::fromUtf8(GennPageItems[languageIndex(language)][entry])
                                           : QString();
}

Tab Tgenn_page::activeTab() const
{
    const int sheet = activeSheet();
    return sheet >= 0 && sheet < TabCount ? Tab(sheet) : GennTab;
}

void Tgenn_page::hideSecondSensorRows()
{
    setRowShown(row(SUL2), false);
    setRowShown(row(SUU2), false);
}

// Show: second-sensor rows hidden, texts and window caption, and the LDEF and
// AFLT items rebuilt (which clears their selection until the read).
void Tgenn_page::ApplyTexts()
{
    hideSecondSensorRows();
    applyPageTexts();
}

void Tgenn_page::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    for (ParameterRow& r : Rows)
        applyAccess(r);
}

// Reading.

void Tgenn_page::ReadPageFromDevice()
{
    if (Form1->readInput(8) == 1)
        Form1->PvDecimals = Form1->value(0);
    if (Form1->readInput(13) == 1)
        Form1->ModuleDecimals = Form1->value(0);
    ApplyAccessLevel();

    readRows(181, 2);
    // One request from 121 to 181; of it only SU-L .. TCPS (121..128).
    if (Form1->readHolding(121, 61) == 1)
        for (const Row r : {SU_L, SU_U, SADR, BAUD, PRTY, STPB, OPPS, TCPS})
            showValue(row(r), Form1->value(row(r).def->reg - 121));

    if (Form1->readInput(3) != 1)
        return;
    ModuleCodeIO1 = std::int16_t(Form1->word(0) >> 8);
    ModuleCodeIO2 = std::int16_t(Form1->word(0) & 0xFF);

    // The read never hides the second-sensor rows; the show does.
    if (hasSecondSensor(ModuleCodeIO1, ModuleCodeIO2) && readRows(164, 2)) {
        setRowShown(row(SUL2), true);
        setRowShown(row(SUU2), true);
    }
    readValveRows();
}

void Tgenn_page::readValveRows()
{
    if (!valveRegistersApply(ModuleCodeIO1)) {
        setRowShown(row(ULTT), false);
        setRowShown(row(ULHY), false);
        return;
    }
    if (Form1->readHolding(166, 3) != 1)
        return;
    if (!valveShown(Form1->value(0))) {
        setRowShown(row(ULTT), false);
        setRowShown(row(ULHY), false);
        return;
    }
    setRowShown(row(ULTT), true);
    setRowShown(row(ULHY), true);
    if (valvePlace(ModuleCodeIO2) == ValvePlace::BelowSecondSensor) {
        setRowTop(row(ULTT), row(SUU2).bottom());
        setRowTop(row(ULHY), row(ULTT).bottom());
    } else {
        setRowTop(row(ULTT), row(SUL2).editor()->y());
        setRowTop(row(ULHY), row(SUU2).editor()->y());
    }
    showValue(row(ULTT), Form1->value(1));
    showValue(row(ULHY), Form1->value(2));
}

// Writing.

void Tgenn_page::writeRows(const std::vector<Row>& order, WriteGuard guard)
{
    for (const Row r : order)
        writeRow(row(r), guard);
}

void Tgenn_page::download_currentClick()
{
    const Tab tab = activeTab();
    writeRows(tabWriteOrder(tab), tab == GennTab ? WriteGuard::WhenShown : WriteGuard::Always);
}

void Tgenn_page::WritePageToDevice()
{
    writeRowsBeforeSerialSettings();
    writeSerialSettings();
}

void Tgenn_page::writeRowsBeforeSerialSettings()
{
    writeRows(rowsBeforeSerialSettings(), WriteGuard::WhenShownAndFilled);
}

void Tgenn_page::writeSerialSettings()
{
    writeRows(serialSettingsRows(), WriteGuard::WhenShownAndFilled);
}

// List load: all rows or none; rows filled whether shown or not.

bool Tgenn_page::LoadPageFromList()
{
    std::vector<ListRowKey> keys;
    for (const ParameterRow& r : Rows)
        keys.push_back({r.mnemonic->text(), r.box != nullptr});
    const ListLoad plan = planListLoad(keys, set_page->listLines());
    if (const QString* bad = std::get_if<QString>(&plan)) {
        showInvalidInteger(this, *bad);
        return false;
    }
    const auto& fills = std::get<std::vector<ListFill>>(plan);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        ParameterRow& r = Rows[i];
        if (r.edit && !fills[i].text.isEmpty())
            r.edit->setText(fills[i].text);
        else if (r.box && fills[i].index)
            r.box->setCurrentIndex(*fills[i].index);
    }
    return true;
}
