/*
 * Holds the program's global form pointers and creates and deletes the forms behind them. Creating
 * them again without destroyForms in between would leak the first set.
 */
#include "main/Forms.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"

TForm1* Form1 = nullptr;
TPasswordDlg* PasswordDlg = nullptr;
Tinput_page* input_page = nullptr;
Tset_page* set_page = nullptr;
Tio2_page* io2_page = nullptr;
Tio1_page* io1_page = nullptr;
Tio3_page* io3_page = nullptr;
Tpid_page* pid_page = nullptr;
Tgenn_page* genn_page = nullptr;

void createForms()
{
    Form1 = new TForm1;
    PasswordDlg = new TPasswordDlg;
    input_page = new Tinput_page;
    set_page = new Tset_page;
    io2_page = new Tio2_page;
    io1_page = new Tio1_page;
    io3_page = new Tio3_page;
    pid_page = new Tpid_page;
    genn_page = new Tgenn_page;
}

template <typename T>
static void release(T*& form)
{
    // The pointer is cleared after the delete, so a second destroyForms does nothing and
    // createForms may follow.
    delete form;
    form = nullptr;
}

// Exact reverse of createForms: Form1, created first, outlives all the others.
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
}
