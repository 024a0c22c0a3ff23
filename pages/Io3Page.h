#pragma once
// The page of output 3, the controller's own relay: heating, cooling or a
// logic output, with its alarm 3. It has no module gate; its alarm rows look
// at the modules of both slots.
#include "pages/Io3PageRules.h"
#include "pages/PageFrame.h"
#include "rules/ControllerState.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tio3_page : public TParameterPage {
    Q_OBJECT
public:
    Tio3_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // The list load fills the rows in the page's order; then the latching box,
    // the alarm types of the loaded sensor and the layout that the change
    // handlers would choose follow the loaded values.
    void applyListLoad(const QStringList& lines) override;

    void HideAllRows();
    void ApplyAccessLevel();
    // Show step 1: the lists of the language, the captions, and the module
    // codes of input register 3 (none when that read fails).
    void ApplyTexts() override;

    void ShowPidOutputRows() { showLayout(Layout::PidOutput); }
    void ShowOnOffOutputRows() { showLayout(Layout::OnOffOutput); }
    void ShowLogicOutputRows() { showLayout(Layout::LogicOutput); }
    void ShowAlarmOutputRows() { showLayout(Layout::AlarmOutput); }

    // Change handlers; they run when the user picks an item.
    void OUT3_BOXChange();
    void CON3_BOXChange();
    void LOU3_BOXChange();
    void ALS3_BOXChange();

    ParameterRow& row(Io3PageRules::Row r) { return Rows[std::size_t(r)]; }
    QComboBox* box(Io3PageRules::Row r) { return row(r).box; }
    QLineEdit* edit(Io3PageRules::Row r) { return row(r).edit; }
    ModuleCodes moduleCodes() const { return {.io1 = ModuleCodeIO1, .io2 = ModuleCodeIO2}; }

    std::int32_t ModuleCodeIO1 = ModuleCode::None;
    std::int32_t ModuleCodeIO2 = ModuleCode::None;
    std::int16_t SavedAlarmType = 0;
    // The logic-output function read with the output configuration.
    std::int32_t LogicOutputConfig = 0;
    // The latching box: the off delay row's companion.
    QCheckBox* LATCH3 = nullptr;

protected:
    QString pageText(int language, int entry) const override;
    QString itemText(int language, int entry) const override;
    // The write buttons of ALH3 (the alarm 3 sensor handed over first), AON3
    // (versions 9..18, a text) and AOF3 (versions 9..18, the latch or a text).
    void sendRow(ParameterRow& row) override;
    std::vector<int> listRows() const override;

private:
    void showLayout(Layout layout);
    void storeModuleCodes(std::uint16_t word);
    void buildLogicOutputList(int value);
    void buildAlarmTypeList(int value);
    void setList(Io3PageRules::Row r, const SwitchingOutput::ItemChoice& choice, int firstEntry);
    void onPicked(Io3PageRules::Row r, void (Tio3_page::*handler)());

    int FirstRowTop = 0;
};
