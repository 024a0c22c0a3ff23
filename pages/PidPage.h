#pragma once
// The PID page: the PID terms of heating and cooling for the outputs that run
// PID, in four layouts, with the automatic anti-reset windup beside AR.
#include "pages/PageFrame.h"
#include "pages/PidPageRules.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QScrollArea;

class Tpid_page : public TParameterPage {
    Q_OBJECT
public:
    Tpid_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);

    // Read all and the start-up: all rows hidden, then the read.
    void readForWhole() override;

    // Every caller hides all rows first: the layouts only show rows.
    void ReadPageFromDevice() override;
    // Shown, non-empty rows in register order; AR as the automatic value when
    // the box is shown and checked.
    void WritePageToDevice() override;
    void applyListLoad(const QStringList& lines) override;
    void HideAllRows();
    void ApplyAccessLevel() override;

    void upload_currentClick() override;

    // The row layouts, stacked from the first row's place.
    void ShowHeatCoolRows();
    void ShowHeatRows();
    void ShowCoolRows();
    void ShowNoPidRows();

    // The user's click on the box: the AR edit hidden while it is checked.
    void AUTOMATIC_AR_CHECKClick();
    // The start-up's layout for the controller's version: the box beside a
    // narrow AR edit (versions with automatic AR), or the AR edit in the
    // place and width of every other edit.
    void layoutForVersion(int deviceVersion);

    ParameterRow& row(PidPageRules::Row r) { return Rows[std::size_t(r)]; }

    // 1 = that output (1..3) runs PID heating / PID cooling; the page's own.
    std::array<std::uint8_t, 3> PidHeatFlags{};
    std::array<std::uint8_t, 3> PidCoolFlags{};
    // The output registers as the last read found them (none where it failed
    // or asked nothing): what a list without them keeps.
    PidPageRules::OutputSelections ReadSelections;

    QScrollArea* ScrollBox2 = nullptr;
    QCheckBox* AUTOMATIC_AR_CHECK = nullptr; // the AR row's companion box
    QLineEdit* AR_TEXT = nullptr;            // the AR row's edit
    QLineEdit* OLTC_TEXT = nullptr;          // the OLTC row's edit

protected:
    void ApplyTexts() override;
    QString pageText(int language, int entry) const override;
    void sendRow(ParameterRow& row) override;

private:
    void decideOutputRoles();
    std::array<PidPageRules::OutputRole, 3> flaggedRoles() const;
    void setRoleFlags(const std::array<PidPageRules::OutputRole, 3>& roles);
    // The layout of the roles as the flags hold them, the AR edit as the box
    // leaves it: the read's and the list load's.
    void layOutByRoles();
    void showLayout(PidPageRules::Layout layout);
    void readRows();
    bool automaticArBoxShownAndChecked() const;
    QWidget* RowsPanel = nullptr;
};
