#include "pages/SlotPage.h"

#include "paramset/OperationScope.h"
#include "pages/SetPage.h"
#include "paramset/ParameterList.h"
#include "platform/Language.h"
#include "rules/Controller.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

using namespace SlotPageRules;

namespace {

constexpr int PageWidth = 670;
constexpr int PageHeight = 330;
constexpr int RowsTop = TParameterPage::ToolBarHeight + 12;

const RowGeometry Geometry{
    .captionLeft = 8,
    .captionWidth = 330,
    .mnemonicLeft = 342,
    .mnemonicWidth = 64,
    .editorLeft = 410,
    .height = 22,
    .buttonGap = 3,
};

} // namespace

TSlotPage::TSlotPage(Controller& controller, PageHost& host, const SlotDescription& slot, QWidget* parent)
    : TParameterPage(controller, host, QString::fromLatin1(slot.objectName), parent),
      Slot(slot)
{
    setFixedSize(PageWidth, PageHeight);
    buildRows(*Slot.rows, {this}, RowsTop, Geometry);
    FirstRowTop = row(OUT).box->y();
    LATCH = row(AOF).check;

    // The V/A choice of the signal range, in the tool bar's area.
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(260, 0, 96, ToolBarHeight);
    auto* layout = new QHBoxLayout(RadioGroup1);
    layout->setContentsMargins(6, 0, 6, 0);
    VoltButton = new QRadioButton(QStringLiteral("V"), RadioGroup1);
    VoltButton->setObjectName(QStringLiteral("RadioGroup1V"));
    AmpButton = new QRadioButton(QStringLiteral("A"), RadioGroup1);
    AmpButton->setObjectName(QStringLiteral("RadioGroup1A"));
    layout->addWidget(VoltButton);
    layout->addWidget(AmpButton);
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    RadioGroup1Items->addButton(VoltButton, 0);
    RadioGroup1Items->addButton(AmpButton, 1);
    VoltButton->setChecked(true);
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });

    onPicked(OUT, &TSlotPage::OUT_BOXChange);
    onPicked(CON, &TSlotPage::CON_BOXChange);
    onPicked(LOU, &TSlotPage::LOU_BOXChange);
    onPicked(OUA, &TSlotPage::OUA_BOXChange);
    onPicked(ICA, &TSlotPage::ICA_BOXChange);
    onPicked(ISL, &TSlotPage::ISL_BOXChange);
    onPicked(TSL, &TSlotPage::TSL_BOXChange);
    onPicked(RTS, &TSlotPage::RTS_BOXChange);
    onPicked(DPN, &TSlotPage::DPN_BOXChange);
    onPicked(ALS, &TSlotPage::ALS_BOXChange);

    HideAllRows();
    applyRowTexts();
    fillLogicInputList();
    LATCH->setText(pageText(1, Slot.latchText));
    setWindowTitle(pageText(1, 0));
}

void TSlotPage::onPicked(Row r, void (TSlotPage::*handler)())
{
    TParameterPage::onPicked(row(r).key(), [this, handler](int) { (this->*handler)(); });
}

QString TSlotPage::pageText(int language, int entry) const
{
    return entry >= 0 && entry < Slot.textCount ? QString::fromUtf8(Slot.texts[languageIndex(language)][entry])
                                                : QString();
}

QString TSlotPage::itemText(int language, int entry) const
{
    return entry >= 0 && entry < ItemCount ? QString::fromUtf8(Slot.items[languageIndex(language)][entry]) : QString();
}

int TSlotPage::radioIndex() const
{
    return AmpButton->isChecked() ? 1 : 0;
}

::ModuleCodes TSlotPage::moduleCodes() const
{
    return {.io1 = ModuleCodeIO1, .io2 = ModuleCodeIO2};
}

int TSlotPage::otherModuleCode() const
{
    return otherModule(Slot, moduleCodes());
}

// Show.

void TSlotPage::ApplyTexts()
{
    applyPageTexts();
    fillLogicInputList();
    LATCH->setText(pageText(controller.Language, Slot.latchText));
    RadioGroup1Click();
}

