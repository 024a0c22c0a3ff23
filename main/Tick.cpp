// The poll tick of the main window and the drawing of the front panel.
#include "link/LinkTables.h"
#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/PanelWidgets.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "platform/PortNames.h"
#include "platform/ScreenCursor.h"
#include "rules/Registers.h"

#include <QLineEdit>
#include <QTimer>

namespace {

struct PageToShow {
    TParameterPage* page;
    const char* sheet; // the tab sheet left as the only visible one, or nullptr
};

PageToShow pageFor(TForm1::PageItem item)
{
    switch (item) {
    case TForm1::SetPageItem: return {set_page, "set"};
    case TForm1::RunPageItem: return {set_page, "run"};
    case TForm1::DisplayPageItem: return {set_page, "display"};
    case TForm1::RampSoakPageItem: return {set_page, "ramp"};
    case TForm1::InputTypePageItem: return {input_page, nullptr};
    case TForm1::PidPageItem: return {pid_page, nullptr};
    case TForm1::Io1PageItem: return {io1_page, nullptr};
    case TForm1::Io2PageItem: return {io2_page, nullptr};
    case TForm1::Io3PageItem: return {io3_page, nullptr};
    case TForm1::GennConfPageItem: return {genn_page, "genn"};
    case TForm1::CommPageItem: return {genn_page, "comm"};
    case TForm1::PassPageItem: return {genn_page, "pass"};
    case TForm1::PageItems: break;
    }
    return {nullptr, nullptr};
}

} // namespace

void TForm1::Timer1Timer()
{
    // 1. Per-tick word flags.
    PanelWordFlags.clearAtPollStart();
    // 2, 3. Requests.
    servePageRequest();
    serveLoginRequest();

    // A device that is gone: no poll, a look for it instead, while no page
    // the tick opened holds the timer. Once it is back and identified, the
    // poll follows at once.
    if (Master.LineLost) {
        if (!Timer1->isActive() || !reconnect())
            return;
        if (!Timer1->isActive() || Master.LineLost)
            return; // not identified: as after a failed start-up
    }

    // 4. Status registers; a failed read leaves everything as it is.
    const int count = statusRegisterCount(DeviceVersion);
    if (readInput(0, count) == NoValue)
        return;
    copyStatusRegisters(RegisterValues(), count, *this, *this);

    // 5. IO menu items.
    if (readHolding(Holding::ULSL) == 1)
        updateIoPageItems(ModuleCodeIO1, ModuleCodeIO2, value(0));

    // 6 to 11. The front panel.
    const int shown = shownVariant();
    const FrontPanelDrawing drawing = drawFrontPanel(*this, *this, shown, [this]() -> std::optional<int> {
        if (readHolding(Holding::ULSL) != 1)
            return std::nullopt;
        return value(0);
    });
    drawPanel(drawing, shown);
}

bool TForm1::reconnect()
{
    const std::string device = deviceForPort(portName(ComPortIndex));
    if (device.empty() || !Port.open(device))
        return false;
    // The controller may have been set up anew meanwhile: as after a save of
    // the communication settings, the start-up runs again (it starts the poll
    // once it identified the controller) and the login ends.
    PasswordDlg->endLogin();
    Timer1->stop();
    FormShow();
    return true;
}

void TForm1::servePageRequest()
{
    for (int i = 0; i < PageItems; ++i) {
        if (!PageRequest[std::size_t(i)])
            continue;
        PageRequest[std::size_t(i)] = 0;
        const PageToShow target = pageFor(PageItem(i));
        if (target.sheet)
            target.page->showOnlySheet(target.page->sheetIndex(QString::fromLatin1(target.sheet)));
        Timer1->stop();
        target.page->show();
        return;
    }
}

void TForm1::serveLoginRequest()
{
    if (!LoginRequest)
        return;
    PasswordDlg->Panel2->setVisible(true);
    PasswordDlg->Panel1->setVisible(false);
    PasswordDlg->password->clear();
    // Centred by the outer sizes; a dialog not shown yet has no frame, so it
    // is taken to get the main window's.
    const QRect main = frameGeometry();
    const QSize dialog = PasswordDlg->size() + (main.size() - geometry().size());
    PasswordDlg->move(main.x() + (main.width() - dialog.width()) / 2, main.y() + (main.height() - dialog.height()) / 2);
    PasswordDlg->show();
    LoginRequest = 0;
}

void TForm1::Image1Click()
{
    setHourglass();
    LoginRequest = 1;
}

void TForm1::drawPanel(const FrontPanelDrawing& drawing, int shown)
{
    drawDisplay(drawing.bottom, PanelIndex, BottomMinusPanels, shown);
    drawDisplay(drawing.top, 9 + PanelIndex, TopMinusPanels, shown);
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
