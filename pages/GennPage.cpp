#include "pages/GennPage.h"

#include "paramset/ParameterList.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "rules/Controller.h"
#include "rules/Registers.h"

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

} // namespace

Tgenn_page::Tgenn_page(Controller& controller, PageHost& host, QWidget* parent)
    : TParameterPage(controller, host, QStringLiteral("genn_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);
    const std::vector<QWidget*> sheets =
        buildSheets({TabNames.begin(), TabNames.end()}, {TabTextEntries.begin(), TabTextEntries.end()},
                    QRect(4, ToolBarHeight + 2, PageWidth - 8, PageHeight - ToolBarHeight - 6));
    genn = sheets[GennTab];
    comm = sheets[CommTab];
    pass = sheets[PassTab];
    buildRows(rows(), sheets, RowsTop, Geometry);
    // The list load fills rows whether shown or not; an empty value, a
    // missing key included, leaves an edit as it was.
    ListMissingKey = MissingKey::Keep;

    // Masked as the login's password entry is: a "*" a character.
    for (const Row r : {OPPS, TCPS})
        row(r).edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // As every show does, so that a write before the first show does not send
    // the second sensor's limits to a controller without the module.
    hideSecondSensorRows();
    // The valve rows until a read shows them: a controller whose layout hides
    // them gets no valve times from a list.
    setRowShown(row(ULTT), false);
    setRowShown(row(ULHY), false);

    applyRowTexts();
    setWindowTitle(pageText(1, GennTabText));
}

QString Tgenn_page::pageText(int language, int entry) const
{
    return QString::fromUtf8(tableText(GennPageTexts, language, entry));
}

QString Tgenn_page::itemText(int language, int entry) const
{
    return QString::fromUtf8(tableText(GennPageItems, language, entry));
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

// Reading.

void Tgenn_page::ReadPageFromDevice()
{
    controller.readPvDecimals();
    controller.readModuleDecimals();
    ApplyAccessLevel();

    readRows(Holding::ldEF, 2);
    // One request from SU-L to ldEF; of it only SU-L .. TCPS.
    if (const auto values = readBlock(Holding::SU_L, 61)) {
        for (const Row r : {SU_L, SU_U, SADR, BAUD, PRTY, STPB, OPPS, TCPS})
            showValue(row(r), (*values)[std::size_t(row(r).def->reg - Holding::SU_L)]);
        SerialSettings reported{};
        const std::vector<Row> serial = serialSettingsRows();
        for (std::size_t i = 0; i < serial.size(); ++i) {
            const ParameterRow& r = row(serial[i]);
            const int value = (*values)[std::size_t(r.def->reg - Holding::SU_L)];
            reported[i] = r.box ? indexForValue(r, value) : value;
        }
        ReportedSerialSettings = reported;
    }

    if (controller.readInput(Input::ModuleCodes) != 1)
        return;
    const ModuleCodes codes = decodeModuleCodes(controller.word(0));
    ModuleCodeIO1 = std::int16_t(codes.io1);
    ModuleCodeIO2 = std::int16_t(codes.io2);

    // The read never hides the second-sensor rows; the show does.
    if (hasSecondSensor(ModuleCodeIO1, ModuleCodeIO2) && readRows(Holding::SUL2, 2)) {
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
    // ULSL, the valve control type of the set page, then ULTT and ULHY.
    const auto values = readBlock(Holding::ULSL, 3);
    if (!values)
        return;
    if (!valveShown((*values)[0])) {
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
    showValue(row(ULTT), (*values)[1]);
    showValue(row(ULHY), (*values)[2]);
}

// Writing.

void Tgenn_page::writeRows(const std::vector<Row>& order, WriteGuard guard)
{
    for (const Row r : order)
        writeRow(row(r), guard);
}

void Tgenn_page::download_currentClick()
{
    // As the page write: shown rows, and no box for an empty edit.
    const Tab tab = activeTab();
    if (tab == CommTab)
        writeSerialSettings(WriteGuard::WhenShownAndFilled);
    else
        writeRows(tabWriteOrder(tab), WriteGuard::WhenShownAndFilled);
}

void Tgenn_page::WritePageToDevice()
{
    writeRowsBeforeSerialSettings();
    writeSerialSettings();
}

void Tgenn_page::writePart(WritePart part)
{
    switch (part) {
    case WritePart::All: WritePageToDevice(); break;
    case WritePart::BeforeSerialSettings: writeRowsBeforeSerialSettings(); break;
    case WritePart::SerialSettings: writeSerialSettings(); break;
    }
}

int Tgenn_page::progressRows(WritePart part) const
{
    const int serial = int(serialSettingsRows().size());
    switch (part) {
    case WritePart::All: break;
    case WritePart::BeforeSerialSettings: return int(Rows.size()) - serial;
    case WritePart::SerialSettings: return serial;
    }
    return int(Rows.size());
}

void Tgenn_page::writeRowsBeforeSerialSettings()
{
    writeRows(rowsBeforeSerialSettings(), WriteGuard::WhenShownAndFilled);
}

void Tgenn_page::writeSerialSettings()
{
    writeSerialSettings(WriteGuard::WhenShownAndFilled);
}

void Tgenn_page::writeSerialSettings(WriteGuard guard)
{
    const SerialWrite write = serialSettingsWrite(serialValuesToSend(guard), ReportedSerialSettings);
    if (write.refused)
        showWarning(this, QString::fromUtf8(tableText(OneSerialSettingTexts, controller.state().Language)));
    writeRows(write.rows, guard);
}

SerialValues Tgenn_page::serialValuesToSend(WriteGuard guard)
{
    SerialValues values;
    const std::vector<Row> serial = serialSettingsRows();
    for (std::size_t i = 0; i < serial.size(); ++i) {
        const ParameterRow& r = row(serial[i]);
        if (!guardPasses(r, guard))
            continue;
        if (r.edit)
            values[i] = addressToSend(r.edit->text().toStdString());
        else if (r.box->currentIndex() != -1)
            values[i] = r.box->currentIndex();
    }
    return values;
}
