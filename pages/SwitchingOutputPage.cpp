/*
 * Fills the rows of one switching output from registers, decides which of them show, reacts to
 * combo picks and sends the rows back. Code here names a row by the Row enum, and the output's
 * description maps that to a position in Rows, so pages with different tables can share it. A read
 * hides the rows, shows values as they arrive and lays the page out last; a pick or a list load
 * works from the combo selections instead. Order matters: the alarm type list depends on the
 * sensor box, and the hysteresis decimals on sensor, type and modules.
 */
#include "pages/SwitchingOutputPage.h"

#include "paramset/OperationScope.h"
#include "paramset/ParameterList.h"
#include "rules/Controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace SwitchingOutput;

namespace {

constexpr int RowsTop = TParameterPage::ToolBarHeight + 12;
constexpr int CaptionLeft = 8;
constexpr int MnemonicWidth = 64;
constexpr int ColumnGap = 4;

} // namespace

// Output is kept as a reference, so the description must outlive the page.
TSwitchingOutputPage::TSwitchingOutputPage(Controller& controller, PageHost& host, const QString& name,
                                           const OutputDescription& output, QWidget* parent)
    : TParameterPage(controller, host, name, parent),
      Output(output)
{}

void TSwitchingOutputPage::buildOutputRows(const std::vector<RowSpec>& table, int captionWidth)
{
    // The columns follow from the caption width: with 200, the mnemonic starts at 8 + 200 + 4 =
    // 212 and the editor at 212 + 64 + 4 = 280.
    const int mnemonicLeft = CaptionLeft + captionWidth + ColumnGap;
    const RowGeometry geometry{
        .captionLeft = CaptionLeft,
        .captionWidth = captionWidth,
        .mnemonicLeft = mnemonicLeft,
        .mnemonicWidth = MnemonicWidth,
        .editorLeft = mnemonicLeft + MnemonicWidth + ColumnGap,
        .height = 22,
        .buttonGap = 3,
    };
    buildRows(table, {this}, RowsTop, geometry);
    // Can be taken only once buildRows has placed the OUT box; showLayout later stacks its rows
    // from this height.
    FirstRowTop = outputBox(OUT)->y();
    const auto picked = [this](Row r, void (TSwitchingOutputPage::*handler)()) {
        // The int argument is dropped because the handlers read the boxes themselves, a layout
        // depending on up to three of them.
        TParameterPage::onPicked(outputRow(r).key(), [this, handler](int) { (this->*handler)(); });
    };
    picked(OUT, &TSwitchingOutputPage::OUT_BOXChange);
    picked(CON, &TSwitchingOutputPage::CON_BOXChange);
    picked(LOU, &TSwitchingOutputPage::LOU_BOXChange);
    picked(ALS, &TSwitchingOutputPage::ALS_BOXChange);
}

// Hiding, access, layouts.

void TSwitchingOutputPage::HideAllRows()
{
    hideAllRows(); // selections, the alarm sensor's included, stay
    setCompanionShown(outputRow(AOF), false);
}

void TSwitchingOutputPage::applyOwnTexts()
{
    latch()->setText(pageText(controller.state().Language, Output.latchText));
}

bool TSwitchingOutputPage::versionGatedRow(int index) const
{
    // The index is a position in Rows, not a Row value, hence the comparison through Output.rows.
    return index == Output.rows[AON] || index == Output.rows[AOF];
}

void TSwitchingOutputPage::ApplyAccessLevel()
{
    applyAccessToDownloadButtons();
    const bool gated = controller.state().versionGated();
    // Outside the gated versions the AON and AOF rows are passed over, so their access state is
    // left as it was.
    for (std::size_t r = 0; r < Rows.size(); ++r)
        if (gated || !versionGatedRow(int(r)))
            applyAccess(Rows[r]); // AOF's with the latching box
}

void TSwitchingOutputPage::showLayout(Layout layout)
{
    std::vector<int> rows;
    // layoutRows answers in Row values, which are turned into positions in Rows here. Layout::None
    // gives an empty list, so after HideAllRows the output's rows stay hidden.
    for (const Row r : layoutRows(Output, layout, moduleCodes(), controller.state().versionGated()))
        rows.push_back(Output.rows[r]);
    showRowsStacked(rows, FirstRowTop);
    // Has to follow the stacking, since it copies the shown state that AOF has just been given.
    setCompanionShown(outputRow(AOF), outputRow(AOF).shown());
}

// Reading.

void TSwitchingOutputPage::setList(Row r, const ItemChoice& choice, int firstEntry)
{
    const int language = controller.state().Language;
    QStringList texts;
    // The offsets may have gaps, so a combo position is not always an offset: with items 0, 1, 2,
    // 3, 5, 6 position 4 shows the text of offset 5.
    for (const int offset : choice.items)
        texts << itemText(language, firstEntry + offset);
    setItems(outputBox(r), texts);
    // The items must be in place before the selection; -1 leaves the box without one.
    outputBox(r)->setCurrentIndex(choice.selected);
}

