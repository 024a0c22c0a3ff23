// The parameter list of the program's present state: access level, menu
// language, page language and the controller's version.
#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "pages/InputPage.h"
#include "pages/ListTextSources.h"
#include "pages/SetPage.h"
#include "paramset/ListBuilder.h"

#include <QAction>

// Needs a filled ParameterImage, so readAndBuildList calls it only after ReadParameterImage has
// succeeded.
bool Tinput_page::BuildParameterList()
{
    ListSettings settings{.pvDecimals = Form1->PvDecimals,
                          .moduleDecimals = Form1->ModuleDecimals,
                          .versionGated = Form1->versionGated()};
    const bool readsOk = readListSettings(*Form1, settings);
    // The decimals go back to the form even when readsOk is false; the settings started from the
    // form's own values.
    Form1->PvDecimals = std::int16_t(settings.pvDecimals);
    Form1->ModuleDecimals = std::int16_t(settings.moduleDecimals);

    const ListOptions options{
        .technician = Form1->pageItem(TForm1::InputTypePageItem)->isEnabled(),
        .writeAccess = PasswordDlg->WriteAccess,
        .headerLanguage = Form1->Turkish1->isChecked()   ? 0
                          : Form1->English1->isChecked() ? 1
                                                         : 2,
        .language = Form1->Language,
        .deviceVersion = Form1->DeviceVersion,
    };
    // The list is built and stored after a failed read too. The false result is what makes
    // SaveParameterFile and PrintParameterList stop before they use it.
    set_page->setListLines(buildParameterList(ParameterImage, options, settings, listTextSources()));
    return readsOk;
}
