#pragma once
// The page of one module slot: the rows of the module fitted in the slot,
// laid out by that module's configuration. The IO1 and IO2 pages are this
// class with their slot description.
#include "pages/PageFrame.h"
#include "pages/SlotPageRules.h"

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TSlotPage : public TParameterPage {
    Q_OBJECT
public:
    TSlotPage(Controller& controller, PageHost& host, const SlotPageRules::SlotDescription& slot,
              QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // The list load fills the rows in the page's order; then the latching
    // box, the lists that follow the loaded sensor and input kind, and the
    // layout that the change handlers would choose follow the loaded values.
    void applyListLoad(const QStringList& lines) override;

    void HideAllRows();
    void ApplyAccessLevel();
    // Show step 1: lists of the language and the version, captions, the V/A labels.
    void ApplyTexts() override;

    // The twelve layouts.
    void ShowPidOutputRows() { showLayout(Layout::PidOutput); }
    void ShowOnOffOutputRows() { showLayout(Layout::OnOffOutput); }
    void ShowLogicOutputRows() { showLayout(Layout::LogicOutput); }
    void ShowAlarmOutputRows() { showLayout(Layout::AlarmOutput); }
    void ShowAnalogOutputRows() { showLayout(Layout::AnalogOutput); }
    void ShowRetransmissionRows() { showLayout(Layout::Retransmission); }
    void ShowTcInputRows() { showLayout(Layout::TcInput); }
    void ShowRtdInputRows() { showLayout(Layout::RtdInput); }
    void ShowLinearInputRows() { showLayout(Layout::LinearInput); }
    void ShowTwoPointInputRows() { showLayout(Layout::TwoPointInput); }
    void ShowLogicInputRows() { showLayout(Layout::LogicInput); }
    void ShowCtInputRows() { showLayout(Layout::CtInput); }

    // Change handlers of the configuration combos; they run when the user
    // picks an item.
    void OUT_BOXChange();
    void CON_BOXChange();
    void LOU_BOXChange();
    void OUA_BOXChange();
    void ICA_BOXChange();
    void ISL_BOXChange();
    void TSL_BOXChange();
    void RTS_BOXChange();
    void DPN_BOXChange();
    void ALS_BOXChange();
    // The V/A choice: the signal range items and the group's visibility.
    void RadioGroup1Click();

    const SlotPageRules::SlotDescription& slot() const { return Slot; }
    ParameterRow& row(SlotPageRules::Row r) { return Rows[std::size_t(r)]; }
    QComboBox* box(SlotPageRules::Row r) { return row(r).box; }
    QLineEdit* edit(SlotPageRules::Row r) { return row(r).edit; }
    int otherModuleCode() const;
    ::ModuleCodes moduleCodes() const;

    std::int16_t ModuleCodeIO1 = ModuleCode::None;
    std::int16_t ModuleCodeIO2 = ModuleCode::None;
    bool SameScale = false;
    std::int16_t SavedAlarmType = 0;
    // Last-read copies that decide SameScale: input registers 8 and 13,
    // holding register 63 and the page's unit register.
    std::int16_t PvDecimalsCopy = 0;
    std::int16_t ModuleDecimalsCopy = 0;
    std::int16_t MainUnitCopy = 0;
    std::int16_t ModuleUnitCopy = 0;
    // The logic-output function read with the output configuration.
    std::int32_t LogicOutputConfig = 0;

    // The latching box: the off delay row's companion.
    QCheckBox* LATCH = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* VoltButton = nullptr;
    QRadioButton* AmpButton = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    // The V/A item: 0 V, 1 A.
    int radioIndex() const;

protected:
    QString pageText(int language, int entry) const override;
    QString itemText(int language, int entry) const override;
    // The write buttons of ALH (IO2: the alarm's CT flag cleared first), CTR,
    // AON (versions 9..18, a text) and AOF (versions 9..18, the latch or a text).
    void sendRow(ParameterRow& row) override;
    std::vector<int> listRows() const override;

private:
    // The main input kind is read for the thermocouple layout's CJN row,
    // unless the last read's answer is to be kept.
    void showLayout(Layout layout, bool readMainInputKind = true);
    void readSwitchingOutput();
    void readAnalogOutput();
    void readAnalogInput();
    void readLogicInput();
    void readCtInput();
    void fillLogicInputList();
    // The lists built at read time, with their live clamps.
    void buildLogicOutputList();
    void buildAlarmTypeList();
    void buildUnitList(int inputKind);
    bool alarmMeasuresModule() const;
    void setList(SlotPageRules::Row r, const std::vector<int>& offsets, int firstEntry, Clamp clamp);
    void previewValues(const std::vector<SlotPageRules::Row>& rows, SlotPageRules::Block block, int decimals);
    void onPicked(SlotPageRules::Row r, void (TSlotPage::*handler)());
    Layout layoutAfterLoad();

    const SlotPageRules::SlotDescription& Slot;
    int FirstRowTop = 0;
    bool ColdJunction = false;
};
