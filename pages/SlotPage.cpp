/*
 * Runs the page of one module slot. A read fetches both module codes, finds the group of the own
 * slot's module and hands over to that group's reader, which fills the rows and then shows the
 * layout their values call for. Layouts, clamps, item lists and row orders are decided in
 * SlotPageRules; the code here carries values between the controller, the widgets and those rules.
 * Module codes, SameScale and ColdJunction outlive a read, because the change handlers and the
 * list load lay the page out from them. Rows have to be built before anything calls row(), box()
 * or edit().
 */
#include "pages/SlotPage.h"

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

// The page's size and the width of its row captions.
constexpr QSize PageSize(670, 330);
constexpr int CaptionWidth = 330;

// The slot description is kept by reference, so it has to outlive the page; io1Slot() and
// io2Slot() return objects of static storage.
TSlotPage::TSlotPage(Controller& controller, PageHost& host, const SlotDescription& slot, QWidget* parent)
    : TSwitchingOutputPage(controller, host, QString::fromLatin1(slot.objectName), slot.output, parent),
      Slot(slot)
{
    setFixedSize(PageSize);
    // Fills the row table that row() indexes, so the LATCH lookup and the onPicked() calls below
    // must come after it.
    buildOutputRows(*Slot.rows, CaptionWidth);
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
    // The ids match radioIndex(): 0 picks the first pair of SignalRangeItems, 1 the second.
    RadioGroup1Items->addButton(VoltButton, 0);
    RadioGroup1Items->addButton(AmpButton, 1);
    VoltButton->setChecked(true);
    // idClicked comes from clicks, not from setChecked(), so code that checks a button must call
    // RadioGroup1Click() itself to get the matching items.
    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });

    onPicked(OUA, &TSlotPage::OUA_BOXChange);
    onPicked(ICA, &TSlotPage::ICA_BOXChange);
    onPicked(ISL, &TSlotPage::ISL_BOXChange);
    onPicked(TSL, &TSlotPage::TSL_BOXChange);
    onPicked(RTS, &TSlotPage::RTS_BOXChange);
    onPicked(DPN, &TSlotPage::DPN_BOXChange);

    // Inside the constructor this resolves to the override of this class, which uses RadioGroup1;
    // the group has to exist by now.
    HideAllRows();
    applyRowTexts();
    fillLogicInputList();
    LATCH->setText(pageText(1, Slot.output.latchText));
    setWindowTitle(pageText(1, 0));
}

// The picked index is dropped: each handler takes no argument and reads the combo boxes it needs
// itself.
void TSlotPage::onPicked(Row r, void (TSlotPage::*handler)())
{
    TParameterPage::onPicked(row(r).key(), [this, handler](int) { (this->*handler)(); });
}

// An entry outside the slot's text table gives an empty string. The bound is the slot's own, since
// the two pages may have tables of different length; the language is passed on unchecked.
QString TSlotPage::pageText(int language, int entry) const
{
    return entry >= 0 && entry < Slot.textCount ? QString::fromUtf8(Slot.text(language, entry)) : QString();
}

// Unlike the texts, the items of both slots share one bound, ItemCount.
QString TSlotPage::itemText(int language, int entry) const
{
    return entry >= 0 && entry < ItemCount ? QString::fromUtf8(Slot.item(language, entry)) : QString();
}

int TSlotPage::radioIndex() const
{
    return AmpButton->isChecked() ? 1 : 0;
}

::ModuleCodes TSlotPage::moduleCodes() const
{
    return {.io1 = ModuleCodeIO1, .io2 = ModuleCodeIO2};
}

// The module across matters to this page because an analog input there opens the alarmSensor gate
// in showLayout().
int TSlotPage::otherModuleCode() const
{
    return otherModule(Slot, moduleCodes());
}

// Show.

void TSlotPage::ApplyTexts()
{
    applyPageTexts();
    fillLogicInputList();
    // Puts the V or A pair back into the UAS list and brings the group's visibility in line with
    // the UAS row.
    RadioGroup1Click();
}

// List and clamp are renewed together from the same version flag, so the clamp's upper end stays
// the last item. The first entry is 0 because logicInputItems() already returns item entries, not
// offsets.
void TSlotPage::fillLogicInputList()
{
    const bool gated = controller.state().versionGated();
    setList(LIN, logicInputItems(gated), 0, logicInputClamp(gated));
}

// Hiding, access, layouts.

void TSlotPage::HideAllRows()
{
    TSwitchingOutputPage::HideAllRows();
    // The radio group is no row of the table, so it is hidden separately.
    RadioGroup1->setVisible(false);
}

