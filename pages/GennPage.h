#pragma once
// The general page: set-value limits, second-sensor limits, valve times,
// start-up defaults and filter level (genn), the controller's own serial
// settings (comm) and the two passwords (pass).
#include "pages/GennPageRules.h"
#include "pages/PageFrame.h"

#include <cstdint>
#include <optional>

class Tgenn_page : public TParameterPage {
    Q_OBJECT
public:
    Tgenn_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    // Every row of the three tabs that is shown and filled: the rows before
    // the serial settings, then the serial settings, which move the
    // controller's own line and so go last.
    void WritePageToDevice() override;
    void writeRowsBeforeSerialSettings();
    void writeSerialSettings();
    int progressRows(WritePart part) const override;

    void download_currentClick() override; // rows of the active tab

    ParameterRow& row(GennPageRules::Row r) { return Rows[std::size_t(r)]; }
    GennPageRules::Tab activeTab() const;

    // The controller's serial settings as its last read showed them; none
    // before a read succeeded.
    std::optional<GennPageRules::SerialSettings> ReportedSerialSettings;

    // Module codes of slots IO1 and IO2 as the page's own read of input
    // register 3 found them.
    std::int16_t ModuleCodeIO1 = 0;
    std::int16_t ModuleCodeIO2 = 0;

    QWidget* genn = nullptr;
    QWidget* comm = nullptr;
    QWidget* pass = nullptr;

protected:
    // Write all takes the two parts apart.
    void writePart(WritePart part) override;
    void ApplyTexts() override;
    QString pageText(int language, int entry) const override;
    QString itemText(int language, int entry) const override;

private:
    void hideSecondSensorRows();
    void readValveRows();
    void writeRows(const std::vector<GennPageRules::Row>& order, WriteGuard guard);
    // The serial settings under the guard, at most one of them changed: with
    // more, none is sent and a box says why.
    void writeSerialSettings(WriteGuard guard);
    GennPageRules::SerialValues serialValuesToSend(WriteGuard guard);
};
