#pragma once
// The page of one module slot: the rows of the module fitted in the slot,
// laid out by that module's configuration. The IO1 and IO2 pages are this
// class with their slot description; a switching-output module's rows are
// those of every switching output.
#include "pages/SlotPageRules.h"
#include "pages/SwitchingOutputPage.h"

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TSlotPage : public TSwitchingOutputPage {
    Q_OBJECT
public:
    TSlotPage(Controller& controller, PageHost& host, const SlotPageRules::SlotDescription& slot,
              QWidget* parent = nullptr);

    // The module codes, then the rows of the module in the own slot.
    void ReadPageFromDevice() override;

    // Also the V/A radio group.
    void HideAllRows() override;
    // Show step 1: lists of the language and the version, captions, the V/A labels.
    void ApplyTexts() override;

    // The layouts besides the four of the switching output.
    void ShowAnalogOutputRows() { showLayout(Layout::AnalogOutput); }
    void ShowRetransmissionRows() { showLayout(Layout::Retransmission); }
    void ShowTcInputRows() { showLayout(Layout::TcInput); }
    void ShowRtdInputRows() { showLayout(Layout::RtdInput); }
    void ShowLinearInputRows() { showLayout(Layout::LinearInput); }
    void ShowTwoPointInputRows() { showLayout(Layout::TwoPointInput); }
    void ShowLogicInputRows() { showLayout(Layout::LogicInput); }
    void ShowCtInputRows() { showLayout(Layout::CtInput); }

    // Change handlers of the configuration combos besides the switching
    // output's; they run when the user picks an item.
    void OUA_BOXChange();
    void ICA_BOXChange();
    void ISL_BOXChange();
    void TSL_BOXChange();
    void RTS_BOXChange();
    void DPN_BOXChange();
    // The V/A choice: the signal range items and the group's visibility.
    void RadioGroup1Click();

    const SlotPageRules::SlotDescription& slot() const { return Slot; }
    ParameterRow& row(SlotPageRules::Row r) { return Rows[std::size_t(r)]; }
    QComboBox* box(SlotPageRules::Row r) { return row(r).box; }
    QLineEdit* edit(SlotPageRules::Row r) { return row(r).edit; }
    int otherModuleCode() const;
    ::ModuleCodes moduleCodes() const override;

    std::int16_t ModuleCodeIO1 = ModuleCode::None;
    std::int16_t ModuleCodeIO2 = ModuleCode::None;
    bool SameScale = false;
    // Last-read copies that decide SameScale: input registers 8 and 13,
    // holding register 63 and the page's unit register.
    std::int16_t PvDecimalsCopy = 0;
    std::int16_t ModuleDecimalsCopy = 0;
    std::int16_t MainUnitCopy = 0;
    std::int16_t ModuleUnitCopy = 0;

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
    // The write button of CTR (versions 9..18, a text); the others as on every
    // switching output.
    void sendRow(ParameterRow& row) override;
    std::vector<int> listRows() const override;
    std::vector<int> writeRows() const override;
    bool versionGatedRow(int index) const override;
    void showLayout(Layout layout) override { showLayout(layout, true); }
    // The lists of the loaded sensor and input kind; the layout of the
    // module's loaded selections (the fitted module stays the one read).
    void listsAfterLoad(const QStringList& lines) override;
    void showLayoutAfterLoad() override;

private:
    // The main input kind is read for the thermocouple layout's CJN row,
    // unless the last read's answer is to be kept.
    void showLayout(Layout layout, bool readMainInputKind);
    void readAnalogOutput();
    void readAnalogInput();
    void readLogicInput();
    void readCtInput();
    void fillLogicInputList();
    // The lists built at read time, with their live clamps.
    void buildUnitList(int inputKind);
    void setList(SlotPageRules::Row r, const std::vector<int>& offsets, int firstEntry, Clamp clamp);
    void previewValues(const std::vector<SlotPageRules::Row>& rows, SlotPageRules::Block block, int decimals);
    void onPicked(SlotPageRules::Row r, void (TSlotPage::*handler)());
    Layout layoutAfterLoad();

    const SlotPageRules::SlotDescription& Slot;
    bool ColdJunction = false;
};