void TSwitchingOutputPage::buildLogicOutputList(int value)
{
    setList(LOU, logicOutputChoice(Output, value, controller.state().versionGated(), moduleCodes()),
            Output.logicOutputFirstItem);
}

void TSwitchingOutputPage::buildAlarmTypeList(int value)
{
    // Uses the sensor box as it stands, so ALS has to be shown or loaded before this is called.
    setList(ALT,
            alarmTypeChoice(Output, value, outputBox(ALS)->currentIndex(), controller.state().versionGated(),
                            moduleCodes()),
            Output.alarmTypeFirstItem);
}

void TSwitchingOutputPage::ReadPageFromDevice()
{
    startRead();
    readSwitchingOutput();
}

void TSwitchingOutputPage::startRead()
{
    HideAllRows();
    ApplyAccessLevel();
    // The decimals are fetched before the rows because readSwitchingOutput chooses between the two
    // for ALH.
    controller.readPvDecimals();
    controller.readModuleDecimals();
}

void TSwitchingOutputPage::readSwitchingOutput()
{
    // The sensor is read ahead of the block because both the alarm type list and the ALH decimals
    // need its index in the box. A failure here does not stop the read; it affects the alarm rows
    // further down.
    const auto sensor = readBlock(outputRow(ALS).def->reg, 1);
    if (sensor)
        showValue(outputRow(ALS), sensor->front());

    const Block& b = Output.switching;
    const auto values = readBlock(b.first, b.count);
    // Leaves the rows hidden, as startRead put them, because no layout is reached.
    if (!values)
        return;
    // Turns a row's register into an index in the block: with a first register of 100, a row at
    // 103 is word 3. Any row fetched this way must lie inside Output.switching.
    auto at = [&](Row r) { return (*values)[std::size_t(outputRow(r).def->reg - b.first)]; };
    for (const Row r : {OUT, CON, HYS, HYN, TM})
        showValue(outputRow(r), at(r));

    if (readModuleCodesForList()) {
        buildLogicOutputList(at(LOU));
    } else {
        // The list was built for the modules of an earlier read: nothing of
        // it is offered for writing.
        outputBox(LOU)->setCurrentIndex(-1);
    }

    // Without a sensor value the list may still be rebuilt for the old sensor box, but its
    // selection is cleared again below.
    if (sensor || Output.alarmTypesWithoutSensor)
        buildAlarmTypeList(at(ALT));
    if (sensor) {
        // The decimals must be set before showValue formats the number. The alarm type passed is
        // the register value, not the box index, which may be -1.
        outputRow(ALH).decimals =
            alarmHysteresisDecimals(Output, outputBox(ALS)->currentIndex(), at(ALT), controller.state().versionGated(),
                                    moduleCodes(), controller.state().PvDecimals, controller.state().ModuleDecimals);
        showValue(outputRow(ALH), at(ALH));
    } else {
        // The list and the decimals would follow a sensor that could not be
        // read: nothing of the alarm is offered for writing.
        outputBox(ALT)->setCurrentIndex(-1);
        outputEdit(ALH)->clear();
    }

    if (controller.state().versionGated()) {
        if (const auto delays = readBlock(Output.delays.first, Output.delays.count)) {
            // Word 0 is the on delay and word 1 the off delay, so the delays block must hold at
            // least two words.
            showAlarmDelays(outputRow(AON), outputRow(AOF), latch(), (*delays)[0], (*delays)[1]);
        } else {
            // Empty edits and an unticked box leave the page write nothing to send for these two
            // rows.
            outputEdit(AON)->clear();
            outputEdit(AOF)->clear();
            latch()->setChecked(false);
        }
    }

    // The layout follows these registers rather than the boxes, whose values have been clamped or
    // may be empty. If this read or the next one fails, the rows stay hidden although their values
    // are filled in.
    const auto control = readBlock(Output.outputControl.first, Output.outputControl.count);
    if (!control)
        return;
    controller.setOutputConfig(Output.outSlot, (*control)[0]);
    controller.setOutputConfig(Output.conSlot, (*control)[1]);
    const auto logic = readBlock(outputRow(LOU).def->reg, 1);
    if (!logic)
        return;
    LogicOutputConfig = logic->front();
    showLayout(outputLayout(Output, controller.state().OutputConfig[Output.outSlot],
                            controller.state().OutputConfig[Output.conSlot], LogicOutputConfig));
}

// Change handlers.

void TSwitchingOutputPage::OUT_BOXChange()
{
    HideAllRows();
    showLayout(outputLayout(Output, outputBox(OUT)->currentIndex(), outputBox(CON)->currentIndex(),
                            outputBox(LOU)->currentIndex()));
}

void TSwitchingOutputPage::CON_BOXChange()
{
    // With a logic output selected the layout is None, so this hide is what the user is left with.
    HideAllRows();
    showLayout(controlChanged(Output, outputBox(OUT)->currentIndex(), outputBox(CON)->currentIndex()));
}