void TSlotPage::fillLogicInputList()
{
    const bool gated = controller.versionGated();
    setList(LIN, logicInputItems(gated), 0, logicInputClamp(gated));
}

// Hiding, access, layouts.

void TSlotPage::HideAllRows()
{
    hideAllRows();
    setCompanionShown(row(AOF), false);
    RadioGroup1->setVisible(false);
}

void TSlotPage::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    const bool gated = controller.versionGated();
    for (int r = 0; r < RowCount; ++r)
        if (gated || (r != CTR && r != AON && r != AOF))
            applyAccess(Rows[std::size_t(r)]); // AOF's with the latching box
}

void TSlotPage::showLayout(Layout layout, bool readMainInputKind)
{
    LayoutGates gates;
    gates.alarmSensor = otherModuleCode() == ModuleCode::AnalogInput;
    gates.versionGated = controller.versionGated();
    gates.sameScale = SameScale;
    // Cold-junction compensation only when the main input is no RTD.
    if (layout == Layout::TcInput && readMainInputKind)
        ColdJunction = controller.readHolding(Holding::ISSL) == 1 && controller.value(0) != 1;
    gates.coldJunction = ColdJunction;
    std::vector<int> rows;
    for (const Row r : layoutRows(layout, gates))
        rows.push_back(r);
    showRowsStacked(rows, FirstRowTop);
    setCompanionShown(row(AOF), row(AOF).shown());
    if (row(UAS).shown())
        RadioGroup1Click();
}

// Reading.

void TSlotPage::setList(Row r, const std::vector<int>& offsets, int firstEntry, Clamp clamp)
{
    const int language = controller.Language;
    QStringList texts;
    for (const int offset : offsets)
        texts << itemText(language, firstEntry + offset);
    setItems(box(r), texts);
    row(r).clamp = clamp;
}

bool TSlotPage::alarmMeasuresModule() const
{
    return Rows[ALS].box->currentIndex() == 1 && otherModuleCode() == ModuleCode::AnalogInput;
}

void TSlotPage::buildLogicOutputList()
{
    const bool analogInput = otherModuleCode() == ModuleCode::AnalogInput;
    setList(LOU, SwitchingOutput::logicOutputItems(controller.versionGated(), analogInput), LogicOutputFirstItem,
            SwitchingOutput::logicOutputClamp(analogInput));
}

void TSlotPage::buildAlarmTypeList()
{
    const bool moduleSensor = alarmMeasuresModule();
    setList(ALT,
            SwitchingOutput::alarmTypeItems(moduleSensor, controller.versionGated(),
                                            otherModuleCode() == ModuleCode::CurrentTransformer),
            AlarmTypeFirstItem, SwitchingOutput::alarmTypeClamp(moduleSensor));
}

void TSlotPage::buildUnitList(int inputKind)
{
    const int language = controller.Language;
    QStringList texts;
    for (const int offset : unitItems(inputKind))
        texts << (offset < 3 ? QString::fromUtf8(UnitTexts[offset]) : itemText(language, NoUnitItem));
    setItems(box(UNT), texts);
    row(UNT).clamp = unitClamp(inputKind);
}

void TSlotPage::ReadPageFromDevice()
{
    HideAllRows();
    ApplyAccessLevel();
    if (controller.readInput(Input::PvDecimals) == 1)
        controller.PvDecimals = controller.value(0);
    if (controller.readInput(Input::ModuleDecimals) == 1)
        controller.ModuleDecimals = controller.value(0);

    if (controller.readInput(Input::ModuleCodes) != 1)
        return;
    const ::ModuleCodes codes = decodeModuleCodes(controller.word(0));
    ModuleCodeIO1 = std::int16_t(codes.io1);
    ModuleCodeIO2 = std::int16_t(codes.io2);
    switch (moduleGroup(ownModule(Slot, codes), controller.versionGated())) {
    case ModuleGroup::SwitchingOutput: readSwitchingOutput(); break;
    case ModuleGroup::AnalogOutput: readAnalogOutput(); break;
    case ModuleGroup::AnalogInput: readAnalogInput(); break;
    case ModuleGroup::LogicInput: readLogicInput(); break;
    case ModuleGroup::CtInput: readCtInput(); break;
    case ModuleGroup::None: break;
    }
}

