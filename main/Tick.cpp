// The poll tick of the main window and the drawing of the front panel.
#include "login/TPasswordDlg.h"
#include "main/PanelWidgets.h"
#include "main/TForm1.h"
#include "pages/PageFrame.h"
#include "platform/ScreenCursor.h"
#include "rules/Controller.h"
#include "rules/Registers.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

struct PageToShow {
    PageId page;
    const char* sheet; // the tab sheet left as the only visible one, or nullptr
};

// The page and tab sheet of each page item, by PageItem.
// clang-format off
constexpr PageToShow PagesOfItems[TForm1::PageItems] = {
    {PageId::Set, "set"},
    {PageId::Set, "run"},
    {PageId::Set, "display"},
    {PageId::Set, "ramp"},
    {PageId::Input, nullptr},
    {PageId::Pid, nullptr},
    {PageId::Io1, nullptr},
    {PageId::Io2, nullptr},
    {PageId::Io3, nullptr},
    {PageId::Genn, "genn"},
    {PageId::Genn, "comm"},
    {PageId::Genn, "pass"},
};
// clang-format on

} // namespace

void TForm1::Timer1Timer()
{
    // 1. Per-tick word flags.
    PanelDrawingFlags.PanelWordFlags.clearAtPollStart();
    // 2, 3. Requests.
    servePageRequest();
    serveLoginRequest();

    // After a lost device: no poll, a try of the start-up instead, while no
    // page the tick opened holds the timer. Once the controller is
    // identified, the poll follows at once.
    if (controller.master().LineLost)
        Search.begin();
    if (Search.active() && (!Timer1->isActive() || !searchForController()))
        return;

    // 4, 5. Status registers and the IO menu items; a failed read leaves
    // everything as it is.
    const Controller::PollReading reading = controller.poll();
    if (!reading.read)
        return;
    if (reading.valveSetting)
        updateIoPageItems(controller.state().ModuleCodeIO1, controller.state().ModuleCodeIO2, *reading.valveSetting);

    // 6 to 11. The front panel.
    const int shown = shownVariant();
    const FrontPanelDrawing drawing =
        drawFrontPanel(controller.pollValues(), PanelDrawingFlags, controller.state(), shown,
                       {.readValveType = [this] { return controller.readValveSetting(); },
                        .updateOutputControl = [this] { controller.updateOutputControlFlags(); }});
    drawPanel(drawing, shown);
}

bool TForm1::searchForController()
{
    if (!controller.reconnect()) {
        showLineLost();
        return false;
    }
    // The controller may have been set up anew meanwhile: as after a save of
    // the communication settings, the start-up runs again and the login ends.
    login_->endLogin();
    Timer1->stop();
    // Not identified: FormShow started the timer, so the next try comes a
    // whole tick after this one.
    FormShow();
    return !Search.active() && Timer1->isActive();
}

void TForm1::servePageRequest()
{
    for (int i = 0; i < PageItems; ++i) {
        if (!PageRequest[std::size_t(i)])
            continue;
        PageRequest[std::size_t(i)] = 0;
        const PageToShow target = PagesOfItems[i];
        TParameterPage* page = pages_[std::size_t(pageIndex(target.page))];
        if (target.sheet)
            page->showOnlySheet(page->sheetIndex(QString::fromLatin1(target.sheet)));
        Timer1->stop();
        page->show();
        return;
    }
}

TParameterPage* TForm1::openPage() const
{
    for (TParameterPage* page : pages_)
        if (page && !page->isHidden())
            return page;
    return nullptr;
}

TForm1::PageItem TForm1::openPageItem() const
{
    const TParameterPage* page = openPage();
    if (!page)
        return PageItems;
    const int sheet = page->visibleSheet();
    const QString sheetName = sheet >= 0 ? page->PageControl1->widget(sheet)->objectName() : QString();
    for (int i = 0; i < PageItems; ++i) {
        const PageToShow target = PagesOfItems[i];
        if (pages_[std::size_t(pageIndex(target.page))] == page &&
            (!target.sheet || sheetName == QLatin1String(target.sheet)))
            return PageItem(i);
    }
    return PageItems;
}

void TForm1::raiseOpenPage()
{
    if (TParameterPage* page = openPage()) {
        page->raise();
        page->activateWindow();
    }
}

