/*
 * Builds and tears down the program's set of forms and publishes them through global pointers.
 * createForms makes the host, the main window, the login and the pages, then hands the pages in
 * index order to the whole-controller operations and the main window. ProgramHost answers the
 * pages' questions by going through those globals at the time of each call. destroyForms undoes
 * the work in an order that lets users go before what they use.
 */
#include "main/Forms.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/ListTextSources.h"
#include "pages/PageHost.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "paramset/WholeOperations.h"
#include "rules/Controller.h"

#include <QAction>
#include <memory>

Controller* Controller1 = nullptr;
TForm1* Form1 = nullptr;
TPasswordDlg* PasswordDlg = nullptr;
Tinput_page* input_page = nullptr;
Tset_page* set_page = nullptr;
Tio2_page* io2_page = nullptr;
Tio1_page* io1_page = nullptr;
Tio3_page* io3_page = nullptr;
Tpid_page* pid_page = nullptr;
Tgenn_page* genn_page = nullptr;
WholeOperations* Whole = nullptr;
PageHost* Host = nullptr;

namespace {

// What the pages and the whole-controller operations reach of the program:
// the main window, the login and the set page's list.
class ProgramHost final : public PageHost, public WholeHost {
public:
    // Like the other methods here, this follows a global when called, not when the host is built.
    // The host can therefore exist before the forms, but a call needs the form it asks already
    // created.
    QRect mainWindowFrame() const override { return Form1->frameGeometry(); }
    QRect mainWindowGeometry() const override { return Form1->geometry(); }
    void pageShown() override { Form1->setControlsEnabled(false); }
    void pageClosed() override { Form1->pageWindowClosed(); }

    bool writeAccess() const override { return PasswordDlg->WriteAccess; }
    bool operatorLevel() const override { return PasswordDlg->operatorLevel(); }
    // The answer is the enabled state of a menu item, so it changes with the menu and is not kept
    // separately.
    bool technicianMenus() const override { return Form1->pageItem(TForm1::InputTypePageItem)->isEnabled(); }
    ModuleCodes loginModuleCodes() const override { return {PasswordDlg->ModuleCodeIO1, PasswordDlg->ModuleCodeIO2}; }

    QStringList listLines() const override { return set_page->listLines(); }
    void setListLines(const QStringList& lines) override { set_page->setListLines(lines); }
    int menuLanguage() const override
    {
        // The numbers are the language indices: 0 Turkish, 1 English, and 2 when neither item is
        // checked.
        return Form1->Turkish1->isChecked() ? 0 : Form1->English1->isChecked() ? 1 : 2;
    }
    WholeOperations& wholeOperations() override { return *Whole; }
};

// The page forms, each beside its page: the whole-controller operations and
// the main window take them by page index.
struct FormPage {
    PageId page;
    // A function instead of the pointer itself, because the table is a compile-time constant while
    // the globals get their values later, in createForms.
    TParameterPage* (*form)();
};
// clang-format off
constexpr std::array<FormPage, PageCount> FormPages = {{
    {.page = PageId::Input, .form = []() -> TParameterPage* { return input_page; }},
    {.page = PageId::Io1,   .form = []() -> TParameterPage* { return io1_page; }},
    {.page = PageId::Io2,   .form = []() -> TParameterPage* { return io2_page; }},
    {.page = PageId::Io3,   .form = []() -> TParameterPage* { return io3_page; }},
    {.page = PageId::Pid,   .form = []() -> TParameterPage* { return pid_page; }},
    {.page = PageId::Set,   .form = []() -> TParameterPage* { return set_page; }},
    {.page = PageId::Genn,  .form = []() -> TParameterPage* { return genn_page; }},
}};
// clang-format on

constexpr std::array<PageId, PageCount> formPageIds()
{
    // Extracts the page column alone so that the order can be checked at compile time, without
    // calling a form function.
    std::array<PageId, PageCount> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = FormPages[i].page;
    return ids;
}
static_assert(isPageOrder(formPageIds()), "every page needs its form, once");

// Stays empty when the caller supplies the controller; that controller then remains the caller's
// to destroy.
std::unique_ptr<Controller> ownController;
std::unique_ptr<ProgramHost> host;
std::unique_ptr<WholeOperations> whole;

} // namespace

void createForms(Controller& controller)
{
    Controller1 = &controller;
    host = std::make_unique<ProgramHost>();
    Host = host.get();
    // The main window comes first because the login takes a reference to it and the pages take its
    // pointer.
    Form1 = new TForm1(controller);
    PasswordDlg = new TPasswordDlg(controller, *Form1);
    // The pages are dialogs of the main window: the window system keeps them
    // in front of it and minimises them with it.
    input_page = new Tinput_page(controller, *host, Form1);
    set_page = new Tset_page(controller, *host, Form1);
    io2_page = new Tio2_page(controller, *host, Form1);
    io1_page = new Tio1_page(controller, *host, Form1);
    io3_page = new Tio3_page(controller, *host, Form1);
    pid_page = new Tpid_page(controller, *host, Form1);
    genn_page = new Tgenn_page(controller, *host, Form1);

    // Filled by page index, not by order of creation: io2_page is created before io1_page, yet
    // each lands in its own slot.
    std::array<TParameterPage*, PageCount> pages{};
    for (const FormPage& f : FormPages)
        pages[std::size_t(pageIndex(f.page))] = f.form();
    // An array of one pointer type does not convert to an array of another, so each pointer is
    // converted on its own.
    std::array<WholePage*, PageCount> wholePages{};
    for (std::size_t i = 0; i < pages.size(); ++i)
        wholePages[i] = pages[i];
    whole = std::make_unique<WholeOperations>(controller, *host, wholePages, listTextSources());
    Whole = whole.get();
    // Comes last, as it needs the login, the pages and Whole to exist.
    Form1->setForms(PasswordDlg, pages, pid_page, Whole);
}

void createForms()
{
    // The controller is stored before the forms are built on it, so it outlives them until
    // destroyForms resets it.
    ownController = std::make_unique<Controller>();
    createForms(*ownController);
}

// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, so a second release of the same form is harmless.
template <typename T>
static void release(T*& form)
{
    delete form;
    form = nullptr;
}

// The forms go in reverse order of creation. The pages must go before Form1: a Qt parent deletes
// its remaining children, and a page deleted that way would be deleted again through its global.
void destroyForms()
{
    release(genn_page);
    release(pid_page);
    release(io3_page);
    release(io1_page);
    release(io2_page);
    release(set_page);
    release(input_page);
    release(PasswordDlg);
    release(Form1);
    // The operations were built on the host and the controller, so they go before both.
    whole.reset();
    Whole = nullptr;
    host.reset();
    Host = nullptr;
    Controller1 = nullptr;
    // Last, since the forms and the operations were built on it. With a caller's controller there
    // is nothing here to delete.
    ownController.reset();
}