void TSlotPage::readSwitchingOutput()
{
    const auto sensor = readBlock(row(ALS).def->reg, 1);
    if (sensor)
        showValue(row(ALS), sensor->front());

    const Block& b = Slot.switching;
    const auto values = readBlock(b.first, b.count);
    if (!values)
        return;
    buildLogicOutputList();
    if (sensor) {
        buildAlarmTypeList();
        const int alarmType = (*values)[std::size_t(row(ALT).def->reg - b.first)];
        row(ALH).decimals = ctAlarm(alarmType, otherModuleCode(), controller.versionGated())
                                ? CtAlarmDecimals
                                : alarmHysteresisDecimals(box(ALS)->currentIndex(), otherModuleCode(),
                                                          controller.PvDecimals, controller.ModuleDecimals);
    }
    showBlock(b.first, *values);
    if (!sensor) {
        // The list and the decimals would follow a sensor that could not be
        // read: nothing of the alarm is offered for writing.
        box(ALT)->setCurrentIndex(-1);
        edit(ALH)->clear();
    }

    if (controller.versionGated()) {
        if (const auto delays = readBlock(Slot.delays.first, Slot.delays.count)) {
            showAlarmDelays(row(AON), row(AOF), LATCH, (*delays)[0], (*delays)[1]);
        } else {
            edit(AON)->clear();
            edit(AOF)->clear();
            LATCH->setChecked(false);
        }
    }

    const auto control = readBlock(Slot.outputControl.first, Slot.outputControl.count);
    if (!control)
        return;
    controller.OutputConfig[Slot.outSlot] = (*control)[0];
    controller.OutputConfig[Slot.conSlot] = (*control)[1];
    const auto logic = readBlock(row(LOU).def->reg, 1);
    if (!logic)
        return;
    LogicOutputConfig = logic->front();
    showLayout(
        switchingLayout(controller.OutputConfig[Slot.outSlot], controller.OutputConfig[Slot.conSlot], LogicOutputConfig));
}

void TSlotPage::readAnalogOutput()
{
    if (!readRows(Slot.analogOutput.first, Slot.analogOutput.count))
        return;
    const auto function = readBlock(row(OUA).def->reg, 1);
    if (!function)
        return;
    controller.OutputConfig[Slot.ouaSlot] = function->front();
    showLayout(analogOutputLayout(controller.OutputConfig[Slot.ouaSlot]));
}

void TSlotPage::readAnalogInput()
{
    if (Slot.decimalsInOneBlock) {
        if (controller.readInput(Input::PvDecimals, Input::ModuleDecimals - Input::PvDecimals + 1) == 1) {
            PvDecimalsCopy = controller.value(0);
            ModuleDecimalsCopy = controller.value(Input::ModuleDecimals - Input::PvDecimals);
        }
    } else {
        if (controller.readInput(Input::PvDecimals) == 1)
            PvDecimalsCopy = controller.value(0);
        if (controller.readInput(Input::ModuleDecimals) == 1)
            ModuleDecimalsCopy = controller.value(0);
    }
    if (const auto unit = readBlock(Holding::UNIT, 1))
        MainUnitCopy = std::int16_t(unit->front());
    if (const auto unit = readBlock(row(UNT).def->reg, 1))
        ModuleUnitCopy = std::int16_t(unit->front());
    SameScale = sameScale(PvDecimalsCopy, ModuleDecimalsCopy, MainUnitCopy, ModuleUnitCopy);

    const Block& b = Slot.analogInput;
    const auto values = readBlock(b.first, b.count);
    if (!values)
        return;
    // The unit list follows the input kind just selected.
    showValue(row(ISL), (*values)[std::size_t(row(ISL).def->reg - b.first)]);
    buildUnitList(box(ISL)->currentIndex());
    showBlock(b.first, *values);
    showLayout(inputLayout(box(ISL)->currentIndex(), box(ICA)->currentIndex()));
}