void TForm1::loginChanged()
{
    TParameterPage* page = openPage();
    if (!page)
        return;
    // A hidden item reports itself disabled too.
    const PageItem item = openPageItem();
    if (item == PageItems || !pageItem(item)->isEnabled())
        page->close(); // as its close box: the menus and the poll come back
    else
        page->ApplyAccessLevel();
}

void TForm1::serveLoginRequest()
{
    if (!LoginRequest)
        return;
    login_->Panel2->setVisible(true);
    login_->Panel1->setVisible(false);
    login_->password->clear();
    // Centred by the outer sizes; a dialog not shown yet has no frame, so it
    // is taken to get the main window's.
    const QRect main = frameGeometry();
    const QSize dialog = login_->size() + (main.size() - geometry().size());
    login_->move(main.x() + (main.width() - dialog.width()) / 2, main.y() + (main.height() - dialog.height()) / 2);
    login_->show();
    // Shown already, perhaps behind the main window: brought to the front.
    login_->raise();
    login_->activateWindow();
    LoginRequest = 0;
}

void TForm1::Image1Click()
{
    setHourglass();
    // A flag, not a counter: several clicks before the next tick open the dialog once.
    LoginRequest = 1;
}

void TForm1::drawPanel(const FrontPanelDrawing& drawing, int shown)
{
    drawDisplay(drawing.bottom, PanelIndex, BottomMinusPanels, shown);
    // Top displays follow the nine bottom ones in the digit and point tables: PanelIndex 5 uses
    // row 5 below and row 14 here.
    drawDisplay(drawing.top, 9 + PanelIndex, TopMinusPanels, shown);
    // With no variant visible, shown is no valid index into LedPanels.
    if (drawing.leds && shown != Panel::None)
        for (std::size_t k = 0; k < LedKinds; ++k)
            setLedColour(LedPanels[std::size_t(shown)][k], ledQColor((*drawing.leds)[k]));
}

void TForm1::drawDisplay(const DisplayDrawing& d, int row, const std::array<QLabel*, 9>& minus, int shown)
{
    if (d.digits) {
        const auto& digits = DigitPanels[std::size_t(row)];
        const auto text = [&](int i) { return QString::fromStdString((*d.digits)[std::size_t(i)]); };
        SetDisplayDigits(digits[3], text(3), digits[2], text(2), digits[1], text(1), digits[0], text(0));
    }
    using Minus = DisplayDrawing::Minus;
    if (d.minus == Minus::GroupShown || d.minus == Minus::GroupHidden) {
        const bool visible = d.minus == Minus::GroupShown;
        // Switches the minus labels of all nine variants alike, whereas the branch below touches
        // only the visible variant's.
        SetGroupVisible(minus[0], visible,
                        {minus[1], minus[2], minus[3], minus[4], minus[5], minus[6], minus[7], minus[8]}, visible);
    } else if (d.minus == Minus::ShownVariantHidden && shown != Panel::None) {
        minus[std::size_t(shown)]->setVisible(false);
    }
    if (d.points) {
        const auto& points = DecimalPointPanels[std::size_t(row)];
        const auto& p = *d.points;
        ShowDecimalPoints(points[0], p[0], points[1], p[1], points[2], p[2]);
    }
}

void TForm1::SetGroupVisible(QWidget* first, bool firstVisible, const std::array<QWidget*, 8>& others,
                             bool othersVisible)
{
    first->setVisible(firstVisible);
    for (QWidget* w : others)
        w->setVisible(othersVisible);
}

void TForm1::SetDisplayDigits(QLabel* digit3, QString text3, QLabel* digit2, QString text2, QLabel* digit1,
                              QString text1, QLabel* digit0, QString text0)
{
    // Every tick may pass the same digits again; labels whose text is unchanged are left alone.
    for (auto [panel, text] : {std::pair{digit3, &text3}, {digit2, &text2}, {digit1, &text1}, {digit0, &text0}})
        if (panel->text() != *text)
            panel->setText(*text);
}

void TForm1::ShowDecimalPoints(QLabel* point0, bool visible0, QLabel* point1, bool visible1, QLabel* point2,
                               bool visible2)
{
    point0->setVisible(visible0);
    point1->setVisible(visible1);
    point2->setVisible(visible2);
}