void TSwitchingOutputPage::LOU_BOXChange()
{
    HideAllRows();
    showLayout(logicFunctionChanged(Output, outputBox(OUT)->currentIndex(), outputBox(CON)->currentIndex(),
                                    outputBox(LOU)->currentIndex()));
}

void TSwitchingOutputPage::ALS_BOXChange()
{
    // The rows stay as they are; the alarm types follow the sensor.
    SavedAlarmType = std::int16_t(outputBox(ALT)->currentIndex());
    // The old index is saved first because rebuilding the list replaces the selection it came
    // from.
    setList(ALT,
            alarmSensorChanged(Output, SavedAlarmType, outputBox(ALS)->currentIndex(),
                               controller.state().versionGated(), moduleCodes()),
            Output.alarmTypeFirstItem);
}

// Writing.

void TSwitchingOutputPage::writeAlarmHysteresis(bool button)
{
    ParameterRow& r = outputRow(ALH);
    if (button && Output.alarmHysteresisClearsCtFlag)
        controller.clearCtAlarmFlag(Output.ctFlag);
    // The range message of the alarm 3 hysteresis follows the sensor.
    writeParameter(r.def->reg, r.edit, Output.alarmSensorHandedOver ? outputBox(ALS)->currentIndex() : 0);
}

void TSwitchingOutputPage::sendRow(ParameterRow& r)
{
    const bool gated = controller.state().versionGated();
    // Rows are told apart by address, so the caller must pass the element of Rows itself; a copy
    // would fall through to the plain send.
    if (&r == &outputRow(ALH)) {
        writeAlarmHysteresis(true);
    } else if (&r == &outputRow(AON)) {
        if (gated)
            writeEditWhenFilled(r);
    } else if (&r == &outputRow(AOF)) {
        if (!gated)
            return;
        // A ticked box takes precedence over any text in the edit.
        if (latch()->isChecked())
            controller.WriteRegister(r.def->reg, AlarmLatchValue);
        else
            writeEditWhenFilled(r);
    } else {
        TParameterPage::sendRow(r);
    }
}

void TSwitchingOutputPage::WritePageToDevice()
{
    for (const int i : writeRows()) {
        ParameterRow& r = Rows[std::size_t(i)];
        if (&r == &outputRow(ALH)) {
            // As an edit row; the CT flags are the button's business.
            if (guardPasses(r, WriteGuard::WhenShownAndFilled)) {
                const OperationLabel label(controller, rowLabel(r));
                writeAlarmHysteresis(false);
            }
            continue;
        }
        // isHidden looks at the box's own state, not at whether the page is on screen, so a latch
        // still counts while another page is in front.
        if (&r == &outputRow(AOF) && !latch()->isHidden() && latch()->isChecked()) {
            writeRowValue(r, AlarmLatchValue);
            // Leaves the whole loop: a row that writeRows() lists after AOF is not sent when the
            // latch is.
            return;
        }
        writeRow(r, WriteGuard::WhenShownAndFilled);
    }
}

// List loading.

std::optional<int> TSwitchingOutputPage::listedValue(const QStringList& lines, const ParameterRow& row)
{
    // The row is found by its mnemonic label, so that text has to match the one used in the list.
    return listInteger(listValue(lines, row.mnemonic->text()));
}

void TSwitchingOutputPage::latchAfterLoad(const QStringList& lines)
{
    const std::vector<int> loaded = listRows();
    if (std::find(loaded.begin(), loaded.end(), Output.rows[AOF]) == loaded.end())
        return;
    // No text after the load means there is nothing to judge the latch by, and the box keeps its
    // state.
    if (outputEdit(AOF)->text().isEmpty())
        return;
    // Compares an optional with a number: a missing value never equals the latch value, so it
    // unticks the box.
    const bool latched = listedValue(lines, outputRow(AOF)) == AlarmLatchValue;
    latch()->setChecked(latched);
    if (latched)
        outputEdit(AOF)->clear();
}

void TSwitchingOutputPage::listsAfterLoad(const QStringList& lines)
{
    // Taken before the rebuild, which would replace the box's current index used as the fallback.
    const int alarmType = listedValue(lines, outputRow(ALT)).value_or(outputBox(ALT)->currentIndex());
    buildAlarmTypeList(alarmType);
    // The build clamps the value before selecting, so the index is set again unclamped; a -1 from
    // an empty box stays -1.
    outputBox(ALT)->setCurrentIndex(alarmType);
}

void TSwitchingOutputPage::showLayoutAfterLoad()
{
    showLayout(outputLayout(Output, outputBox(OUT)->currentIndex(), outputBox(CON)->currentIndex(),
                            outputBox(LOU)->currentIndex()));
}

void TSwitchingOutputPage::applyListLoad(const QStringList& lines)
{
    // The base load must come first, since the steps after it read the boxes and edits it fills.
    TParameterPage::applyListLoad(lines);
    latchAfterLoad(lines);
    listsAfterLoad(lines);
    HideAllRows();
    showLayoutAfterLoad();
}