void TSlotPage::readLogicInput()
{
    // The functions of the version, also for a read before the first show
    // (the start-up's), whose selection a write of all pages would send.
    fillLogicInputList();
    if (!readRows(row(LIN).def->reg, 1))
        return;
    ShowLogicInputRows();
}

void TSlotPage::readCtInput()
{
    if (!controller.versionGated())
        return;
    const auto ratio = readBlock(Slot.ctRatio.first, Slot.ctRatio.count);
    if (!ratio)
        return;
    edit(CTR)->setText(QString::number(ratio->front()));
    ShowCtInputRows();
}

// Change handlers.

void TSlotPage::OUT_BOXChange()
{
    HideAllRows();
    showLayout(outputFunctionChanged(box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex()));
}

void TSlotPage::CON_BOXChange()
{
    HideAllRows();
    showLayout(controlChanged(box(OUT)->currentIndex(), box(CON)->currentIndex()));
}

void TSlotPage::LOU_BOXChange()
{
    HideAllRows();
    showLayout(logicFunctionChanged(box(OUT)->currentIndex(), box(LOU)->currentIndex()));
}

void TSlotPage::OUA_BOXChange()
{
    HideAllRows();
    showLayout(analogFunctionChanged(box(OUA)->currentIndex()));
}

void TSlotPage::ICA_BOXChange()
{
    HideAllRows();
    showLayout(calibrationChanged(Slot, box(ICA)->currentIndex()));
}

void TSlotPage::ISL_BOXChange()
{
    HideAllRows();
    const auto unit = readBlock(row(UNT).def->reg, 1);
    if (!unit)
        return;
    const int inputKind = box(ISL)->currentIndex();
    buildUnitList(inputKind);
    showValue(row(UNT), unit->front());
    showLayout(inputKindChanged(inputKind, box(ICA)->currentIndex()));
}

void TSlotPage::previewValues(const std::vector<Row>& rows, Block block, int decimals)
{
    const auto values = readBlock(block.first, block.count);
    if (!values)
        return;
    for (const Row r : rows)
        edit(r)->setText(
            QString::fromStdString(previewText(decimals, (*values)[std::size_t(row(r).def->reg - block.first)])));
}

void TSlotPage::TSL_BOXChange()
{
    previewValues({LOL, UPL, IPU}, Slot.sensorPreview, thermocoupleDecimals(box(TSL)->currentIndex()));
}

void TSlotPage::RTS_BOXChange()
{
    previewValues({LOL, UPL, IPU}, Slot.sensorPreview, rtdDecimals(box(RTS)->currentIndex()));
}

void TSlotPage::DPN_BOXChange()
{
    previewValues({ICL, ICH, LOL, UPL, IPU}, Slot.pointPreview, box(DPN)->currentIndex());
}

void TSlotPage::ALS_BOXChange()
{
    SavedAlarmType = std::int16_t(box(ALT)->currentIndex());
    const auto choice =
        SwitchingOutput::alarmSensorChanged(SavedAlarmType, box(ALS)->currentIndex(), controller.versionGated(),
                                            otherModuleCode() == ModuleCode::CurrentTransformer);
    setList(ALT, choice.items, AlarmTypeFirstItem, SwitchingOutput::alarmTypeClamp(box(ALS)->currentIndex() != 0));
    box(ALT)->setCurrentIndex(choice.selected);
}

void TSlotPage::RadioGroup1Click()
{
    RadioGroup1->setVisible(!box(UAS)->isHidden());
    if (RadioGroup1->isHidden())
        return;
    const int kept = box(UAS)->currentIndex();
    const int choice = radioIndex();
    setItems(box(UAS),
             {QString::fromUtf8(SignalRangeItems[choice][0]), QString::fromUtf8(SignalRangeItems[choice][1])});
    box(UAS)->setCurrentIndex(kept);
}

