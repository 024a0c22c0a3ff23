#pragma once
// The frame of every parameter page: window behaviour, tool bar and hints,
// the access switch, and building, reading, writing and list-loading rows
// declared as a RowSpec table.
#include "pages/PageHints.h"
#include "pages/PageHost.h"
#include "pages/RowSpec.h"
#include "paramset/WholePage.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

struct ListFill;
class Controller;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;

// A caption as a window title, which takes no mnemonic: "&&" shows as "&",
// a mnemonic's "&" is left out.
QString titleFromCaption(const QString& caption);

// The four controls of one row; a row has an edit or a combo box, never both,
// and may have a companion check box. Besides its table entry a row carries
// the live state that a page sets at read time.
struct ParameterRow {
    const RowSpec* def = nullptr;
    QLabel* caption = nullptr;
    QLabel* mnemonic = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* box = nullptr;
    QToolButton* write = nullptr;
    QCheckBox* check = nullptr;

    // Combo rows: the read clamp, starting as the table's.
    Clamp clamp;
    // RowDecimals::Page rows: the decimals of the next show.
    int decimals = 0;
    // Combo rows: runs when the user picks an item (not when code selects one,
    // clears or rebuilds the list), with the picked index.
    std::function<void(int)> picked;

    std::string_view key() const { return def->key; }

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

// A page is a dialog of the main window: a title and a close button, no
// minimise or maximise button.
inline constexpr Qt::WindowFlags PageWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

class TParameterPage : public QWidget, public WholePage {
    Q_OBJECT
public:
    TParameterPage(Controller& controller, PageHost& host, const QString& name, QWidget* parent = nullptr);
    ~TParameterPage() override;

    // The page entries, also called by the start-up and the whole-controller
    // operations.
    virtual void ReadPageFromDevice() {}
    virtual void WritePageToDevice() {}
    // The access switch of the read: editors, write buttons, companion boxes
    // and both download buttons by the write access, as the read sets them.
    // A login accepted while the page is open applies it at once. The
    // default: every row.
    virtual void ApplyAccessLevel();
    // Fills every row from the parameter list; false when a value is not one
    // its row takes (a combo value that is no integer, an edit value that is no
    // number), in which case the refusal was shown and no row changed.
    virtual bool LoadPageFromList();

    // Show: texts, placement at the main window's right edge, read, default
    // cursor, main window's menus and panel disabled. Close: they and Timer1
    // enabled. A page that holds values loaded from a file, not written yet,
    // is shown with them: texts in the language and the access level, no read.
    void FormShow();
    void FormClose();
    // ReadPageFromDevice with this page naming its failed reads in the
    // operation's report.
    void readPageLabelled();
    // Read all and write all; a page that splits its write takes the parts
    // (writePart), each written together (writeTogether).
    void readForWhole() override;
    void writeForWhole(WritePart part) final;
    int progressRows(WritePart part) const override;
    void holdLoadedValues(bool held) override { HoldsLoadedValues = held; }
    // The page's name in reports: its window caption.
    QString pageLabel() const;
    // A row's name in reports: its mnemonic.
    static QString rowLabel(const ParameterRow& row);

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
    // A row by its key (the mnemonic of its table entry); findRow gives
    // nullptr and rowIndex -1 for a key the page lacks, rowByKey throws.
    ParameterRow* findRow(std::string_view key);
    ParameterRow& rowByKey(std::string_view key);
    int rowIndex(std::string_view key) const;

    // The list load in two phases. checkListLoad changes nothing and gives the
    // first value of the list that its row does not take; applyListLoad fills
    // the rows. LoadPageFromList runs both on the parameter list.
    std::optional<ListRefusal> checkListLoad(const QStringList& lines) const override;
    void applyListLoad(const QStringList& lines) override;
    std::vector<ListedRow> listedRows() const override;
    // Whether a line of the list holds the key of a row that the load fills.
    bool takesListLine(const QStringList& lines) const override;

    // Pages with tab sheets (set, general); nullptr on the others.
    QTabWidget* PageControl1 = nullptr;
    // Makes one sheet the only visible one and the active one, as a page
    // request opens the page; sheetIndex finds a sheet by its object name.
    void showOnlySheet(int sheet);
    int sheetIndex(const QString& name) const;
    // The sheet whose tab is visible (the first, if several), and the active
    // sheet; -1 on a page without sheets.
    int visibleSheet() const;
    int activeSheet() const;

