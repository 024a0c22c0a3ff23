#pragma once
// The frame of every parameter page: window behaviour, tool bar and hints,
// the access switch, and building, reading, writing and list-loading rows
// declared as a RowSpec table.
#include "pages/PageHints.h"
#include "pages/RowSpec.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The four controls of one row; a row has an edit or a combo box, never both.
struct ParameterRow {
    const RowSpec* spec = nullptr;
    QLabel* caption = nullptr;
    QLabel* mnemonic = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* box = nullptr;
    QToolButton* write = nullptr;

    QWidget* editor() const;
    // As the row gates left it, whether or not the page is on screen.
    bool shown() const;
    // Editor top + height: where a row stacked under this one starts.
    int bottom() const;
};

// Column placement of a page's rows.
struct RowGeometry {
    int captionLeft = 8;
    int captionWidth = 252;
    int mnemonicLeft = 264;
    int mnemonicWidth = 64;
    int editorLeft = 332;
    int height = 20;
    int buttonGap = 3;
};

class TParameterPage : public QWidget {
    Q_OBJECT
public:
    explicit TParameterPage(const QString& name, QWidget* parent = nullptr);
    ~TParameterPage() override;

    // The page entries, also called by the start-up and the whole-controller
    // operations.
    virtual void ReadPageFromDevice() {}
    virtual void WritePageToDevice() {}
    // Fills every row from the parameter list; false when a combo value is no
    // integer, in which case the conversion error was shown and no row changed.
    virtual bool LoadPageFromList();

    // Show: texts, placement at the main window's right edge, read, default
    // cursor, main window disabled. Close: main window and Timer1 enabled.
    void FormShow();
    void FormClose();

    // Tool bar.
    virtual void download_currentClick();
    virtual void upload_currentClick();
    virtual void download_allClick();
    virtual void upload_allClick();
    virtual void SpeedButton2Click(); // open
    virtual void SpeedButton1Click(); // save
    virtual void SpeedButton3Click(); // print

    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* download_current = nullptr;
    QToolButton* upload_current = nullptr;
    QToolButton* download_all = nullptr;
    QToolButton* upload_all = nullptr;
    QToolButton* toolButton(PageHint::Button k) const { return ToolButtons[std::size_t(k)]; }

    std::vector<ParameterRow> Rows;

    // A packed time in an edit; NoValue shows as "0".
    static void ShowTimeValue(QLineEdit* edit, int value);
    static void installKeyFilter(QLineEdit* edit, KeyFilter filter);

    static constexpr int ToolBarHeight = 30;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Show step 1: texts, caption and the page's preparations. The default
    // applies the row texts and takes the caption from text entry 0.
    virtual void ApplyTexts();
    // The page's texts and items tables [language][entry].
    virtual QString pageText(int language, int entry) const;
    virtual QString itemText(int language, int entry) const;

    // Decimals of a RowDecimals::Page row.
    virtual int rowDecimals(const ParameterRow& row) const;
    // Read: the combo index for a register value (default: the row's clamp).
    virtual int indexForValue(const ParameterRow& row, int value) const;
    // Write: the register value for a combo index (default: the index).
    virtual int valueForIndex(const ParameterRow& row, int index) const;
    // List load: the combo index for a list value (default: the value).
    virtual int indexForListValue(const ParameterRow& row, int value) const;

    // Builds the rows of a table, appended to Rows in table order; row i of
    // group g goes into groupParents[g], stacked from top.
    void buildRows(const std::vector<RowSpec>& table, const std::vector<QWidget*>& groupParents, int top,
                   const RowGeometry& geometry = {});
    // Captions and the language-dependent item lists in TForm1::Language.
    void applyRowTexts();
    QStringList itemTexts(const std::vector<ItemRef>& items, int language) const;
    // Replaces a combo's items; the combo is left without a selection.
    static void setItems(QComboBox* box, const QStringList& items);

    void setRowShown(ParameterRow& row, bool shown);
    void setRowTop(ParameterRow& row, int top);
    // Editor and write button enabled by the write access; the download
    // buttons likewise.
    void applyAccess(ParameterRow& row);
    void applyAccessToDownloadButtons();

    // Reads holding registers first..first+count-1 and shows every row of
    // that block; false (rows unchanged) when the read failed.
    bool readRows(int first, int count);
    void showValue(ParameterRow& row, int value);
    int decimalsOf(const ParameterRow& row) const;
    // Sends one row if its guard allows.
    void writeRow(ParameterRow& row);
    // The list load over the given rows (indices into Rows), all or nothing.
    bool loadRows(const std::vector<int>& rows);

private:
    void buildToolBar();
    void placeBesideMainWindow();
    std::array<QToolButton*, PageHint::Count> ToolButtons{};
};
