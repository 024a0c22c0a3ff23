#pragma once
// The page of output 3, the controller's own relay: heating, cooling or a
// logic output, with its alarm 3. It has no module gate; its alarm rows look
// at the modules of both slots.
#include "pages/Io3PageRules.h"
#include "pages/SwitchingOutputPage.h"
#include "rules/ControllerState.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tio3_page : public TSwitchingOutputPage {
    Q_OBJECT
public:
    Tio3_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);

    // Show step 1: the lists of the language, the captions, and the module
    // codes of input register 3 (none when that read fails).
    void ApplyTexts() override;

    // The change handlers by the names of the page's combos.
    void OUT3_BOXChange() { OUT_BOXChange(); }
    void CON3_BOXChange() { CON_BOXChange(); }
    void LOU3_BOXChange() { LOU_BOXChange(); }
    void ALS3_BOXChange() { ALS_BOXChange(); }

    ParameterRow& row(Io3PageRules::Row r) { return outputRow(r); }
    QComboBox* box(Io3PageRules::Row r) { return outputBox(r); }
    QLineEdit* edit(Io3PageRules::Row r) { return outputEdit(r); }
    ModuleCodes moduleCodes() const override { return {.io1 = ModuleCodeIO1, .io2 = ModuleCodeIO2}; }

    std::int32_t ModuleCodeIO1 = ModuleCode::None;
    std::int32_t ModuleCodeIO2 = ModuleCode::None;
    // The latching box: the off delay row's companion.
    QCheckBox* LATCH3 = nullptr;

protected:
    QString pageText(int language, int entry) const override;
    QString itemText(int language, int entry) const override;
    std::vector<int> listRows() const override;
    std::vector<int> writeRows() const override;
    // The page read's own read of input register 3.
    bool readModuleCodesForList() override;

private:
    void storeModuleCodes(std::uint16_t word);
};
