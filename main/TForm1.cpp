/*
 * Builds the main window, runs the start-up at each showing by the program, and puts what the
 * controller reports into the status bars, the caption and the menus. FormShow calls runStartup,
 * which goes from the language file over link settings, port and identification to the variant,
 * and returns early where a step cannot go on. A run that reaches its end closes the search and
 * starts Timer1; after an early return FormShow starts the timer only if a search is active.
 * setForms must come before the first showing, because the start-up uses the form pointers.
 */
#include "main/TForm1.h"
#include "rules/Registers.h"

#include "link/LinkTables.h"
#include "login/TPasswordDlg.h"
#include "main/MainTexts.h"
#include "main/QtTranslations.h"
#include "main/StatusBar.h"
#include "main/Variants.h"
#include "main/WrappingMenuBar.h"
#include "pages/PidPage.h"
#include "paramset/OperationScope.h"
#include "paramset/WholeOperations.h"
#include "platform/BusyWindows.h"
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "platform/SettingsFiles.h"
#include "rules/Controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>

// setPageItemsEnabled turns positions of the login's array into PageItem values, so both counts
// must agree.
static_assert(LoginPageItems == std::size_t(TForm1::PageItems));

namespace {

// The rows stand in the order of PageItem, as buildMenu takes them by index. A doubled ampersand
// in a caption shows as a single one, where one alone would mark a shortcut key.
struct PageItemDesign {
    const char* name;
    const char* caption;
};
// Designed captions; "Pıd Page" is the design's spelling until a language is applied.
// clang-format off
constexpr PageItemDesign PageItemDesigns[TForm1::PageItems] = {
    {"setpage", "Set Page"},           {"runpage", "Run Page"},         {"displaypage", "Display Page"},
    {"rampsoakpage", "Ramp&&Soak Page"}, {"inputtypepage", "Input Type Page"}, {"pdpage", "Pıd Page"},
    {"io1page", "IO1 Page"},           {"io2page", "IO2 Page"},         {"io3page", "O3 Page"},
    {"gennconfpage", "Genn Conf Page"}, {"commpage", "Comm Page"},       {"passpage", "Pass Page"},
};
// clang-format on

QAction* namedAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The menu and its action share one object name, since the action is what a menu bar or a parent
// menu lists.
QMenu* namedMenu(QWidget* parent, const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// The file holds one character, so only languages 0 to 9 can be stored: 2 becomes the byte '2'.
bool writeLanguageFile(int language)
{
    return saveSettingsFile(LanguageFile, std::string(1, char('0' + language)));
}

int languageInFile(const std::string& bytes)
{
    // An empty file yields 0, which matches neither digit and so falls to English (1). Later bytes
    // have no effect: "25" gives 2.
    const char first = bytes.empty() ? 0 : bytes[0];
    return first == '0' ? 0 : first == '2' ? 2 : 1;
}

std::optional<int> readLanguageFileLanguage()
{
    const auto file = readSettingsFile(LanguageFile, {.access = SettingsFileRead::ReadWrite, .maxBytes = 1});
    if (!file)
        return std::nullopt;
    return languageInFile(file->bytes);
}

TForm1::TForm1(Controller& controller, QWidget* parent) : QMainWindow(parent), controller(controller)
{
    setObjectName(QStringLiteral("Form1"));
    // The status bars' tool tips show on hover also while a page is the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // From here on the controller can call the LinkStatus methods of this window, until the
    // destructor withdraws the pointer.
    controller.setStatus(this);
    setWindowTitle(QString::fromLatin1(DesignCaption));

    buildMenu();
    connectMenus();

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(Client);
    StatusBar1 = new TStatusBar(QStringLiteral("StatusBar1"), Client);
    StatusBar2 = new TStatusBar(QStringLiteral("StatusBar2"), Client);
    buildPanels();
    for (TStatusBar* bar : {StatusBar1, StatusBar2})
        connect(bar, &TStatusBar::heightChanged, this, &TForm1::placeStatusBars);
    // The window takes its size from its layout, so fixing the client's size in setClientSize is
    // enough to size the whole window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setClientSize(DesignClientWidth, DesignClientHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Qt's default coarse timer may be off by 5 percent; the precise one keeps the one-second beat
    // to about a millisecond. The timer is only set up here, not started.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

TForm1::~TForm1()
{
    // The controller must outlive the window, as it is still called here. Afterwards it holds no
    // pointer to a window that is going away.
    controller.setStatus(nullptr);
}

void TForm1::setForms(TPasswordDlg* login, const std::array<TParameterPage*, PageCount>& pages, Tpid_page* pid,
                      WholeOperations* whole)
{
    // Only the pointers are kept; the window's destructor does not delete the forms.
    login_ = login;
    pages_ = pages;
    pidPage_ = pid;
    whole_ = whole;
}

void TForm1::buildMenu()
{
    MainMenu1 = new WrappingMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuWidget(MainMenu1);

    File1 = namedMenu(this, "File1", QStringLiteral("File"));
    Exit1 = namedAction(File1, "Exit1", QStringLiteral("Exit"));
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    Setting1 = namedMenu(this, "Setting1", QStringLiteral("Settings"));
    Communication1 = namedAction(Setting1, "Communication1", QStringLiteral("Communication"));
    Language1 = namedMenu(this, "Language1", QStringLiteral("Language"));
    Setting1->addMenu(Language1);
    English1 = namedAction(Language1, "English1", QStringLiteral("English"));
    Turkish1 = namedAction(Language1, "Turkish1", QStringLiteral("Turkish"));
    Almanca1 = namedAction(Language1, "Almanca1", QStringLiteral("German"));
    // No action group ties the three items together, so a change of language has to set all three
    // check marks, as readLanguageFile does.
    for (QAction* item : {English1, Turkish1, Almanca1})
        item->setCheckable(true);
    English1->setChecked(true);

    Parameters1 = namedMenu(this, "Parameters1", QStringLiteral("Parameters"));
    for (int i = 0; i < PageItems; ++i) {
        // The separator goes in before the input type item and takes no place in PageItemActions,
        // so the array's index stays equal to the PageItem value.
        if (i == InputTypePageItem) {
            N1 = Parameters1->addSeparator();
            N1->setObjectName(QStringLiteral("N1"));
        }
        QAction* item =
            namedAction(Parameters1, PageItemDesigns[i].name, QString::fromUtf8(PageItemDesigns[i].caption));
        item->setEnabled(false); // nothing opens before a login
        PageItemActions[std::size_t(i)] = item;
    }

    Help1 = namedMenu(this, "Help1", QStringLiteral("Help"));
    AboutSW1 = namedAction(Help1, "AboutSW1", QStringLiteral("About SW"));

    for (QMenu* menu : {File1, Setting1, Parameters1, Help1})
        MainMenu1->addMenu(menu);
}

void TForm1::setClientSize(int width, int height)
{
    Client->setFixedSize(width, height);
    // The wrap width must be set before the layout pass, because the number of menu rows adds to
    // the window's height.
    MainMenu1->setWrapWidth(width);
    layout()->activate(); // the window takes the rows and the client size at once
    // A new width can wrap a bar's text differently and change its height, so both bars get their
    // width before they are placed.
    StatusBar1->resize(width, StatusBar1->height());
    StatusBar2->resize(width, StatusBar2->height());
    placeStatusBars();
}

void TForm1::placeStatusBars()
{
    // At the bottom, each as high as its text needs, above the front panel.
    const int bottom = Client->height();
    const int width = Client->width();
    // In a client 247 high with both bars 19 high, StatusBar2 starts at 228 and StatusBar1 at 209.
    // When StatusBar2 grows to 38, it starts at 209 and pushes StatusBar1 up to 190.
    StatusBar2->setGeometry(0, bottom - StatusBar2->height(), width, StatusBar2->height());
    StatusBar1->setGeometry(0, StatusBar2->y() - StatusBar1->height(), width, StatusBar1->height());
    StatusBar1->raise();
    StatusBar2->raise();
}

bool TForm1::showVariantFor(int type, int version)
{
    const Variant* v = variantFor(type, version);
    if (!v)
        return false;
    setClientSize(v->clientWidth, v->clientHeight);
    QFrame* panel = VariantPanels[std::size_t(v->panelIndex)];
    panel->move(v->left, v->top);
    // A picture width of 0 in the row leaves the front picture at the size it has.
    if (v->pictureWidth)
        FrontPictures[std::size_t(v->panelIndex)]->resize(v->pictureWidth, v->pictureHeight);
    showVariant(v->panelIndex);
    PanelIndex = std::int16_t(v->panelIndex);
    return true;
}

int TForm1::shownVariant() const
{
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // main window is not on screen, and no variant would be found then.
    for (int i : Panel::SearchOrder)
        if (!VariantPanels[std::size_t(i)]->isHidden())
            return i;
    return Panel::None;
}

void TForm1::hideAllVariants()
{
    showVariant(Panel::None);
}

void TForm1::showVariant(int panelIndex)
{
    // The row's panel first, then the eight others.
    const std::size_t first = panelIndex == Panel::None ? 0 : std::size_t(panelIndex);
    // Nine panels less the first fill the eight places exactly, so panelIndex has to be
    // Panel::None or 0 to 8; another value would skip no panel and write past the end. For None,
    // panel 0 merely stands in as the first and is hidden like the others.
    std::array<QWidget*, 8> others{};
    for (std::size_t i = 0, n = 0; i < VariantPanels.size(); ++i)
        if (i != first)
            others[n++] = VariantPanels[i];
    SetGroupVisible(VariantPanels[first], panelIndex != Panel::None, others, false);
}

void TForm1::setControlsEnabled(bool enabled)
{
    MainMenu1->setEnabled(enabled);
    for (QFrame* panel : VariantPanels)
        panel->setEnabled(enabled);
}

void TForm1::pageWindowClosed()
{
    setControlsEnabled(true);
    // Starting the timer begins a full interval, so the next tick comes one second after the page
    // closed.
    Timer1->start();
}

bool TForm1::controlsEnabled() const
{
    return MainMenu1->isEnabled();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not repeat the start-up; a show() by the program does.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (openPage()) {
        event->ignore();
        raiseOpenPage();
        return;
    }
    event->accept();
    // Ends the program with this window, without waiting for other windows to close.
    QApplication::quit();
}

bool TForm1::event(QEvent* event)
{
    // Activated while a page is open (a click on the window): the page comes
    // forward, once the window system has finished the activation.
    if (event->type() == QEvent::WindowActivate && openPage())
        QMetaObject::invokeMethod(this, &TForm1::raiseOpenPage, Qt::QueuedConnection);
    return QMainWindow::event(event);
}

void TForm1::Exit1Click()
{
    // Goes through closeEvent, so its refusal while a page is open holds for the menu item too.
    close();
}

void TForm1::endBySignal()
{
    // Not quit(): that asks every window first, and this one refuses while a
    // page is open.
    QCoreApplication::exit(0);
}

void TForm1::FormShow()
{
    {
        // The start-up's failed reads are reported by the status bars only.
        const OperationScope operation(controller, OperationKind::Silent, this);
        // The braces end the silent operation before the search and the timer are dealt with
        // below.
        runStartup();
    }
    // A device that went away, or its controller, keeps being looked for once a second.
    if (controller.master().LineLost)
        Search.begin();
    // An early return from runStartup starts no timer, yet a search needs the ticks to try again.
    // A timer already running is left alone, so its interval does not begin anew.
    if (Search.active() && !Timer1->isActive())
        Timer1->start();
    setDefaultCursor();
}

bool TForm1::readLanguageFile()
{
    const std::optional<int> inFile = readLanguageFileLanguage();
    if (!inFile)
        return false;
    // Only the first successful read sets the language, so a later showing does not undo the one
    // in use. The return value still tells whether the file could be read, which decides if
    // runStartup writes a new one.
    if (!LanguageLoaded) {
        LanguageLoaded = true;
        const int language = *inFile;
        controller.setLanguage(language);
        Turkish1->setChecked(language == 0);
        English1->setChecked(language == 1);
        Almanca1->setChecked(language == 2);
        ApplyLanguage(language);
    }
    return true;
}

void TForm1::runStartup()
{
    // 1. Language: read once; a missing file is created holding English.
    if (!readLanguageFile())
        writeLanguageFile(1);

    // 2. Link settings.
    const Controller::LinkFileLoad file = controller.loadLinkSettings();
    // Without link settings there is no port to open: the start-up ends here without a box and
    // without starting the poll.
    if (file.kind == Controller::LinkFileLoad::Kind::Missing)
        return;
    if (file.kind == Controller::LinkFileLoad::Kind::Invalid) {
        // The invalid text is part of the key given to boxDue, so another invalid text counts as
        // another box.
        if (Search.boxDue("invalid integer " + file.invalidText))
            showInvalidInteger(this, QString::fromLatin1(file.invalidText.c_str()));
        return;
    }

    // 3. Status bars.
    StatusBar2->setPanelText(0, QString::fromLatin1(portName(controller.linkSettings().ComPortIndex)));
    StatusBar1->setPanelText(0, QStringLiteral("ID:%1").arg(controller.linkSettings().SlaveId));

    // 4. Port.
    if (const Controller::PortOpening port = controller.openPort(); !port.opened) {
        QString text = mainText(controller.state().Language, MainText::ComportError);
        if (!port.failure.empty())
            text += QLatin1Char(' ') + QString::fromStdString(port.failure);
        // With the device given as the part to elide, a long path moves to its own line and loses
        // only its middle, while the error text stays readable.
        StatusBar2->setPanelText(1, text, QString::fromStdString(port.failedDevice));
        return;
    }

    // 5, 6. Fitted modules, the valve setting, type code and software version.
    using Outcome = Controller::Identification::Outcome;
    const Controller::Identification found = controller.identify();
    // The I/O items are updated before the outcome is looked at, so they follow the modules even
    // if the type was not read. modules is used without a check, so identify has to fill it
    // whenever it fills valveSetting.
    if (found.valveSetting)
        updateIoPageItems(found.modules->io1, found.modules->io2, *found.valveSetting);
    // No box appears here, unlike for an unknown type: a failed read is left to the status bars.
    if (found.outcome == Outcome::TypeNotRead) {
        hideAllVariants();
        return;
    }

    // 7. The PID page's automatic anti-reset windup box exists from version 14 on.
    pidPage_->layoutForVersion(found.version);

    // 8. Type check.
    if (found.outcome == Outcome::UnknownType) {
        hideAllVariants();
        showStartupWarning(mainText(controller.state().Language, MainText::UndefinedDeviceType));
        return;
    }

    // 9. Variant.
    if (!showVariantFor(found.type, found.version)) {
        // Unlike an unknown type, an unsupported version does not end the start-up: the pages are
        // still read and the poll starts, with no variant shown.
        hideAllVariants();
        showStartupWarning(mainText(controller.state().Language, MainText::UnsupportedVersion));
    }

    // 10. Every page reads itself, in the order of read all.
    whole_->readPages();

    // 11. Poll: the controller is found.
    Search.end();
    Timer1->start();
}

void TForm1::showStartupWarning(const QString& text)
{
    // The text itself is the key, so the same warning in another language counts as a different
    // one.
    if (Search.boxDue(text.toStdString()))
        showWarning(this, text);
}

void TForm1::updateIoPageItems(int moduleIO1, int moduleIO2, int ulsl)
{
    // A valve setting other than 0 hides the IO1 and IO3 items whatever is fitted. With both
    // modules fitted and ulsl 1, only IO2 is shown; with ulsl 0 all three are.
    pageItem(Io1PageItem)->setVisible(moduleIO1 != ModuleCode::None && ulsl == 0);
    pageItem(Io2PageItem)->setVisible(moduleIO2 != ModuleCode::None);
    pageItem(Io3PageItem)->setVisible(ulsl == 0);
}

void TForm1::setPageItemsEnabled(const std::array<bool, LoginPageItems>& enabled)
{
    // Enabling is independent of visibility: an item hidden by updateIoPageItems stays hidden when
    // it is enabled here.
    for (std::size_t i = 0; i < enabled.size(); ++i)
        pageItem(PageItem(i))->setEnabled(enabled[i]);
}

void TForm1::clearPageRequests()
{
    // Only the page requests are dropped; LoginRequest keeps its value.
    PageRequest.fill(0);
}

void TForm1::loginDialogClosed()
{
    Timer1->start();
}

int TForm1::language() const
{
    return controller.state().Language;
}

const LinkSettings& TForm1::linkSettings() const
{
    return controller.linkSettings();
}

void TForm1::setLinkSettings(const LinkSettings& settings)
{
    controller.setLinkSettings(settings);
}

void TForm1::commSettingsSaved(const QPoint& mainWindowPlace)
{
    login_->endLogin(); // the new settings may reach another controller
    move(mainWindowPlace);
    // Qt sends a show event only to a window that was hidden, so the start-up is repeated only if
    // the window was hidden before this call.
    show(); // repeats the start-up with the new file
}

void TForm1::commDialogClosed()
{
    // This passes through closeEvent and so ends the program, unless a page is open.
    close();
}

void TForm1::ApplyLanguage(int language)
{
    using namespace MainText;
    File1->setTitle(mainText(language, File));
    AboutSW1->setText(mainText(language, AboutSW));
    Exit1->setText(mainText(language, Exit));
    Setting1->setTitle(mainText(language, Setting));
    Communication1->setText(mainText(language, Communication));
    Language1->setTitle(mainText(language, MainText::Language));
    English1->setText(mainText(language, English));
    Turkish1->setText(mainText(language, Turkish));
    Parameters1->setTitle(mainText(language, Parameters));
    // The page captions must follow SetPage in MainText in the order of PageItem, because each is
    // found by adding the index: item 2 takes the entry SetPage + 2.
    for (int i = 0; i < PageItems; ++i)
        PageItemActions[std::size_t(i)]->setText(mainText(language, Entry(SetPage + i)));
    Help1->setTitle(mainText(language, Help));
    setWindowTitle(mainText(language, WindowCaption));
    Almanca1->setText(mainText(language, German));
    // The result is not used: if Qt's translation is not installed, only Qt's own dialogs stay
    // English.
    applyQtTranslations(this, language);
    // The new titles differ in width and may need another number of menu rows, so the bar is
    // wrapped again before the layout fits the window to it.
    MainMenu1->reflow();
    layout()->activate();
}

void TForm1::showLineText(LineText text)
{
    // A lost device takes precedence, as a timeout or CRC text would otherwise overwrite the
    // message that it is gone.
    if (controller.master().LineLost) {
        showLineLost();
        return;
    }
    // For any other LineText the string stays empty, which clears the panel.
    QString s;
    if (text == LineText::Timeout)
        s = mainText(controller.state().Language, MainText::TimeoutError);
    else if (text == LineText::Crc)
        s = mainText(controller.state().Language, MainText::CrcError);
    StatusBar2->setPanelText(1, s);
}

void TForm1::showLineLost()
{
    const QString device = QString::fromStdString(controller.device());
    StatusBar2->setPanelText(
        1, device + QStringLiteral(": ") + mainText(controller.state().Language, MainText::DeviceGone), device);
}

void TForm1::showPortText(const std::string& text)
{
    StatusBar1->setPanelText(1, QString::fromStdString(text));
}

void TForm1::setCaption(const std::string& text)
{
    setWindowTitle(QString::fromStdString(text));
}

void TForm1::appendCaption(const std::string& text)
{
    // Each call lengthens the present title; setCaption or ApplyLanguage replaces it as a whole.
    setWindowTitle(windowTitle() + QString::fromStdString(text));
}

void TForm1::showProgress(ProgressKind kind, int done, int total)
{
    StatusBar1->setPanelText(TStatusBar::ProgressPanel, progressText(controller.state().Language, kind, done, total));
}

void TForm1::clearProgress()
{
    // An empty text also hides the progress panel, so panel 1 gets its width back.
    StatusBar1->setPanelText(TStatusBar::ProgressPanel, QString());
}

void TForm1::idle()
{
    BusyWindows::repaint();
}

void TForm1::setBusyCursor(bool busy)
{
    if (busy)
        setHourglass();
    else
        setDefaultCursor();
}

CommSaveResult TForm1::SaveCommSettings(const CommChoice& choice)
{
    // Each refusal sets the normal cursor before its box opens, so the user does not answer it
    // under an hourglass. saveLinkSettings then receives the check in every case, refused or not,
    // and its result is what the dialog gets back.
    const CommCheck check = checkCommChoice(choice);
    switch (check.kind) {
    case CommCheck::MissingChoice:
    case CommCheck::SlaveIdRefused:
        setDefaultCursor();
        Dialogs::current().message(ComportDialog, QStringLiteral("Confirm"),
                                   QString::fromUtf8(commText(controller.state().Language, check.prompt)),
                                   MsgIcon::Question, MsgButtons::Ok);
        break;
    case CommCheck::NotInteger:
        setDefaultCursor();
        showInvalidInteger(ComportDialog, QString::fromStdString(choice.slaveIdText));
        break;
    case CommCheck::Save: break;
    }
    const CommSaveResult result = saveLinkSettings(check);
    // A file that cannot be created: no prompt, the dialog stays.
    if (result == CommNotSaved && check.kind == CommCheck::Save)
        setDefaultCursor();
    return result;
}