    // A packed time in an edit; NoValue shows as "0".
    static void ShowTimeValue(QLineEdit* edit, int value);
    // What the user types or pastes into a row's edit goes through the filter
    // (every row's edit: the comma is a decimal point there); shortcuts pass.
    static void installKeyFilter(QLineEdit* edit, KeyFilter filter);
    // The user enters at most maxLength characters; text the program sets (a
    // read, a list load) is never cut.
    static void limitTyping(QLineEdit* edit, int maxLength);

    static constexpr int ToolBarHeight = 30;

    // Row helpers. A row passes its five controls: caption, mnemonic, edit,
    // combo, write button; a control the row lacks is nullptr.
    // SetRowVisible sets each control's visibility to its own flag, SetRowTop
    // each control's top.
    static void SetRowVisible(QWidget* control1, bool visible1, QWidget* control2, bool visible2, QWidget* control3,
                              bool visible3, QWidget* control4, bool visible4, QWidget* control5, bool visible5);
    static void SetRowTop(QWidget* control1, QWidget* control2, QWidget* control3, QWidget* control4, QWidget* control5,
                          int top);
    // Enables three controls, each by its own flag; nullptr is passed over.
    static void EnableControls(QWidget* control1, bool flag1, QWidget* control2, bool flag2, QWidget* control3,
                               bool flag3);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Show step 1: texts, caption and the page's preparations. The default
    // applies the page texts.
    virtual void ApplyTexts();
    // Row captions, language-dependent item lists, the sheets' captions and
    // the window caption: the visible sheet's entry, or entry 0; then the
    // page's own texts. keepSelections: a rebuilt list keeps its selection.
    void applyPageTexts(bool keepSelections = false);
    // Texts of the page's own beyond the rows (a companion box's caption).
    virtual void applyOwnTexts() {}
    // Builds PageControl1 with one sheet per name, captioned by the entries of
    // the texts table.
    std::vector<QWidget*> buildSheets(const std::vector<const char*>& names, const std::vector<int>& textEntries,
                                      const QRect& geometry);
    // The page's texts and items tables [language][entry].
    virtual QString pageText(int language, int entry) const;
    virtual QString itemText(int language, int entry) const;

    // Decimals of a RowDecimals::Page row (default: the row's live decimals).
    virtual int rowDecimals(const ParameterRow& row) const;
    // Read: the combo index for a register value (default: the row's clamp).
    virtual int indexForValue(const ParameterRow& row, int value) const;
    // Write: the register value for a combo index (default: the index).
    virtual int valueForIndex(const ParameterRow& row, int index) const;
    // List load: the combo index for a list value (default: the value).
    virtual int indexForListValue(const ParameterRow& row, int value) const;

    // Builds the rows of a table, appended to Rows in table order; row i of
    // group g goes into groupParents[g], stacked from top. The rows keep
    // pointers into the table, which must outlive the page.
    void buildRows(const std::vector<RowSpec>& table, const std::vector<QWidget*>& groupParents, int top,
                   const RowGeometry& geometry = {});
    // Captions and the language-dependent item lists in the controller's language.
    void applyRowTexts(bool keepSelections = false);
    QStringList itemTexts(const std::vector<ItemRef>& items, int language) const;
    // Replaces a combo's items; the combo is left without a selection and no
    // pick handler runs.
    static void setItems(QComboBox* box, const QStringList& items);
    // The pick handler of a combo row.
    void onPicked(std::string_view key, std::function<void(int)> handler);
    // A companion box shown or hidden.
    static void setCompanionShown(ParameterRow& row, bool shown);
    // A scroll box's content as tall as the shown rows of its group need,
    // with the margin under the lowest one.
    void fitScrollContent(QScrollArea* box, int group, int bottomMargin);

    void setRowShown(ParameterRow& row, bool shown);
    void setRowTop(ParameterRow& row, int top);
    // Row layouts: all rows hidden (their places kept); then the rows of one
    // layout (indices into Rows) shown in order, the first at top, each
    // further one directly under the editor of the one before it.
    void hideAllRows();
    void showRowsStacked(const std::vector<int>& rows, int top);
    // Editor and write button enabled by the write access; the download
    // buttons likewise.
    void applyAccess(ParameterRow& row);
    void applyAccessToDownloadButtons();

