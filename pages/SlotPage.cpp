#include "pages/SlotPage.h"

#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "pages/ParameterList.h"
#include "pages/SetPage.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace SlotPageRules;
using SwitchingOutput::ItemChoice;

namespace {

constexpr int PageWidth = 640;
constexpr int PageHeight = 330;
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

int languageIndex(int language)
{
    return language >= 0 && language <= 2 ? language : 1;
}

bool writeAccess()
{
    return PasswordDlg && PasswordDlg->WriteAccess;
}

} // namespace

TSlotPage::TSlotPage(const SlotDescription& slot, QWidget* parent)
    : TParameterPage(QString::fromLatin1(slot.objectName), parent), Slot(slot)
{
    setFixedSize(PageWidth, PageHeight);
    buildRows(*Slot.rows, {this}, RowsTop, Geometry);
    FirstRowTop = row(OUT).box->y();

    // The latching box beside the off delay's write button.
    LATCH = new QCheckBox(this);
    LATCH->setObjectName(QStringLiteral("LATCH%1").arg(Slot.slot));
    const QWidget* aofButton = row(AOF).write;
    LATCH->setGeometry(aofButton->x() + aofButton->width() + 8, row(AOF).edit->y(), 200, Geometry.height);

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

    connectHandler(OUT, &TSlotPage::OUT_BOXChange);
    connectHandler(CON, &TSlotPage::CON_BOXChange);
    connectHandler(LOU, &TSlotPage::LOU_BOXChange);
    connectHandler(OUA, &TSlotPage::OUA_BOXChange);
    connectHandler(ICA, &TSlotPage::ICA_BOXChange);
    connectHandler(ISL, &TSlotPage::ISL_BOXChange);
    connectHandler(TSL, &TSlotPage::TSL_BOXChange);
    connectHandler(RTS, &TSlotPage::RTS_BOXChange);
    connectHandler(DPN, &TSlotPage::DPN_BOXChange);
    connectHandler(ALS, &TSlotPage::ALS_BOXChange);

    connectWriteButton(ALH, &TSlotPage::ALH_YAZClick);
    connectWriteButton(CTR, &TSlotPage::CTR_YAZClick);
    connectWriteButton(AON, &TSlotPage::AON_YAZClick);
    connectWriteButton(AOF, &TSlotPage::AOF_YAZClick);

    HideAllRows();
    applyRowTexts();
    fillLogicInputList();
    LATCH->setText(pageText(1, Slot.latchText));
    setWindowTitle(pageText(1, 0));
}

