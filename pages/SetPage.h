#pragma once
// The set page: process and alarm set values, run and display settings and
// the ramp/soak program, on four tabs. It also holds the hidden parameter
// list that every page loads from.
#include "pages/PageFrame.h"
#include "pages/SetPageRules.h"

#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;

class Tset_page : public TParameterPage {
    Q_OBJECT
public:
    Tset_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // The rows from the list; then the alarm rows as a read would show them
    // for the list's output functions (on the modules of the last read).
    // Nothing is read.
    void applyListLoad(const QStringList& lines) override;

    void download_currentClick() override; // rows of the active tab
    void upload_currentClick() override;   // re-read of the active tab
    void download_allClick() override;
    void SpeedButton2Click() override;

    // Places the shown alarm rows one under the other below PSEt.
    void StackAlarmRows();
    // Combo items, captions and window caption in TForm1::Language.
    void ApplyLanguage();

    // Makes one tab the only visible one and the active one (page requests).
    void showTab(SetPageRules::Tab tab);
    SetPageRules::Tab visibleTab() const;
    SetPageRules::Tab activeTab() const;

    // The parameter list: the lines themselves, shown in Memo1. The widget
    // only shows them; what is read back is the lines as they were set.
    const QStringList& listLines() const { return ListLines; }
    void setListLines(const QStringList& lines);

    ParameterRow& row(SetPageRules::Row r) { return Rows[std::size_t(r)]; }

    std::array<std::int16_t, 3> AlarmDecimalPoint{};
    std::int16_t ModuleCodeIO1 = 14;
    std::int16_t ModuleCodeIO2 = 14;
    struct Outputs {
        // Holding registers 91, 96, 102, 107, 113, 118 for the alarm gates.
        std::int16_t OUT1 = 0, LOU1 = 0, OUT2 = 0, LOU2 = 0, OUT3 = 0, LOU3 = 0;
        // Per alarm: function, logic-output function, sensor selection.
        std::array<std::array<std::int16_t, 3>, 3> AlarmSource{};
    } OutputSettings;
    bool HasSecondSensor = false;
    bool HasCtModule = false;

    QWidget* set = nullptr;
    QWidget* run = nullptr;
    QWidget* display = nullptr;
    QWidget* ramp = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QStringList ListLines;

protected:
    void ApplyTexts() override;
    QString pageText(int language, int entry) const override;
    QString itemText(int language, int entry) const override;
    int indexForValue(const ParameterRow& row, int value) const override;
    int valueForIndex(const ParameterRow& row, int index) const override;
    int indexForListValue(const ParameterRow& row, int value) const override;

private:
    // The output functions of the alarm gates as the last read left them.
    std::array<SetPageRules::AlarmOutput, 3> readAlarmOutputs() const;
    // The alarm rows shown by the gates and stacked under PSEt.
    void layOutAlarmRows(const std::array<SetPageRules::AlarmOutput, 3>& outputs);
    // Input register 3 (both module codes 14 when the read fails).
    void readModuleCodes();
    void readSetTab();
    void readRunTab();
    void readDisplayTab();
    void readRampTab();
    void applyAccess(SetPageRules::Row first, SetPageRules::Row last);
    void writeRows(const std::vector<SetPageRules::Row>& order);
    void openOperatorFile();
};
