// The main window's menu handlers: language, communication settings, page
// requests and help.
#include "link/Tcomport.h"
#include "main/HelpViewer.h"
#include "main/TForm1.h"
#include "platform/ScreenCursor.h"
#include "rules/Controller.h"

#include <QAction>
#include <QTimer>

// Call once per form: a second call would connect every item again and run its handler twice per
// click. The page handlers stand in the order of PageItem, because the same index picks the menu
// item and its handler.
void TForm1::connectMenus()
{
    // A checkable item has toggled itself before it reports the click; its
    // handler is to see the state of before the click.
    const auto languageItem = [this](QAction* item, void (TForm1::*handler)()) {
        connect(item, &QAction::triggered, this, [this, item, handler](bool checkedNow) {
            // setChecked does not emit triggered, so undoing the toggle does not start the handler
            // again.
            item->setChecked(!checkedNow);
            (this->*handler)();
        });
    };
    languageItem(English1, &TForm1::English1Click);
    languageItem(Turkish1, &TForm1::Turkish1Click);
    languageItem(Almanca1, &TForm1::Almanca1Click);

    connect(Communication1, &QAction::triggered, this, &TForm1::Communication1Click);
    connect(AboutSW1, &QAction::triggered, this, &TForm1::AboutSW1Click);

    using Handler = void (TForm1::*)();
    // clang-format off
    static constexpr Handler PageHandlers[PageItems] = {
        &TForm1::setpageClick,       &TForm1::runpageClick,      &TForm1::displaypageClick,
        &TForm1::rampsoakpageClick,  &TForm1::inputtypepageClick, &TForm1::pdpageClick,
        &TForm1::io1pageClick,       &TForm1::io2pageClick,      &TForm1::io3pageClick,
        &TForm1::gennconfpageClick,  &TForm1::commpageClick,     &TForm1::passpageClick,
    };
    // clang-format on
    for (int i = 0; i < PageItems; ++i)
        connect(pageItem(PageItem(i)), &QAction::triggered, this, PageHandlers[i]);
}

// Relies on the mark being the one from before the click. With English marked, a click on Turkish1
// arrives here with Turkish1 unmarked, so the language changes and the three marks are set anew. A
// click on English1 arrives marked and returns, leaving its mark in place.
void TForm1::chooseLanguage(QAction* item, int language)
{
    if (item->isChecked())
        return;
    controller.setLanguage(language);
    English1->setChecked(item == English1);
    Turkish1->setChecked(item == Turkish1);
    Almanca1->setChecked(item == Almanca1);
    ApplyLanguage(language);
    writeLanguageFile(language); // unwritable: the language still changes for this run
}

void TForm1::English1Click()
{
    chooseLanguage(English1, 1);
}
void TForm1::Turkish1Click()
{
    chooseLanguage(Turkish1, 0);
}
void TForm1::Almanca1Click()
{
    chooseLanguage(Almanca1, 2);
}

// Swaps the main window for a new communication dialog. On return Timer1 is stopped and this
// window is hidden.
void TForm1::Communication1Click()
{
    Timer1->stop();
    // A dialog of an earlier choice is hidden and no longer used.
    delete ComportDialog.data();
    ComportDialog = new Tcomport(*this, this); // a dialog is centred on its parent when shown
    ComportDialog->show();
    hide();
}

// Only records the wish: the page is not opened here, and the hourglass is still set on return.
// Choosing the same page again before the request is cleared changes nothing, as the entry is a
// flag and not a count.
void TForm1::requestPage(PageItem item)
{
    setHourglass();
    PageRequest[std::size_t(item)] = 1;
}

void TForm1::setpageClick()
{
    requestPage(SetPageItem);
}
void TForm1::runpageClick()
{
    requestPage(RunPageItem);
}
void TForm1::displaypageClick()
{
    requestPage(DisplayPageItem);
}
void TForm1::rampsoakpageClick()
{
    requestPage(RampSoakPageItem);
}
void TForm1::inputtypepageClick()
{
    requestPage(InputTypePageItem);
}
void TForm1::pdpageClick()
{
    requestPage(PidPageItem);
}
void TForm1::io1pageClick()
{
    requestPage(Io1PageItem);
}
void TForm1::io2pageClick()
{
    requestPage(Io2PageItem);
}
void TForm1::io3pageClick()
{
    requestPage(Io3PageItem);
}
void TForm1::gennconfpageClick()
{
    requestPage(GennConfPageItem);
}
void TForm1::commpageClick()
{
    requestPage(CommPageItem);
}
void TForm1::passpageClick()
{
    requestPage(PassPageItem);
}

// Opens the help in the language whose menu item is marked. If none is marked, HelpFile keeps its
// earlier value, and an empty one ends the call.
void TForm1::AboutSW1Click()
{
    const std::pair<QAction*, int> items[] = {{English1, 1}, {Turkish1, 0}, {Almanca1, 2}};
    for (const auto& [item, language] : items) {
        if (item->isChecked()) {
            HelpFile = helpFilePath(language);
            break;
        }
    }
    if (HelpFile.isEmpty())
        return;
    // One viewer is made on first use and reused, so a later call loads the new file into the same
    // window.
    if (!HelpViewer)
        HelpViewer = new THelpViewer(this);
    // The result can be ignored, since showContents reports a missing file itself.
    HelpViewer->showContents(HelpFile, this);
}