void TSlotPage::connectHandler(Row r, void (TSlotPage::*handler)())
{
    // activated: only the user's pick, never a selection set from code.
    connect(box(r), &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
}

void TSlotPage::connectWriteButton(Row r, void (TSlotPage::*handler)())
{
    QObject::disconnect(row(r).write, &QToolButton::clicked, this, nullptr);
    connect(row(r).write, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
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

SlotPageRules::ModuleCodes TSlotPage::moduleCodes() const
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
    const int language = Form1->Language;
    applyPageTexts();
    fillLogicInputList();
    LATCH->setText(pageText(language, Slot.latchText));
    RadioGroup1Click();
}

void TSlotPage::fillLogicInputList()
{
    QStringList lin;
    for (const int entry : logicInputItems(Form1 && Form1->versionGated()))
        lin << itemText(Form1 ? Form1->Language : 1, entry);
    setItems(box(LIN), lin);
}

// Hiding, access, layouts.

void TSlotPage::HideAllRows()
{
    hideAllRows();
    LATCH->setVisible(false);
    RadioGroup1->setVisible(false);
}

void TSlotPage::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    const bool gated = Form1->versionGated();
    for (int r = 0; r < RowCount; ++r) {
        if ((r == CTR || r == AON || r == AOF) && !gated)
            continue;
        applyAccess(Rows[std::size_t(r)]);
    }
    if (gated)
        LATCH->setEnabled(writeAccess());
}

void TSlotPage::showLayout(Layout layout, bool readMainInputKind)
{
    LayoutGates gates;
    gates.alarmSensor = otherModuleCode() == ModuleCode::AnalogInput;
    gates.versionGated = Form1->versionGated();
    gates.sameScale = SameScale;
    // Cold-junction compensation only when the main input is no RTD.
    if (layout == Layout::TcInput && readMainInputKind)
        ColdJunction = Form1->readHolding(38) == 1 && Form1->value(0) != 1;
    gates.coldJunction = ColdJunction;
    std::vector<int> rows;
    for (const Row r : layoutRows(layout, gates))
        rows.push_back(r);
    showRowsStacked(rows, FirstRowTop);
    if (row(AOF).shown()) {
        LATCH->move(LATCH->x(), row(AOF).edit->y());
        LATCH->setVisible(true);
    }
    if (row(UAS).shown())
        RadioGroup1Click();
}

// Reading.

int TSlotPage::rowDecimals(const ParameterRow& r) const
{
    if (r.def == &(*Slot.rows)[ALH])
        return alarmHysteresisDecimals(Rows[ALS].box->currentIndex(), otherModuleCode(), Form1->PvDecimals,
                                       Form1->ModuleDecimals);
    return 0;
}

void TSlotPage::setList(Row r, const QStringList& items, int selected)
{
    setItems(box(r), items);
    box(r)->setCurrentIndex(selected >= 0 && selected < items.size() ? selected : -1);
}

void TSlotPage::showChoice(Row r, const ItemChoice& choice, int firstEntry)
{
    const int language = Form1->Language;
    QStringList texts;
    for (const int offset : choice.items)
        texts << itemText(language, firstEntry + offset);
    setList(r, texts, choice.selected);
}

void TSlotPage::fillLogicOutputList(int value)
{
    showChoice(LOU,
               SwitchingOutput::logicOutputChoice(value, Form1->versionGated(),
                                                  otherModuleCode() == ModuleCode::AnalogInput),
               LogicOutputFirstItem);
}

void TSlotPage::fillAlarmTypeList(int value)
{
    const bool moduleSensor = box(ALS)->currentIndex() == 1 && otherModuleCode() == ModuleCode::AnalogInput;
    showChoice(ALT,
               SwitchingOutput::alarmTypeChoice(value, moduleSensor, Form1->versionGated(),
                                                otherModuleCode() == ModuleCode::CurrentTransformer),
               AlarmTypeFirstItem);
}

void TSlotPage::fillUnitList(int value, int inputKind)
{
    const ItemChoice choice = unitChoice(value, inputKind);
    QStringList texts;
    for (const int offset : choice.items)
        texts << (offset < 3 ? QString::fromUtf8(UnitTexts[offset]) : itemText(Form1->Language, NoUnitItem));
    setList(UNT, texts, choice.selected);
}

void TSlotPage::ReadPageFromDevice()
{
    HideAllRows();
    ApplyAccessLevel();
    if (Form1->readInput(8) == 1)
        Form1->PvDecimals = Form1->value(0);
    if (Form1->readInput(13) == 1)
        Form1->ModuleDecimals = Form1->value(0);

    if (Form1->readInput(3) != 1)
        return;
    const SlotPageRules::ModuleCodes codes = SlotPageRules::decodeModuleCodes(Form1->word(0));
    ModuleCodeIO1 = std::int16_t(codes.io1);
    ModuleCodeIO2 = std::int16_t(codes.io2);
    switch (moduleGroup(ownModule(Slot, codes), Form1->versionGated())) {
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
    const bool sensorRead = Form1->readHolding(row(ALS).def->reg) == 1;
    if (sensorRead)
        showValue(row(ALS), Form1->value(0));

    const Block& b = Slot.switching;
    if (Form1->readHolding(b.first, b.count) != 1)
        return;
    auto at = [&](Row r) { return int(Form1->value(row(r).def->reg - b.first)); };
    const int alarmType = at(ALT);
    const int hysteresis = at(ALH);
    showValue(row(OUT), at(OUT));
    showValue(row(CON), at(CON));
    showValue(row(HYS), at(HYS));
    showValue(row(HYN), at(HYN));
    showValue(row(TM), at(TM));
    fillLogicOutputList(at(LOU));
    if (sensorRead) {
        fillAlarmTypeList(alarmType);
        showValue(row(ALH), hysteresis);
    } else {
        // The list and the decimals follow a sensor that could not be read:
        // nothing of the alarm is offered for writing.
        box(ALT)->setCurrentIndex(-1);
        edit(ALH)->clear();
    }

    if (Form1->versionGated()) {
        if (Form1->readHolding(Slot.delays.first, Slot.delays.count) == 1) {
            showDelays(Form1->value(0), Form1->value(1));
        } else {
            edit(AON)->clear();
            edit(AOF)->clear();
            LATCH->setChecked(false);
        }
    }

    if (Form1->readHolding(Slot.outputControl.first, Slot.outputControl.count) != 1)
        return;
    Form1->OutputConfig[Slot.outSlot] = Form1->value(0);
    Form1->OutputConfig[Slot.conSlot] = Form1->value(1);
    if (Form1->readHolding(row(LOU).def->reg) != 1)
        return;
    LogicOutputConfig = Form1->value(0);
    showLayout(switchingLayout(Form1->OutputConfig[Slot.outSlot], Form1->OutputConfig[Slot.conSlot],
                               LogicOutputConfig));
}

void TSlotPage::showDelays(int onDelay, int offDelay)
{
    edit(AON)->setText(QString::number(onDelay));
    if (offDelay == AlarmLatchValue) {
        edit(AOF)->clear();
        LATCH->setChecked(true);
    } else {
        edit(AOF)->setText(QString::number(offDelay));
        LATCH->setChecked(false);
    }
}

void TSlotPage::readAnalogOutput()
{
    if (!readRows(Slot.analogOutput.first, Slot.analogOutput.count))
        return;
    if (Form1->readHolding(row(OUA).def->reg) != 1)
        return;
    Form1->OutputConfig[Slot.ouaSlot] = Form1->value(0);
    showLayout(analogOutputLayout(Form1->OutputConfig[Slot.ouaSlot]));
}

void TSlotPage::readAnalogInput()
{
    if (Slot.decimalsInOneBlock) {
        if (Form1->readInput(8, 6) == 1) {
            PvDecimalsCopy = Form1->value(0);
            ModuleDecimalsCopy = Form1->value(5);
        }
    } else {
        if (Form1->readInput(8) == 1)
            PvDecimalsCopy = Form1->value(0);
        if (Form1->readInput(13) == 1)
            ModuleDecimalsCopy = Form1->value(0);
    }
    if (Form1->readHolding(63) == 1)
        MainUnitCopy = Form1->value(0);
    if (Form1->readHolding(row(UNT).def->reg) == 1)
        ModuleUnitCopy = Form1->value(0);
    SameScale = sameScale(PvDecimalsCopy, ModuleDecimalsCopy, MainUnitCopy, ModuleUnitCopy);

    const Block& b = Slot.analogInput;
    if (Form1->readHolding(b.first, b.count) != 1)
        return;
    auto at = [&](Row r) { return int(Form1->value(row(r).def->reg - b.first)); };
    const int unit = at(UNT);
    for (const Row r : {ISL, TSL, RTS, UAS, DPN, ICA, ICL, ICH})
        showValue(row(r), at(r));
    const int values[] = {at(LOL), at(UPL), at(IPU), at(IFL), at(CJN), at(RES)};
    fillUnitList(unit, box(ISL)->currentIndex());
    int k = 0;
    for (const Row r : {LOL, UPL, IPU, IFL, CJN, RES})
        showValue(row(r), values[k++]);
    showLayout(inputLayout(box(ISL)->currentIndex(), box(ICA)->currentIndex()));
}

void TSlotPage::readLogicInput()
{
    if (Form1->readHolding(row(LIN).def->reg) != 1)
        return;
    box(LIN)->setCurrentIndex(logicInputIndex(Form1->value(0), Form1->versionGated()));
    ShowLogicInputRows();
}

void TSlotPage::readCtInput()
{
    if (!Form1->versionGated())
        return;
    if (Form1->readHolding(Slot.ctRatio.first, Slot.ctRatio.count) != 1)
        return;
    edit(CTR)->setText(QString::number(Form1->value(0)));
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
    if (Form1->readHolding(row(UNT).def->reg) != 1)
        return;
    const int inputKind = box(ISL)->currentIndex();
    fillUnitList(Form1->value(0), inputKind);
    showLayout(inputKindChanged(inputKind, box(ICA)->currentIndex()));
}

void TSlotPage::previewValues(const std::vector<Row>& rows, Block block, int decimals)
{
    if (Form1->readHolding(block.first, block.count) != 1)
        return;
    for (const Row r : rows)
        edit(r)->setText(QString::fromStdString(previewText(decimals, Form1->value(row(r).def->reg - block.first))));
}

void TSlotPage::TSL_BOXChange()
{
    Form1->OneDecimalFlag = std::uint8_t(thermocoupleDecimals(box(TSL)->currentIndex()));
    previewValues({LOL, UPL, IPU}, Slot.sensorPreview, Form1->OneDecimalFlag);
    Form1->OneDecimalFlag = 0;
}

void TSlotPage::RTS_BOXChange()
{
    Form1->OneDecimalFlag = std::uint8_t(rtdDecimals(box(RTS)->currentIndex()));
    previewValues({LOL, UPL, IPU}, Slot.sensorPreview, Form1->OneDecimalFlag);
    Form1->OneDecimalFlag = 0;
}

void TSlotPage::DPN_BOXChange()
{
    previewValues({ICL, ICH, LOL, UPL, IPU}, Slot.pointPreview, box(DPN)->currentIndex());
}

void TSlotPage::ALS_BOXChange()
{
    SavedAlarmType = std::int16_t(box(ALT)->currentIndex());
    showChoice(ALT,
               SwitchingOutput::alarmSensorChanged(SavedAlarmType, box(ALS)->currentIndex(), Form1->versionGated(),
                                                   otherModuleCode() == ModuleCode::CurrentTransformer),
               AlarmTypeFirstItem);
}

void TSlotPage::RadioGroup1Click()
{
    RadioGroup1->setVisible(!box(UAS)->isHidden());
    if (RadioGroup1->isHidden())
        return;
    const int kept = box(UAS)->currentIndex();
    const int choice = radioIndex();
    setList(UAS, {QString::fromUtf8(SignalRangeItems[choice][0]), QString::fromUtf8(SignalRangeItems[choice][1])},
            kept);
}

// Writing.

void TSlotPage::ALH_YAZClick()
{
    if (Slot.alarmHysteresisClearsCtFlag)
        Form1->CtAlarmFlags[Slot.ctFlag] = 0;
    Form1->WriteParameter(row(ALH).def->reg, edit(ALH));
}

void TSlotPage::writeEditWhenFilled(Row r)
{
    if (!edit(r)->text().isEmpty())
        Form1->WriteParameter(row(r).def->reg, edit(r));
}

void TSlotPage::CTR_YAZClick()
{
    if (Form1->versionGated())
        writeEditWhenFilled(CTR);
}

void TSlotPage::AON_YAZClick()
{
    if (Form1->versionGated())
        writeEditWhenFilled(AON);
}

void TSlotPage::AOF_YAZClick()
{
    if (!Form1->versionGated())
        return;
    if (LATCH->isChecked())
        Form1->WriteRegister(row(AOF).def->reg, AlarmLatchValue);
    else
        writeEditWhenFilled(AOF);
}

void TSlotPage::WritePageToDevice()
{
    for (const Row r : writeOrder(Form1->versionGated())) {
        if (r == AOF && !LATCH->isHidden() && LATCH->isChecked()) {
            Form1->WriteRegister(row(AOF).def->reg, AlarmLatchValue);
            return;
        }
        writeRow(row(r), WriteGuard::WhenShownAndFilled);
    }
}

// List loading.

bool TSlotPage::LoadPageFromList()
{
    std::vector<int> order;
    for (const Row r : loadOrder(Slot, Form1->versionGated()))
        order.push_back(r);
    if (!loadRows(order))
        return false;

    // The latching box as a read leaves it.
    if (std::find(order.begin(), order.end(), int(AOF)) != order.end()) {
        const QString text = edit(AOF)->text();
        if (!text.isEmpty()) {
            const bool latched = listInteger(text) == AlarmLatchValue;
            LATCH->setChecked(latched);
            if (latched)
                edit(AOF)->clear();
        }
    }

    // The lists that follow the loaded sensor and input kind, with the
    // loaded indices, and the layout the change handlers would choose from
    // the loaded selections; nothing is read.
    const QStringList lines = set_page->listLines();
    auto loadedIndex = [&](Row r) {
        const auto value = listInteger(listValue(lines, row(r).mnemonic->text()));
        return value ? *value : box(r)->currentIndex();
    };
    const int language = Form1->Language;
    const ModuleGroup group = moduleGroup(ownModule(Slot, moduleCodes()), Form1->versionGated());
    if (group == ModuleGroup::SwitchingOutput) {
        const int alarmType = loadedIndex(ALT);
        const bool moduleSensor = box(ALS)->currentIndex() == 1 && otherModuleCode() == ModuleCode::AnalogInput;
        QStringList texts;
        for (const int offset : SwitchingOutput::alarmTypeItems(moduleSensor, Form1->versionGated(),
                                                                otherModuleCode() == ModuleCode::CurrentTransformer))
            texts << itemText(language, AlarmTypeFirstItem + offset);
        setList(ALT, texts, alarmType);
    } else if (group == ModuleGroup::AnalogInput) {
        const int unit = loadedIndex(UNT);
        QStringList texts;
        for (const int offset : unitItems(box(ISL)->currentIndex()))
            texts << (offset < 3 ? QString::fromUtf8(UnitTexts[offset]) : itemText(language, NoUnitItem));
        setList(UNT, texts, unit);
    }
    HideAllRows();
    showLayout(layoutAfterLoad(), false);
    return true;
}

Layout TSlotPage::layoutAfterLoad()
{
    switch (moduleGroup(ownModule(Slot, moduleCodes()), Form1->versionGated())) {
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