bool TSlotPage::versionGatedRow(int index) const
{
    return index == CTR || TSwitchingOutputPage::versionGatedRow(index);
}

// Collects the gates, asks the rules for the rows and stacks them in the order returned. A failed
// read of ISSL counts as no cold junction, which leaves CJN out. Without readMainInputKind the
// stored ColdJunction is used as it is.
void TSlotPage::showLayout(Layout layout, bool readMainInputKind)
{
    LayoutGates gates;
    gates.alarmSensor = otherModuleCode() == ModuleCode::AnalogInput;
    gates.versionGated = controller.state().versionGated();
    gates.sameScale = SameScale;
    // Cold-junction compensation only when the main input is no RTD.
    if (layout == Layout::TcInput && readMainInputKind)
        ColdJunction = controller.readHolding(Holding::ISSL) == 1 && controller.value(0) != 1;
    gates.coldJunction = ColdJunction;
    std::vector<int> rows;
    for (const Row r : layoutRows(layout, gates))
        rows.push_back(r);
    showRowsStacked(rows, FirstRowTop);
    // The latching box stands beside the off delay, so it is shown and hidden with that row.
    setCompanionShown(row(AOF), row(AOF).shown());
    // HideAllRows() hid the radio group; it comes back here when the new layout contains UAS.
    if (row(UAS).shown())
        RadioGroup1Click();
}

// Reading.

void TSlotPage::setList(Row r, const std::vector<int>& offsets, int firstEntry, Clamp clamp)
{
    const int language = controller.state().Language;
    QStringList texts;
    for (const int offset : offsets)
        texts << itemText(language, firstEntry + offset);
    setItems(box(r), texts);
    row(r).clamp = clamp;
}

// Offsets 0 to 2 are texts common to all languages, offset 3 is the page's own item in the current
// language. Input kind 2 thus gets four items and a clamp up to 3, kinds 0 and 1 get two items and
// a clamp up to 1.
void TSlotPage::buildUnitList(int inputKind)
{
    const int language = controller.state().Language;
    QStringList texts;
    for (const int offset : unitItems(inputKind))
        texts << (offset < 3 ? QString::fromUtf8(UnitTexts[offset]) : itemText(language, NoUnitItem));
    setItems(box(UNT), texts);
    row(UNT).clamp = unitClamp(inputKind);
}

void TSlotPage::ReadPageFromDevice()
{
    startRead();
    // When this read fails, the stored module codes stay those of the last successful read.
    if (controller.readInput(Input::ModuleCodes) != 1)
        return;
    // One register word carries the codes of both slots. Both are kept, since the layouts also
    // depend on the other slot's module.
    const ::ModuleCodes codes = decodeModuleCodes(controller.word(0));
    ModuleCodeIO1 = std::int16_t(codes.io1);
    ModuleCodeIO2 = std::int16_t(codes.io2);
    switch (moduleGroup(ownModule(Slot, codes), controller.state().versionGated())) {
    case ModuleGroup::SwitchingOutput: readSwitchingOutput(); break;
    case ModuleGroup::AnalogOutput: readAnalogOutput(); break;
    case ModuleGroup::AnalogInput: readAnalogInput(); break;
    case ModuleGroup::LogicInput: readLogicInput(); break;
    case ModuleGroup::CtInput: readCtInput(); break;
    case ModuleGroup::None: break;
    }
}

void TSlotPage::readAnalogOutput()
{
    if (!readRows(Slot.analogOutput.first, Slot.analogOutput.count))
        return;
    // The function is read again by itself, because the layout goes by the register value as kept
    // in the controller's state, not by the combo box selection.
    const auto function = readBlock(row(OUA).def->reg, 1);
    if (!function)
        return;
    controller.setOutputConfig(Slot.ouaSlot, function->front());
    showLayout(analogOutputLayout(controller.state().OutputConfig[Slot.ouaSlot]));
}

