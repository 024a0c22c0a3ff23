#pragma once
// The main window: the start-up and the poll tick, which show what the
// controller's identification and poll found, the menus, the front panel and
// the status bars. The controller it shows is handed to it.
#include "link/LinkStatus.h"
#include "link/Tcomport.h"
#include "login/LoginHost.h"
#include "main/DeviceSearch.h"
#include "main/FrontPanel.h"
#include "paramset/PageOrder.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <optional>

class Controller;
class TParameterPage;
class TPasswordDlg;
class Tpid_page;
class THelpViewer;
class WholeOperations;
class QAction;
class QLineEdit;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TStatusBar;
class WrappingMenuBar;

class TForm1 : public QMainWindow, public CommHost, public LoginHost, private LinkStatus {
    Q_OBJECT
public:
    explicit TForm1(Controller& controller, QWidget* parent = nullptr);
    ~TForm1() override;

    // The forms the main window opens and reads: the login dialog, the pages
    // by PageId and the whole-controller operations. Set once by the one
    // place that builds the forms, before the first showing.
    void setForms(TPasswordDlg* login, const std::array<TParameterPage*, PageCount>& pages, Tpid_page* pid,
                  WholeOperations* whole);

    // Start-up of every showing.
    void FormShow();
    // While a page is open: the menus and the front panel disabled, the
    // status bars left readable.
    void setControlsEnabled(bool enabled);
    bool controlsEnabled() const;
    // A page closed: the menus and the panel enabled again, and the poll.
    void pageWindowClosed();
    void ApplyLanguage(int language);
    void Exit1Click();
    // SIGTERM, SIGINT or SIGHUP: the program ends as Exit ends it, also while
    // a page is open (its typed values are given up, as at a session's end).
    void endBySignal();

    // Page items of the Parameters menu, in the order the tick serves them.
    // clang-format off
    enum PageItem {
        SetPageItem, RunPageItem, DisplayPageItem, RampSoakPageItem, InputTypePageItem, PidPageItem,
        Io1PageItem, Io2PageItem, Io3PageItem, GennConfPageItem, CommPageItem, PassPageItem, PageItems
    };
    // clang-format on
    QAction* pageItem(PageItem item) const { return PageItemActions[std::size_t(item)]; }

    // LoginHost
    void setPageItemsEnabled(const std::array<bool, LoginPageItems>& enabled) override;
    void clearPageRequests() override;
    void updateIoPageItems(int moduleIO1, int moduleIO2, int ulsl) override;
    void loginDialogClosed() override;
    void loginChanged() override;

    // The page that is open, or nullptr; the page item it was opened by
    // (by its visible sheet on a page with sheets).
    TParameterPage* openPage() const;
    PageItem openPageItem() const;
    // The open page in front and active; nothing without one.
    void raiseOpenPage();

    // Menus, language, help and the communication settings (main/Menus.cpp).
    void English1Click();
    void Turkish1Click();
    void Almanca1Click();
    void Communication1Click();
    void AboutSW1Click();
    void setpageClick();
    void runpageClick();
    void displaypageClick();
    void rampsoakpageClick();
    void inputtypepageClick();
    void pdpageClick();
    void io1pageClick();
    void io2pageClick();
    void io3pageClick();
    void gennconfpageClick();
    void commpageClick();
    void passpageClick();
    // Sets the item's request flag for the tick, with the hourglass.
    void requestPage(PageItem item);

    // CommHost
    int language() const override;
    const LinkSettings& linkSettings() const override;
    void setLinkSettings(const LinkSettings& settings) override;
    QPoint mainWindowPlace() const override { return pos(); }
    CommSaveResult SaveCommSettings(const CommChoice& choice) override;
    void commSettingsSaved(const QPoint& mainWindowPlace) override;
    void commDialogClosed() override;

    QPointer<Tcomport> ComportDialog;
    QPointer<THelpViewer> HelpViewer;
    // The help file of the language item checked at the last help request.
    QString HelpFile;

    // Members of the start-up.
    bool LanguageLoaded = false;
    // Set while a lost device or its controller is looked for.
    DeviceSearch Search;
    std::int16_t PanelIndex = 0;
    std::array<std::uint8_t, PageItems> PageRequest{};
    std::uint8_t LoginRequest = 0;