// Writing.

void TSlotPage::sendRow(ParameterRow& r)
{
    const bool gated = controller.versionGated();
    if (&r == &row(ALH)) {
        if (Slot.alarmHysteresisClearsCtFlag)
            controller.CtAlarmFlags[Slot.ctFlag] = 0;
        writeParameter(r.def->reg, r.edit);
    } else if (&r == &row(CTR) || &r == &row(AON)) {
        if (gated)
            writeEditWhenFilled(r);
    } else if (&r == &row(AOF)) {
        if (!gated)
            return;
        if (LATCH->isChecked())
            controller.WriteRegister(r.def->reg, AlarmLatchValue);
        else
            writeEditWhenFilled(row(AOF));
    } else {
        TParameterPage::sendRow(r);
    }
}

void TSlotPage::WritePageToDevice()
{
    for (const Row r : writeOrder(controller.versionGated())) {
        if (r == ALH) {
            // As an edit row; the CT flags are the button's business.
            if (row(ALH).shown() && !edit(ALH)->text().isEmpty()) {
                const OperationLabel label(controller, rowLabel(row(ALH)));
                writeParameter(row(ALH).def->reg, edit(ALH));
            }
            continue;
        }
        if (r == AOF && !LATCH->isHidden() && LATCH->isChecked()) {
            const OperationLabel label(controller, rowLabel(row(AOF)));
            controller.WriteRegister(row(AOF).def->reg, AlarmLatchValue);
            return;
        }
        writeRow(row(r), WriteGuard::WhenShownAndFilled);
    }
}

// List loading.

std::vector<int> TSlotPage::listRows() const
{
    std::vector<int> order;
    for (const Row r : loadOrder(Slot, controller.versionGated()))
        order.push_back(r);
    return order;
}

void TSlotPage::applyListLoad(const QStringList& lines)
{
    TParameterPage::applyListLoad(lines);
    auto loaded = [&](Row r) { return listInteger(listValue(lines, row(r).mnemonic->text())); };

    // The latching box as a read leaves it.
    if (controller.versionGated()) {
        const QString text = edit(AOF)->text();
        if (!text.isEmpty()) {
            const bool latched = loaded(AOF) == AlarmLatchValue;
            LATCH->setChecked(latched);
            if (latched)
                edit(AOF)->clear();
        }
    }

    // The lists that follow the loaded sensor and input kind keep the loaded
    // indices; the layout is the one the change handlers would choose from
    // the loaded selections. Nothing is read.
    const ModuleGroup group = moduleGroup(ownModule(Slot, moduleCodes()), controller.versionGated());
    if (group == ModuleGroup::SwitchingOutput) {
        const int alarmType = loaded(ALT).value_or(box(ALT)->currentIndex());
        buildAlarmTypeList();
        box(ALT)->setCurrentIndex(alarmType);
    } else if (group == ModuleGroup::AnalogInput) {
        const int unit = loaded(UNT).value_or(box(UNT)->currentIndex());
        buildUnitList(box(ISL)->currentIndex());
        box(UNT)->setCurrentIndex(unit);
    }
    HideAllRows();
    showLayout(layoutAfterLoad(), false);
}

Layout TSlotPage::layoutAfterLoad()
{
    switch (moduleGroup(ownModule(Slot, moduleCodes()), controller.versionGated())) {
    case ModuleGroup::SwitchingOutput:
        return outputFunctionChanged(box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex());
    case ModuleGroup::AnalogOutput: return analogFunctionChanged(box(OUA)->currentIndex());
    case ModuleGroup::AnalogInput: return inputKindChanged(box(ISL)->currentIndex(), box(ICA)->currentIndex());
    case ModuleGroup::LogicInput: return Layout::LogicInput;
    case ModuleGroup::CtInput: return Layout::CtInput;
    case ModuleGroup::None: break;
    }
    return Layout::None;
}