// Order matters here: the scale copies first, then the input kind, then the unit list, then the
// remaining values, and the layout last. A failed read of decimals or unit keeps the earlier copy
// and goes on; a failed read of the value block ends the method before a layout is shown.
void TSlotPage::readAnalogInput()
{
    if (Slot.decimalsInOneBlock) {
        // Registers 8 to 13 come in one request of six, so the module's decimals are at index 5.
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
    // Needed before showLayout(), where it decides whether RES is shown.
    SameScale = sameScale(PvDecimalsCopy, ModuleDecimalsCopy, MainUnitCopy, ModuleUnitCopy);

    const Block& b = Slot.analogInput;
    const auto values = readBlock(b.first, b.count);
    if (!values)
        return;
    // The unit list follows the input kind just selected.
    showValue(row(ISL), (*values)[std::size_t(row(ISL).def->reg - b.first)]);
    // The list and its clamp have to fit the new input kind before showBlock() puts the unit into
    // it.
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
    if (!controller.state().versionGated())
        return;
    // The block has two registers in slot 1 and one in slot 2; the ratio is the first in both.
    const auto ratio = readBlock(Slot.ctRatio.first, Slot.ctRatio.count);
    if (!ratio)
        return;
    edit(CTR)->setText(QString::number(ratio->front()));
    ShowCtInputRows();
}

// Change handlers.

void TSlotPage::OUA_BOXChange()
{
    // The new layout follows from the picked item alone; the handler sends nothing to the device.
    HideAllRows();
    showLayout(analogFunctionChanged(box(OUA)->currentIndex()));
}

// The input kind is not consulted: ICA appears in the linear and two-point layouts, which both
// belong to the same kind.
void TSlotPage::ICA_BOXChange()
{
    HideAllRows();
    showLayout(calibrationChanged(Slot, box(ICA)->currentIndex()));
}

// The number of units depends on the input kind, so the unit is read afresh and shown in a list
// rebuilt for the new kind. When the read fails, the method ends with the rows still hidden.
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

// Reads the block and shows its raw values with the decimals just picked, before that choice is
// written. Each row's register must lie inside the block, because its distance from the block's
// start is the index into the answer. A failed read leaves the texts as they were.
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
    // The item index is itself the number of decimals. The point rows ICL and ICH change as well,
    // hence a larger block than for the two sensor lists.
    previewValues({ICL, ICH, LOL, UPL, IPU}, Slot.pointPreview, box(DPN)->currentIndex());
}

void TSlotPage::RadioGroup1Click()
{
    // isHidden() tells a widget's own state, so this also works while the page is not on screen,
    // where isVisible() would be false.
    RadioGroup1->setVisible(!box(UAS)->isHidden());
    if (RadioGroup1->isHidden())
        return;
    // Replacing the items can move the selection. The position is kept across V and A, since both
    // pairs have two items and index 1 means the second range in either.
    const int kept = box(UAS)->currentIndex();
    const int choice = radioIndex();
    setItems(box(UAS),
             {QString::fromUtf8(SignalRangeItems[choice][0]), QString::fromUtf8(SignalRangeItems[choice][1])});
    box(UAS)->setCurrentIndex(kept);
}

// Writing.

void TSlotPage::sendRow(ParameterRow& r)
{
    // CTR is recognised by address, so the caller has to pass the row out of the page's own table
    // and not a copy.
    if (&r != &row(CTR)) {
        TSwitchingOutputPage::sendRow(r);
        return;
    }
    if (controller.state().versionGated())
        writeEditWhenFilled(r);
}

std::vector<int> TSlotPage::writeRows() const
{
    return indices(writeOrder(controller.state().versionGated()));
}

// List loading.

std::vector<int> TSlotPage::listRows() const
{
    return indices(loadOrder(Slot, controller.state().versionGated()));
}

void TSlotPage::listsAfterLoad(const QStringList& lines)
{
    const ModuleGroup group = moduleGroup(ownModule(Slot, moduleCodes()), controller.state().versionGated());
    if (group == ModuleGroup::SwitchingOutput) {
        TSwitchingOutputPage::listsAfterLoad(lines);
    } else if (group == ModuleGroup::AnalogInput) {
        // Taken before the list is rebuilt, which may change the current index. A list without the
        // key keeps the present selection; an index beyond the new list selects none.
        const int unit = listedValue(lines, row(UNT)).value_or(box(UNT)->currentIndex());
        buildUnitList(box(ISL)->currentIndex());
        box(UNT)->setCurrentIndex(unit);
    }
}

void TSlotPage::showLayoutAfterLoad()
{
    // A list load does not ask the device for the main input kind; the answer of the last read
    // decides about CJN.
    showLayout(layoutAfterLoad(), false);
}

// Works from the loaded combo box selections, while the module group still comes from the codes
// last read.
Layout TSlotPage::layoutAfterLoad()
{
    switch (moduleGroup(ownModule(Slot, moduleCodes()), controller.state().versionGated())) {
    case ModuleGroup::SwitchingOutput:
        return outputLayout(Slot.output, box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex());
    case ModuleGroup::AnalogOutput: return analogFunctionChanged(box(OUA)->currentIndex());
    case ModuleGroup::AnalogInput: return inputKindChanged(box(ISL)->currentIndex(), box(ICA)->currentIndex());
    case ModuleGroup::LogicInput: return Layout::LogicInput;
    case ModuleGroup::CtInput: return Layout::CtInput;
    case ModuleGroup::None: break;
    }
    return Layout::None;
}