    // Reads holding registers first..first+count-1 and gives their values
    // (signed words); none when the read failed. Shows nothing.
    std::optional<std::vector<int>> readBlock(int first, int count);
    // A block read and then every row of that block shown; false (rows
    // unchanged) when the read failed.
    bool readRows(int first, int count);
    // Shows every row whose register lies in the block read from first.
    void showBlock(int first, const std::vector<int>& values);
    // A register value in the row's editor, with the row's decimals or the
    // given ones.
    void showValue(ParameterRow& row, int value);
    void showValue(ParameterRow& row, int value, int decimals);
    int decimalsOf(const ParameterRow& row) const;
    // An alarm output's on and off delays as read: the latching value leaves
    // the off delay empty and ticks the latching box.
    static void showAlarmDelays(ParameterRow& on, ParameterRow& off, QCheckBox* latch, int onDelay, int offDelay);
    // Sends one row if its guard allows: the row's own guard (its write
    // button), or the one a page write applies to all its rows.
    void writeRow(ParameterRow& row);
    void writeRow(ParameterRow& row, WriteGuard guard);
    // Whether the guard lets the row be sent.
    static bool guardPasses(const ParameterRow& row, WriteGuard guard);
    // A value of the page's own into the row's register, whatever the row
    // shows; a failure is named by the row.
    void writeRowValue(ParameterRow& row, int value);
    // The send once the guard passed: a combo's selection through
    // WriteRegister (nothing without one), an edit through WriteParameter.
    // Pages whose rows write special values take those rows over here.
    virtual void sendRow(ParameterRow& row);
    // A page or tab write in which both limits of a pair may be sent
    // (pairedLimit); the download button's write and write all's parts run in
    // it: a limit that the other one, as the controller holds it
    // now, refuses (the new range above or below the present one) waits and
    // is sent right after the other; one whose other limit is not sent goes
    // alone at the end. Every other row goes in the write's own order.
    void writeTogether(const std::function<void()>& write);
    // A write of the page as a whole (its download button, the operator's
    // write all): its rows counted in the progress, written together; the
    // values a file loaded are then those of the controller.
    void writeAsOnePage(const std::function<void()>& write);
    // The part of write all: the page write, nothing for a part of the
    // general page's.
    virtual void writePart(WritePart part);
    // An edit row through writeParameter; nothing while it is empty.
    void writeEditWhenFilled(ParameterRow& row);
    // The range check and write of an edit's text; a refused value shows the
    // register's "Warning" box. The alarm 3 sensor choice picks the alarm 3
    // hysteresis message.
    void writeParameter(int reg, QLineEdit* edit, int alarm3Sensor = 0);
    // The list load over the given rows (indices into Rows), in that order,
    // all or nothing: the check, then the fill.
    bool loadRows(const std::vector<int>& rows);

    // What a list load does per row; a page may fill in its own order.
    struct ListPlan {
        std::vector<int> rows;
        std::vector<ListFill> fills;
    };
    // The rows a list load fills, in order (default: all, table order).
    virtual std::vector<int> listRows() const;
    // The fills of the rows, or the first value that its row does not take.
    std::variant<ListPlan, ListRefusal> planList(const std::vector<int>& rows, const QStringList& lines) const;
    void applyList(const ListPlan& plan);
    // An empty value (the key missing, or nothing after its "="): the edit
    // emptied, or left as it is.
    enum class MissingKey { Empty, Keep };
    MissingKey ListMissingKey = MissingKey::Empty;

    Controller& controller;
    PageHost& host;

private:
    void buildToolBar();
    void connectRow(std::size_t index);
    void placeBesideMainWindow();
    void sendLimitOfPair(ParameterRow& row);
    void sendLimitAlone(ParameterRow& row);
    int TogetherDepth = 0;
    std::vector<ParameterRow*> WaitingLimits;
    std::array<QToolButton*, PageHint::Count> ToolButtons{};
    std::vector<int> SheetTextEntries;
    bool HoldsLoadedValues = false;
};
