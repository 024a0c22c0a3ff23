#include "pages/Io3Page.h"

#include "paramset/OperationScope.h"
#include "paramset/ParameterList.h"
#include "platform/Language.h"
#include "rules/Controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Io3PageRules;
using SwitchingOutput::ItemChoice;

namespace {

constexpr int PageWidth = 680;
constexpr int PageHeight = 240;
constexpr int RowsTop = TParameterPage::ToolBarHeight + 12;

const RowGeometry Geometry{
    .captionLeft = 8,
    .captionWidth = 300,
    .mnemonicLeft = 312,
    .mnemonicWidth = 64,
    .editorLeft = 380,
    .height = 22,
    .buttonGap = 3,
};

} // namespace

Tio3_page::Tio3_page(Controller& controller, PageHost& host, QWidget* parent)
    : TParameterPage(controller, host, QStringLiteral("io3_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);
    buildRows(io3Rows(), {this}, RowsTop, Geometry);
    FirstRowTop = row(OUT).box->y();
    LATCH3 = row(AOF).check;

    onPicked(OUT, &Tio3_page::OUT3_BOXChange);
    onPicked(CON, &Tio3_page::CON3_BOXChange);
    onPicked(LOU, &Tio3_page::LOU3_BOXChange);
    onPicked(ALS, &Tio3_page::ALS3_BOXChange);

    HideAllRows();
    applyRowTexts();
    LATCH3->setText(pageText(1, LatchText));
    setWindowTitle(pageText(1, 0));
}

void Tio3_page::onPicked(Row r, void (Tio3_page::*handler)())
{
    TParameterPage::onPicked(row(r).key(), [this, handler](int) { (this->*handler)(); });
}

QString Tio3_page::pageText(int language, int entry) const
{
    return QString::fromUtf8(tableText(Io3PageTexts, language, entry));
}

QString Tio3_page::itemText(int language, int entry) const
{
    return QString::fromUtf8(tableText(Io3PageItems, language, entry));
}

// Show.

void Tio3_page::ApplyTexts()
{
    applyPageTexts(); // OUT3 and ALS3 refilled, captions, window caption
    LATCH3->setText(pageText(controller.Language, LatchText));
    if (controller.readInput(Input::ModuleCodes) == 1) {
        storeModuleCodes(controller.word(0));
    } else {
        ModuleCodeIO1 = ModuleCode::None;
        ModuleCodeIO2 = ModuleCode::None;
    }
}

void Tio3_page::storeModuleCodes(std::uint16_t word)
{
    const ModuleCodes codes = decodeModuleCodes(word);
    ModuleCodeIO1 = codes.io1;
    ModuleCodeIO2 = codes.io2;
}

// Hiding, access, layouts.

void Tio3_page::HideAllRows()
{
    hideAllRows(); // selections, ALS3's included, stay
    setCompanionShown(row(AOF), false);
}

void Tio3_page::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    const bool gated = controller.versionGated();
    for (int r = 0; r < RowCount; ++r)
        if (gated || (r != AON && r != AOF))
            applyAccess(Rows[std::size_t(r)]); // AOF3's with the latching box
}

void Tio3_page::showLayout(Layout layout)
{
    std::vector<int> rows;
    for (const Row r : layoutRows(layout, moduleCodes(), controller.versionGated()))
        rows.push_back(r);
    showRowsStacked(rows, FirstRowTop);
    setCompanionShown(row(AOF), row(AOF).shown());
}

// Reading.

void Tio3_page::setList(Row r, const ItemChoice& choice, int firstEntry)
{
    const int language = controller.Language;
    QStringList texts;
    for (const int offset : choice.items)
        texts << itemText(language, firstEntry + offset);
    setItems(box(r), texts);
    box(r)->setCurrentIndex(choice.selected);
}

void Tio3_page::buildLogicOutputList(int value)
{
    setList(LOU, logicOutputChoice(value, controller.versionGated(), moduleCodes()), LogicOutputFirstItem);
}

void Tio3_page::buildAlarmTypeList(int value)
{
    setList(ALT, alarmTypeChoice(value, box(ALS)->currentIndex(), controller.versionGated(), moduleCodes()),
            AlarmTypeFirstItem);
}

