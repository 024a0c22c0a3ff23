#pragma once
// The output 3 page: the controller's own relay as heating, cooling or logic
// output, with alarm 3 and its sensor, type, hysteresis, delays and latching.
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
    explicit Tio3_page(QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // The list load, then the latching box, the alarm types of the loaded
    // sensor and the layout that the change handlers would choose.
    void applyListLoad(const QStringList& lines) override;

    void HideAllRows();
    void ApplyAccessLevel();
    // Show step 1: lists and captions of the language, and the module codes.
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
    Io3PageRules::Modules modules() const;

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
    // ALH3 hands the alarm 3 sensor over first; AON3 and AOF3 only for
    // versions 9..18, AOF3 as the latch or a text.
    void sendRow(ParameterRow& row) override;
    std::vector<int> listRows() const override;

private:
    void showLayout(Layout layout);
    bool readModuleCodes();
    void buildLogicOutputList();
    void buildAlarmTypeList();
    void setList(Io3PageRules::Row r, const std::vector<int>& offsets, int firstEntry, Clamp clamp);
    void writeEditWhenFilled(Io3PageRules::Row r);
    void onPicked(Io3PageRules::Row r, void (Tio3_page::*handler)());

    int FirstRowTop = 0;
};
