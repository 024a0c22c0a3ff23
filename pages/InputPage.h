#pragma once
// The input type page: input kind, sensor type or signal range, decimal
// point, user calibration, unit, scale, offset, filter, cold-junction
// compensation, coefficient and point adjustments, in one scroll box whose
// rows follow the input kind and the calibration. Its whole-controller
// operations serve the tool bars of every page.
#include "pages/InputPageRules.h"
#include "pages/PageFrame.h"
#include "paramset/ParameterImage.h"

#include <optional>

class QScrollArea;

class Tinput_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tinput_page(QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // Fills the rows from the parameter list in the page's own order; the
    // layout then follows the loaded input kind and calibration. All or
    // nothing: false (and no row changed) when a combo value is no integer.
    bool LoadPageFromList() override;
    // The check alone: the first combo value that is no integer, changing nothing.
    std::optional<QString> checkList() const;
    // The fill once the check passed.
    void applyList();

    // The words of holding registers 0..182 that the list is built from.
    ::ParameterImage ParameterImage{};
    // Reads the decimals and the fitted modules, then builds the parameter
    // list of the current access level from ParameterImage into the set
    // page's list. True when every read it made succeeded: a list built after
    // a failed read may carry wrong decimals.
    bool BuildParameterList();

    // Whole-controller operations.
    void ReadAllPagesFromDevice();
    void WriteAllPagesToDevice();
    void OpenParameterFile();
    void SaveParameterFile();
    void PrintParameterList();

    // Row layouts: all rows hidden; one layout shown, stacked under ISSL.
    void HideAllRows();
    void ShowTcInputRows();
    void ShowRtdInputRows();
    void ShowLinearInputRows();
    void ShowTwoPointInputRows();
    void ShowMultiPointInputRows();
    // Editors, write buttons and both download buttons by the write access.
    void ApplyAccessLevel();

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
    int indexForValue(const ParameterRow& row, int value) const override;
    void sendRow(ParameterRow& row) override;

private:
    void showLayout(InputPageRules::Layout layout);
    void showLayoutFor(int kindIndex, int calibrationIndex);
    // Rebuilds the unit list for an input kind value and selects the index.
    void setUnitItems(int inputKindValue);
    // Fills an edit with a value shown with the decimals.
    void showNumber(InputPageRules::Row r, int value, int decimals);
    void sensorTypeChanged(InputPageRules::Row sensorRow);
    QWidget* RowsPanel = nullptr;
};
