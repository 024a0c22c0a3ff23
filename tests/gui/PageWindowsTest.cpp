// The windows around an open page: the pages are dialogs of the main window,
// which cannot be closed while one is open and brings it forward instead.
#include "DialogLogin.h"
#include "GuiFixture.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

class PageWindows : public GuiTest {
protected:
    // The program against the simulator, an operator logged in without a
    // password, the set page opened from the menu by the next tick.
    void openSetPage()
    {
        startWithSimulator();
        ASSERT_TRUE(Form1->Timer1->isActive());
        logInWithoutPassword(PasswordDlg->operatorbutton);
        ASSERT_TRUE(PasswordDlg->operatorLevel());
        Form1->pageItem(TForm1::SetPageItem)->trigger();
        Form1->Timer1Timer();
        ASSERT_FALSE(set_page->isHidden());
        QApplication::processEvents();
    }

    // A close request as the window manager sends it (its close box, Alt+F4).
    static bool managerClose(QWidget* window)
    {
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        return event.isAccepted();
    }
};

} // namespace

TEST_F(PageWindows, EveryPageIsADialogOfTheMainWindowWithoutMinimiseOrMaximise)
{
    createTestForms();
    const std::vector<TParameterPage*> pages{input_page, set_page, io2_page, io1_page, io3_page, pid_page, genn_page};
    for (TParameterPage* page : pages) {
        const std::string name = page->objectName().toStdString();
        const Qt::WindowFlags flags = page->windowFlags();
        EXPECT_TRUE(page->isWindow()) << name;
        EXPECT_EQ(page->windowType(), Qt::Dialog) << name;
        EXPECT_EQ(page->parentWidget(), Form1) << name;
        for (const Qt::WindowType wanted : {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowCloseButtonHint})
            EXPECT_TRUE(flags.testFlag(wanted)) << name << " " << int(wanted);
        for (const Qt::WindowType unwanted : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                              Qt::WindowFullscreenButtonHint, Qt::WindowStaysOnTopHint})
            EXPECT_FALSE(flags.testFlag(unwanted)) << name << " " << int(unwanted);
    }
    // Shown, the page is transient for the main window: the window system
    // keeps it in front of it and minimises and restores the two together.
    Form1->show();
    set_page->show();
    ASSERT_NE(set_page->windowHandle(), nullptr);
    EXPECT_EQ(set_page->windowHandle()->transientParent(), Form1->windowHandle());
}

TEST_F(PageWindows, MainWindowCloseIsRefusedWhileAPageIsOpenAndRaisesIt)
{
    openSetPage();
    ParameterRow& pset = set_page->rowByKey("PSEt");
    pset.edit->setText(QStringLiteral("12.3"));
    Form1->activateWindow();
    QApplication::processEvents();

    EXPECT_FALSE(managerClose(Form1));
    EXPECT_FALSE(Form1->close()) << "Exit as well";
    QApplication::processEvents();
    EXPECT_FALSE(Form1->isHidden());
    EXPECT_FALSE(set_page->isHidden());
    EXPECT_EQ(pset.edit->text(), "12.3") << "the typed value is still there";
    EXPECT_EQ(QApplication::activeWindow(), set_page);

    // With the page closed the close ends the program as before.
    set_page->close();
    EXPECT_TRUE(managerClose(Form1));
}

TEST_F(PageWindows, ActivatingTheMainWindowWhileAPageIsOpenRaisesThePage)
{
    openSetPage();
    Form1->activateWindow();
    // The page is raised once the window system has finished the activation.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == set_page; }, 1000));
    EXPECT_EQ(QApplication::activeWindow(), set_page);

    // No page open: the main window stays active.
    set_page->close();
    Form1->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Form1);
}

TEST_F(PageWindows, ASignalEndsTheProgramAlsoWhileAPageIsOpen)
{
    openSetPage();
    // The end a signal brings, from the event loop; the loop gives up after 3 s.
    QTimer::singleShot(0, Form1, [] { Form1->endBySignal(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
}