    // Components, named as in the window design.
    // Every top-level menu stays on the bar; what does not fit the window's
    // width wraps into a further row above the client area.
    WrappingMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QMenu* Setting1 = nullptr;
    QMenu* Language1 = nullptr;
    QMenu* Parameters1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Communication1 = nullptr;
    QAction* English1 = nullptr;
    QAction* Turkish1 = nullptr;
    QAction* Almanca1 = nullptr;
    QAction* AboutSW1 = nullptr;
    QAction* N1 = nullptr;
    std::array<QAction*, PageItems> PageItemActions{};
    QTimer* Timer1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TStatusBar* StatusBar2 = nullptr;
    QWidget* Client = nullptr;
    // The variant panels by PanelIndex, and their front pictures.
    std::array<QFrame*, 9> VariantPanels{};
    std::array<QLabel*, 9> FrontPictures{};

    // The visible variant, or -1.
    int shownVariant() const;
    void hideAllVariants();
    void showVariant(int panelIndex);
    // The start-up's variant step: the window sized, the variant of the type
    // code and software version placed and shown. False when none fits
    // (nothing changes then).
    bool showVariantFor(int type, int version);
    void setClientSize(int width, int height);
    // The status bars at the client's bottom, StatusBar1 above StatusBar2.
    void placeStatusBars();

    Controller& controller;

    // ---- Poll tick and front panel (main/Tick.cpp, main/PanelWidgets.cpp) ----
    // One tick of Timer1: page and login requests, status read, front panel.
    void Timer1Timer();
    // The key pictures: hourglass, and the next tick shows the login dialog.
    void Image1Click();
    void SetGroupVisible(QWidget* first, bool firstVisible, const std::array<QWidget*, 8>& others, bool othersVisible);
    void SetDisplayDigits(QLabel* digit3, QString text3, QLabel* digit2, QString text2, QLabel* digit1, QString text1,
                          QLabel* digit0, QString text0);
    void ShowDecimalPoints(QLabel* point0, bool visible0, QLabel* point1, bool visible1, QLabel* point2, bool visible2);
    // The minus panels and the twelve LEDs (by LedKind) of each variant, by PanelIndex.
    std::array<QLabel*, 9> BottomMinusPanels{};
    std::array<QLabel*, 9> TopMinusPanels{};
    std::array<std::array<QWidget*, LedKinds>, 9> LedPanels{};
    // The digit and point panels of every display: row r (0..8) the bottom
    // display of the variant with PanelIndex r, row 9 + r its top display;
    // column i digit i or point i. Filled by the constructor.
    std::array<std::array<QLabel*, 4>, 18> DigitPanels{};
    std::array<std::array<QLabel*, 3>, 18> DecimalPointPanels{};
    // What the front panel's drawing keeps from one poll to the next.
    const PanelFlags& panelFlags() const { return PanelDrawingFlags; }

private:
    PanelFlags PanelDrawingFlags;
    void servePageRequest();
    // One try of the search after a lost device: opens the device again if
    // it is back, then runs the start-up as a save of the communication
    // settings does. True once the controller is identified and the poll runs.
    bool searchForController();
    void serveLoginRequest();
    void drawPanel(const FrontPanelDrawing& drawing, int shown);
    void drawDisplay(const DisplayDrawing& drawing, int row, const std::array<QLabel*, 9>& minus, int shown);
    // ---- end of poll tick and front panel ----

protected:
    void showEvent(QShowEvent* event) override;
    // While a page is open the close is refused and the page raised, as a
    // click on the window raises it.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenu();
    void buildPanels();
    void runStartup();
    bool readLanguageFile();
    void connectMenus();
    void chooseLanguage(QAction* item, int language);

    // LinkStatus
    void showLineText(LineText text) override;
    void showPortText(const std::string& text) override;
    void setCaption(const std::string& text) override;
    void appendCaption(const std::string& text) override;
    void setBusyCursor(bool busy) override;
    void showProgress(ProgressKind kind, int done, int total) override;
    void clearProgress() override;
    void idle() override;
    // StatusBar2 panel 1 while the device is gone: the device, and that it is gone.
    void showLineLost() override;
    // A start-up box, shown once while a search lasts.
    void showStartupWarning(const QString& text);

    TPasswordDlg* login_ = nullptr;
    std::array<TParameterPage*, PageCount> pages_{};
    Tpid_page* pidPage_ = nullptr;
    WholeOperations* whole_ = nullptr;
};

// Writes the language digit into lang.dat, creating the file anew.
bool writeLanguageFile(int language);
// The language lang.dat's bytes hold: 0 or 2 by the first digit, else English.
int languageInFile(const std::string& bytes);
// The language of lang.dat; empty when there is none to read.
std::optional<int> readLanguageFileLanguage();
inline constexpr const char* LanguageFile = "lang.dat";

inline constexpr const char* DesignCaption = "ZUL Series Process Controller V25";
inline constexpr int DesignClientWidth = 220;
inline constexpr int DesignClientHeight = 247;
