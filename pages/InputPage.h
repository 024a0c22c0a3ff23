#pragma once
// The input type page: input kind, sensor type or signal range, decimal
// point, user calibration, unit, scale, offset, filter, cold-junction
// compensation, coefficient and point adjustments, in one scroll box whose
// rows follow the input kind and the calibration.
#include "pages/InputPageRules.h"
#include "pages/PageFrame.h"

class QScrollArea;

class Tinput_page : public TParameterPage {
    Q_OBJECT
public:
    Tinput_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // The list load fills the rows in the page's own order; before the unit
    // the layout follows the loaded input kind and calibration, without
    // reading the controller. The check phase is the frame's.
    void applyListLoad(const QStringList& lines) override;

    // Row layouts: all rows hidden; one layout shown, stacked under ISSL.
    void HideAllRows();
    void ShowTcInputRows();
    void ShowRtdInputRows();
    void ShowLinearInputRows();
    void ShowTwoPointInputRows();
    void ShowMultiPointInputRows();

    // Change handlers: run when the user picks an item, never when code
    // selects one.
    void ISSL_BOXChange();
    void UCAL_BOXChange();
    void TCSL_BOXChange();
    void RTDS_BOXChange();
    void DPNT_BOXChange();

    ParameterRow& row(InputPageRules::Row r) { return Rows[std::size_t(r)]; }
    // The rows shown, from the top.
    std::vector<InputPageRules::Row> shownRows() const;

    QScrollArea* input = nullptr;

protected:
    QString pageText(int language, int entry) const override;
    QString itemText(int language, int entry) const override;
    void sendRow(ParameterRow& row) override;
    std::vector<int> listRows() const override;

private:
    void showLayout(InputPageRules::Layout layout);
    void showLayoutFor(int kindIndex, int calibrationIndex);
    // Rebuilds the unit list for an input kind value, and its clamp; no
    // unit is selected.
    void setUnitItems(int inputKindValue);
    // The unit list and the rows of the loaded input kind and calibration.
    void layOutLoadedList();
    void sensorTypeChanged(InputPageRules::Row sensorRow);
    QWidget* RowsPanel = nullptr;
};
