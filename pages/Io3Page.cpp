#include "pages/Io3Page.h"

#include "platform/Language.h"
#include "rules/Controller.h"

#include <QCheckBox>
#include <QComboBox>

using namespace Io3PageRules;

// The page's size and the width of its row captions.
constexpr QSize PageSize(680, 240);
constexpr int CaptionWidth = 300;

Tio3_page::Tio3_page(Controller& controller, PageHost& host, QWidget* parent)
    : TSwitchingOutputPage(controller, host, QStringLiteral("io3_page"), io3Output(), parent)
{
    setFixedSize(PageSize);
    buildOutputRows(io3Rows(), CaptionWidth);
    LATCH3 = row(AOF).check;

    HideAllRows();
    applyRowTexts();
    LATCH3->setText(pageText(1, LatchText));
    setWindowTitle(pageText(1, 0));
}

QString Tio3_page::pageText(int language, int entry) const
{
    return QString::fromUtf8(tableText(Io3PageTexts, language, entry));
}

QString Tio3_page::itemText(int language, int entry) const
{
    return QString::fromUtf8(tableText(Io3PageItems, language, entry));
}

// Show.

void Tio3_page::ApplyTexts()
{
    applyPageTexts(); // OUT3 and ALS3 refilled, captions, window caption, LATCH3
    if (controller.readInput(Input::ModuleCodes) == 1) {
        storeModuleCodes(controller.word(0));
    } else {
        ModuleCodeIO1 = ModuleCode::None;
        ModuleCodeIO2 = ModuleCode::None;
    }
}

void Tio3_page::storeModuleCodes(std::uint16_t word)
{
    const ModuleCodes codes = decodeModuleCodes(word);
    ModuleCodeIO1 = codes.io1;
    ModuleCodeIO2 = codes.io2;
}

// Reading: no module gate, output 3 always has its rows.

bool Tio3_page::readModuleCodesForList()
{
    if (controller.readInput(Input::ModuleCodes) != 1)
        return false;
    storeModuleCodes(controller.word(0));
    return true;
}

// Writing and list loading: the delays only for versions 9..18, loaded for
// every version.

std::vector<int> Tio3_page::writeRows() const
{
    return indices(writeOrder(controller.state().versionGated()));
}

std::vector<int> Tio3_page::listRows() const
{
    return indices(loadOrder());
}