void Tio3_page::ReadPageFromDevice()
{
    HideAllRows();
    ApplyAccessLevel();
    if (controller.readInput(Input::PvDecimals) == 1)
        controller.PvDecimals = controller.value(0);
    if (controller.readInput(Input::ModuleDecimals) == 1)
        controller.ModuleDecimals = controller.value(0);

    const auto sensor = readBlock(Holding::ALS3, 1);
    if (sensor)
        showValue(row(ALS), sensor->front());

    const auto values = readBlock(OutputFirst, OutputCount);
    if (!values)
        return;
    auto at = [&](Row r) { return (*values)[std::size_t(row(r).def->reg - OutputFirst)]; };
    for (const Row r : {OUT, CON, HYS, HYN, TM})
        showValue(row(r), at(r));

    if (controller.readInput(Input::ModuleCodes) == 1) {
        storeModuleCodes(controller.word(0));
        buildLogicOutputList(at(LOU));
    } else {
        // The list was built for the modules of an earlier read: nothing of
        // it is offered for writing.
        box(LOU)->setCurrentIndex(-1);
    }

    if (sensor) {
        buildAlarmTypeList(at(ALT));
        row(ALH).decimals = alarmHysteresisDecimals(box(ALS)->currentIndex(), at(ALT), controller.versionGated(),
                                                    moduleCodes(), controller.PvDecimals, controller.ModuleDecimals);
        showValue(row(ALH), at(ALH));
    } else {
        // The list and the decimals would follow a sensor that could not be
        // read: nothing of the alarm is offered for writing.
        buildAlarmTypeList(at(ALT));
        box(ALT)->setCurrentIndex(-1);
        edit(ALH)->clear();
    }

    if (controller.versionGated()) {
        if (const auto delays = readBlock(DelaysFirst, DelaysCount)) {
            showAlarmDelays(row(AON), row(AOF), LATCH3, (*delays)[0], (*delays)[1]);
        } else {
            edit(AON)->clear();
            edit(AOF)->clear();
            LATCH3->setChecked(false);
        }
    }

    const auto control = readBlock(ControlFirst, ControlCount);
    if (!control)
        return;
    controller.OutputConfig[ControllerState::OUT3] = (*control)[0];
    controller.OutputConfig[ControllerState::CON3] = (*control)[1];
    const auto logic = readBlock(Holding::LOU3, 1);
    if (!logic)
        return;
    LogicOutputConfig = logic->front();
    showLayout(configuredLayout(controller.OutputConfig[ControllerState::OUT3], controller.OutputConfig[ControllerState::CON3],
                                LogicOutputConfig));
}

// Change handlers.

void Tio3_page::OUT3_BOXChange()
{
    HideAllRows();
    showLayout(configuredLayout(box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex()));
}

void Tio3_page::CON3_BOXChange()
{
    HideAllRows();
    showLayout(controlChanged(box(OUT)->currentIndex(), box(CON)->currentIndex()));
}

void Tio3_page::LOU3_BOXChange()
{
    OUT3_BOXChange();
}

void Tio3_page::ALS3_BOXChange()
{
    // The rows stay as they are; the alarm types follow the sensor.
    SavedAlarmType = std::int16_t(box(ALT)->currentIndex());
    setList(ALT,
            SwitchingOutput::alarmSensorChanged(SavedAlarmType, box(ALS)->currentIndex(), controller.versionGated(),
                                                ctModuleFitted(moduleCodes())),
            AlarmTypeFirstItem);
}

// Writing.

void Tio3_page::sendRow(ParameterRow& r)
{
    const bool gated = controller.versionGated();
    if (&r == &row(ALH)) {
        // The range message of the alarm 3 hysteresis follows the sensor.
        writeParameter(r.def->reg, r.edit, box(ALS)->currentIndex());
    } else if (&r == &row(AON)) {
        if (gated)
            writeEditWhenFilled(row(AON));
    } else if (&r == &row(AOF)) {
        if (!gated)
            return;
        if (LATCH3->isChecked())
            controller.WriteRegister(r.def->reg, AlarmLatchValue);
        else
            writeEditWhenFilled(row(AOF));
    } else {
        TParameterPage::sendRow(r);
    }
}

void Tio3_page::WritePageToDevice()
{
    for (const Row r : writeOrder(controller.versionGated())) {
        if (r == AOF && !LATCH3->isHidden() && LATCH3->isChecked()) {
            const OperationLabel label(controller, rowLabel(row(AOF)));
            controller.WriteRegister(row(AOF).def->reg, AlarmLatchValue);
            return;
        }
        writeRow(row(r), WriteGuard::WhenShownAndFilled);
    }
}

// List loading.

std::vector<int> Tio3_page::listRows() const
{
    std::vector<int> order;
    for (const Row r : loadOrder())
        order.push_back(r);
    return order;
}

void Tio3_page::applyListLoad(const QStringList& lines)
{
    TParameterPage::applyListLoad(lines);
    auto loaded = [&](Row r) { return listInteger(listValue(lines, row(r).mnemonic->text())); };

    // The latching box as a read leaves it.
    if (!edit(AOF)->text().isEmpty()) {
        const bool latched = loaded(AOF) == AlarmLatchValue;
        LATCH3->setChecked(latched);
        if (latched)
            edit(AOF)->clear();
    }

    // The alarm types of the loaded sensor keep the loaded index; the layout
    // is the one the change handlers would choose from the loaded selections.
    // Nothing is read.
    const int alarmType = loaded(ALT).value_or(box(ALT)->currentIndex());
    buildAlarmTypeList(alarmType);
    box(ALT)->setCurrentIndex(alarmType);
    HideAllRows();
    showLayout(configuredLayout(box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex()));
}
