#include "pages/Io3Page.h"

#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "pages/ParameterList.h"
#include "platform/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Io3PageRules;

namespace {

constexpr int PageWidth = 640;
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

Tio3_page::Tio3_page(QWidget* parent) : TParameterPage(QStringLiteral("io3_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);
    buildRows(rows(), {this}, RowsTop, Geometry);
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

Io3PageRules::Modules Tio3_page::modules() const
{
    return modulesOf(ModuleCodeIO1, ModuleCodeIO2);
}

bool Tio3_page::readModuleCodes()
{
    if (Form1->readInput(Input::ModuleCodes) != 1)
        return false;
    const ModuleCodes codes = decodeModuleCodes(Form1->word(0));
    ModuleCodeIO1 = codes.io1;
    ModuleCodeIO2 = codes.io2;
    return true;
}

// Show.

void Tio3_page::ApplyTexts()
{
    applyPageTexts();
    LATCH3->setText(pageText(Form1->Language, LatchText));
    if (!readModuleCodes()) {
        ModuleCodeIO1 = ModuleCode::None;
        ModuleCodeIO2 = ModuleCode::None;
    }
}

// Hiding, access, layouts.

void Tio3_page::HideAllRows()
{
    hideAllRows();
    setCompanionShown(row(AOF), false);
}

void Tio3_page::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    const bool gated = Form1->versionGated();
    for (int r = 0; r < SwitchingOutput::RowCount; ++r)
        if (gated || (r != AON && r != AOF))
            applyAccess(Rows[std::size_t(r)]); // AOF3's with the latching box
}

void Tio3_page::showLayout(Layout layout)
{
    std::vector<int> shown;
    for (const Row r : SwitchingOutput::layoutRows(layout, modules().analogInput, Form1->versionGated()))
        shown.push_back(r);
    showRowsStacked(shown, FirstRowTop);
    setCompanionShown(row(AOF), row(AOF).shown());
}

// Reading.

void Tio3_page::setList(Row r, const std::vector<int>& offsets, int firstEntry, Clamp clamp)
{
    const int language = Form1->Language;
    QStringList texts;
    for (const int offset : offsets)
        texts << itemText(language, firstEntry + offset);
    setItems(box(r), texts);
    row(r).clamp = clamp;
}

void Tio3_page::buildLogicOutputList()
{
    const bool analogInput = modules().analogInput;
    setList(LOU, SwitchingOutput::logicOutputItems(Form1->versionGated(), analogInput), LogicOutputFirstItem,
            SwitchingOutput::logicOutputClamp(analogInput));
}

void Tio3_page::buildAlarmTypeList()
{
    const bool moduleSensor = box(ALS)->currentIndex() != 0 && modules().analogInput;
    setList(ALT, SwitchingOutput::alarmTypeItems(moduleSensor, Form1->versionGated(), modules().ctModule),
            AlarmTypeFirstItem, SwitchingOutput::alarmTypeClamp(moduleSensor));
}

void Tio3_page::ReadPageFromDevice()
{
    HideAllRows();
    ApplyAccessLevel();
    if (Form1->readInput(Input::PvDecimals) == 1)
        Form1->PvDecimals = Form1->value(0);
    if (Form1->readInput(Input::ModuleDecimals) == 1)
        Form1->ModuleDecimals = Form1->value(0);

    const auto sensor = readBlock(Holding::ALS3, 1);
    if (sensor)
        showValue(row(ALS), sensor->front());

    const auto values = readBlock(Holding::OUT3, Holding::ALH3 - Holding::OUT3 + 1);
    if (!values)
        return;
    auto at = [&](Row r) { return (*values)[std::size_t(row(r).def->reg - Holding::OUT3)]; };
    for (const Row r : {OUT, CON, HYS, HYN, TM})
        showValue(row(r), at(r));

    if (readModuleCodes()) {
        buildLogicOutputList();
        showValue(row(LOU), at(LOU));
    } else {
        // The list was built for the modules of an earlier read.
        box(LOU)->setCurrentIndex(-1);
    }

    if (sensor) {
        buildAlarmTypeList();
        showValue(row(ALT), at(ALT));
        row(ALH).decimals = alarmHysteresisDecimals(box(ALS)->currentIndex(), modules(), Form1->PvDecimals,
                                                    Form1->ModuleDecimals);
        showValue(row(ALH), at(ALH));
    } else {
        // The list and the decimals would follow a sensor that could not be
        // read: nothing of the alarm is offered for writing.
        box(ALT)->setCurrentIndex(-1);
        edit(ALH)->clear();
    }

    if (Form1->versionGated()) {
        if (const auto delays = readBlock(Holding::AON3, 2)) {
            edit(AON)->setText(QString::number((*delays)[0]));
            const bool latched = (*delays)[1] == AlarmLatchValue;
            LATCH3->setChecked(latched);
            edit(AOF)->setText(latched ? QString() : QString::number((*delays)[1]));
        } else {
            edit(AON)->clear();
            edit(AOF)->clear();
            LATCH3->setChecked(false);
        }
    }

    const auto control = readBlock(Holding::OUT3, 2);
    if (!control)
        return;
    Form1->OutputConfig[ControllerState::OUT3] = (*control)[0];
    Form1->OutputConfig[ControllerState::CON3] = (*control)[1];
    const auto logic = readBlock(Holding::LOU3, 1);
    if (!logic)
        return;
    LogicOutputConfig = logic->front();
    showLayout(outputLayout(Form1->OutputConfig[ControllerState::OUT3], Form1->OutputConfig[ControllerState::CON3],
                            LogicOutputConfig));
}

// Change handlers.

void Tio3_page::OUT3_BOXChange()
{
    HideAllRows();
    showLayout(outputLayout(box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex()));
}

void Tio3_page::LOU3_BOXChange()
{
    OUT3_BOXChange();
}

void Tio3_page::CON3_BOXChange()
{
    HideAllRows();
    showLayout(controlChanged(box(OUT)->currentIndex(), box(CON)->currentIndex()));
}

void Tio3_page::ALS3_BOXChange()
{
    SavedAlarmType = std::int16_t(box(ALT)->currentIndex());
    const auto choice = SwitchingOutput::alarmSensorChanged(SavedAlarmType, box(ALS)->currentIndex(),
                                                            Form1->versionGated(), modules().ctModule);
    setList(ALT, choice.items, AlarmTypeFirstItem, SwitchingOutput::alarmTypeClamp(box(ALS)->currentIndex() != 0));
    box(ALT)->setCurrentIndex(choice.selected);
}

// Writing.

void Tio3_page::writeEditWhenFilled(Row r)
{
    if (!edit(r)->text().isEmpty())
        Form1->WriteParameter(row(r).def->reg, edit(r));
}

void Tio3_page::sendRow(ParameterRow& r)
{
    const bool gated = Form1->versionGated();
    if (&r == &row(ALH)) {
        Form1->Alarm3SensorSelection = std::int16_t(box(ALS)->currentIndex());
        Form1->WriteParameter(r.def->reg, r.edit);
    } else if (&r == &row(AON)) {
        if (gated)
            writeEditWhenFilled(AON);
    } else if (&r == &row(AOF)) {
        if (!gated)
            return;
        if (LATCH3->isChecked())
            Form1->WriteRegister(r.def->reg, AlarmLatchValue);
        else
            writeEditWhenFilled(AOF);
    } else {
        TParameterPage::sendRow(r);
    }
}

void Tio3_page::WritePageToDevice()
{
    for (const Row r : writeOrder(Form1->versionGated())) {
        if (r == AOF && !LATCH3->isHidden() && LATCH3->isChecked()) {
            Form1->WriteRegister(row(AOF).def->reg, AlarmLatchValue);
            return;
        }
        // ALH3 hands the sensor over as its button does.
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
    // The alarm types of the loaded sensor, keeping the loaded index; the
    // layout of the loaded selections. Nothing is read.
    const int alarmType = loaded(ALT).value_or(box(ALT)->currentIndex());
    buildAlarmTypeList();
    box(ALT)->setCurrentIndex(alarmType);
    HideAllRows();
    showLayout(outputLayout(box(OUT)->currentIndex(), box(CON)->currentIndex(), box(LOU)->currentIndex()));
}
