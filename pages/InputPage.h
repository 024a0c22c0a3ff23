#pragma once
// The input type page: input kind, sensor type or signal range, decimal
// point, user calibration, unit, scale, offset, filter, cold-junction
// compensation, coefficient and point adjustments, in one scroll box whose
// rows follow the input kind and the calibration. Its whole-controller
// operations serve the tool bars of every page.
#include "pages/InputPageRules.h"
#include "pages/PageFrame.h"
#include "paramset/ParameterImage.h"

class QScrollArea;

class Tinput_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tinput_page(QWidget* parent = nullptr);

    void ReadPageFromDevice() override;
    void WritePageToDevice() override;
    // The list load fills the rows in the page's own order; before the unit
    // the layout follows the loaded input kind and calibration, without
    // reading the controller. The check phase is the frame's.
    void applyListLoad(const QStringList& lines) override;

    // The words of holding registers 0..182 that the list is built from.
    ::ParameterImage ParameterImage{};
    // Reads the decimals and the fitted modules, then builds the parameter
    // list of the current access level from ParameterImage into the set
    // page's list. True when every read it made succeeded: a list built after
    // a failed read may carry wrong decimals.
    bool BuildParameterList();

    // Holding registers 0..182 into ParameterImage in three block reads;
    // false when one failed.
    bool ReadParameterImage();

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
    void sendRow(ParameterRow& row) override;
    std::vector<int> listRows() const override;

private:
    // The image read and the list build; false when a read of either failed.
    bool readAndBuildList();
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
