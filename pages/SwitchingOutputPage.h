#pragma once
// The rows of a switching output and its alarm (output function, control
// action, hysteresis, minimum off time, logic-output function, alarm sensor,
// type and hysteresis, the delays with the latching box): their read, layouts,
// change handlers, writes and list load, as the output's description gives
// them. The module slot pages show them for a switching-output module, the
// output 3 page always.
#include "pages/PageFrame.h"
#include "pages/SwitchingOutputRules.h"

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TSwitchingOutputPage : public TParameterPage {
    Q_OBJECT
public:
    TSwitchingOutputPage(Controller& controller, PageHost& host, const QString& name,
                         const SwitchingOutput::OutputDescription& output, QWidget* parent = nullptr);

    // The read of a page that always has the output's rows: startRead, then
    // readSwitchingOutput.
    void ReadPageFromDevice() override;
    // The rows of writeRows() in order, each only while shown (an edit only
    // with a text); a visible, checked latching box sends the latch for AOF
    // and ends the write.
    void WritePageToDevice() override;
    // The list load fills the rows in the page's order; then the latching box,
    // the lists that follow the loaded selections and the layout that the
    // change handlers would choose follow the loaded values. Nothing is read.
    void applyListLoad(const QStringList& lines) override;

    // Hides every row and the latching box.
    virtual void HideAllRows();
    void ApplyAccessLevel() override;

    void ShowPidOutputRows() { showLayout(Layout::PidOutput); }
    void ShowOnOffOutputRows() { showLayout(Layout::OnOffOutput); }
    void ShowLogicOutputRows() { showLayout(Layout::LogicOutput); }
    void ShowAlarmOutputRows() { showLayout(Layout::AlarmOutput); }

    // Change handlers of the output's combos; they run when the user picks an
    // item.
    void OUT_BOXChange();
    void CON_BOXChange();
    void LOU_BOXChange();
    void ALS_BOXChange();

    const SwitchingOutput::OutputDescription& output() const { return Output; }
    // The module codes as the page holds them.
    virtual ::ModuleCodes moduleCodes() const = 0;

    std::int16_t SavedAlarmType = 0;
    // The logic-output function read with the output configuration.
    std::int32_t LogicOutputConfig = 0;

protected:
    ParameterRow& outputRow(SwitchingOutput::Row r) { return Rows[std::size_t(Output.rows[r])]; }
    QComboBox* outputBox(SwitchingOutput::Row r) { return outputRow(r).box; }
    QLineEdit* outputEdit(SwitchingOutput::Row r) { return outputRow(r).edit; }
    // The latching box: the off delay row's companion.
    QCheckBox* latch() { return outputRow(SwitchingOutput::AOF).check; }
    // The latching box's caption in the language.
    void applyOwnTexts() override;

    // The page's rows under the tool bar, with the output's pick handlers: a
    // caption of the page's width, then the mnemonic, the editor and the
    // button at the gaps of every output page.
    void buildOutputRows(const std::vector<RowSpec>& table, int captionWidth);
    // The start of a read: all rows hidden, the access switch, the process
    // value's and the module's decimals.
    void startRead();
    // The output's rows read and shown, laid out by the configuration read.
    void readSwitchingOutput();
    // Before the logic-output list is built for the module codes: the page
    // that reads them again here does so; false when that read fails.
    virtual bool readModuleCodesForList() { return true; }
    // The rows of a layout from the top, the first at the OUT row's place; the
    // latching box with AOF.
    virtual void showLayout(Layout layout);
    // Rows that exist only for versions 9..18 (indices into Rows).
    virtual bool versionGatedRow(int index) const;
    // The rows of the page write, in order (indices into Rows).
    virtual std::vector<int> writeRows() const = 0;
    // The buttons of ALH (the description's hand-overs first), AON (versions
    // 9..18, a text) and AOF (versions 9..18, the latch or a text).
    void sendRow(ParameterRow& row) override;

    // After a list load: the lists that follow the loaded selections (the
    // alarm types of the loaded sensor, keeping the loaded index), and the
    // layout of the loaded selections.
    virtual void listsAfterLoad(const QStringList& lines);
    virtual void showLayoutAfterLoad();
    // The combo index or number of a row in the list; none without a value.
    static std::optional<int> listedValue(const QStringList& lines, const ParameterRow& row);
    // The rows of a page's own table as indices into Rows.
    template <class R>
    static std::vector<int> indices(const std::vector<R>& rows)
    {
        return std::vector<int>(rows.begin(), rows.end());
    }

    int FirstRowTop = 0;

private:
    void buildLogicOutputList(int value);
    void buildAlarmTypeList(int value);
    void setList(SwitchingOutput::Row r, const SwitchingOutput::ItemChoice& choice, int firstEntry);
    // The latching box as a read leaves it, where the load took AOF.
    void latchAfterLoad(const QStringList& lines);
    // The range check of the alarm hysteresis; the button first clears the
    // alarm's CT flag where the description says so.
    void writeAlarmHysteresis(bool button);

    const SwitchingOutput::OutputDescription& Output;
};
