#include "pages/SetPage.h"
#include "platform/Language.h"

#include "paramset/ListTexts.h"
#include "paramset/ParameterList.h"
#include "paramset/WholeOperations.h"
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "rules/AlarmRule.h"
#include "rules/Controller.h"
#include "rules/Registers.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace SetPageRules;

namespace {

constexpr int PageWidth = 540;
constexpr int PageHeight = 330;
constexpr int RowsTop = 10;

} // namespace

Tset_page::Tset_page(Controller& controller, PageHost& host, QWidget* parent)
    : TParameterPage(controller, host, QStringLiteral("set_page"), parent)
{
    setFixedSize(PageWidth, PageHeight);

    const std::vector<QWidget*> sheets =
        buildSheets({"set", "run", "display", "ramp"}, {TabTextEntries.begin(), TabTextEntries.end()},
                    QRect(4, ToolBarHeight + 2, PageWidth - 8, PageHeight - ToolBarHeight - 6));
    set = sheets[SetTab];
    run = sheets[RunTab];
    display = sheets[DisplayTab];
    ramp = sheets[RampTab];

    ScrollBox1 = new QScrollArea(ramp);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rampLayout = new QVBoxLayout(ramp);
    rampLayout->setContentsMargins(0, 0, 0, 0);
    rampLayout->addWidget(ScrollBox1);
    auto* rampRows = new QWidget;
    rampRows->setObjectName(QStringLiteral("ScrollBox1Rows"));

    buildRows(rows(), {set, run, display, rampRows}, RowsTop);
    rampRows->setFixedWidth(PageWidth - 30);
    ScrollBox1->setWidget(rampRows);
    fitScrollContent(ScrollBox1, RampTab, RowsTop);

    // The parameter list, hidden.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->hide();

    applyRowTexts();
    setWindowTitle(pageText(1, TabTextEntries[SetTab]));
}

QString Tset_page::pageText(int language, int entry) const
{
    return QString::fromUtf8(tableText(SetPageTexts, language, entry));
}

QString Tset_page::itemText(int language, int entry) const
{
    return QString::fromUtf8(tableText(SetPageItems, language, entry));
}

// Window, tabs, texts.

void Tset_page::showTab(Tab tab)
{
    showOnlySheet(tab);
}

Tab Tset_page::visibleTab() const
{
    const int sheet = visibleSheet();
    // An index outside 0..TabCount-1 falls back to SetTab, so callers can use the result in a
    // switch or as an index without testing it.
    return sheet >= 0 && sheet < TabCount ? Tab(sheet) : SetTab;
}

Tab Tset_page::activeTab() const
{
    const int sheet = activeSheet();
    return sheet >= 0 && sheet < TabCount ? Tab(sheet) : SetTab;
}

void Tset_page::ApplyLanguage()
{
    applyPageTexts();
}

void Tset_page::ApplyTexts()
{
    ApplyLanguage();
    if (visibleTab() == RunTab)
        setRowShown(row(LTCC), controller.state().versionGated());
}

// Sets the string list and the hidden memo together; changing either one directly would let the
// two copies differ.
void Tset_page::setListLines(const QStringList& lines)
{
    ListLines = lines;
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// Reading.

int Tset_page::indexForValue(const ParameterRow& r, int value) const
{
    // Rows are recognised by address, so r must refer to the element in Rows itself. A copy would
    // match neither test and get the base class's plain mapping.
    if (&r == &Rows[TDSP])
        return tdspIndex(value, HasSecondSensor);
    if (&r == &Rows[BDSP])
        return bdspIndex(value, HasSecondSensor);
    return TParameterPage::indexForValue(r, value);
}

int Tset_page::valueForIndex(const ParameterRow& r, int index) const
{
    // The flags are those of the last readDisplayTab, which also built the combo's items, so an
    // index is translated by the same rules that filled the list.
    return &r == &Rows[BDSP] ? bdspCode(index, HasSecondSensor, HasCtModule) : index;
}

int Tset_page::indexForListValue(const ParameterRow& r, int value) const
{
    // Values from a list file need their own mapping for BDSP; for the other rows the value is
    // already the item index.
    return &r == &Rows[BDSP] ? bdspListIndex(value, HasSecondSensor, HasCtModule) : value;
}

void Tset_page::applyAccess(Row first, Row last)
{
    // Both ends are included and the range follows the Row enum, so moving a row within the enum
    // changes which tab's access call covers it.
    for (int r = first; r <= last; ++r)
        TParameterPage::applyAccess(Rows[std::size_t(r)]);
}

void Tset_page::readModuleCodes()
{
    if (controller.readInput(Input::ModuleCodes) == 1) {
        const ModuleCodes codes = decodeModuleCodes(controller.word(0));
        ModuleCodeIO1 = std::int16_t(codes.io1);
        ModuleCodeIO2 = std::int16_t(codes.io2);
    } else {
        ModuleCodeIO1 = ModuleCode::None;
        ModuleCodeIO2 = ModuleCode::None;
    }
}

void Tset_page::ReadPageFromDevice()
{
    controller.readPvDecimals();
    readModuleCodes();
    applyAccessToDownloadButtons();
    readSetTab();
    readRunTab();
    readDisplayTab();
    readRampTab();
}

void Tset_page::readSetTab()
{
    applyAccess(PSEt, ALr3);

    Outputs& o = OutputSettings;
    // clang-format off
    const std::array<std::pair<int, std::int16_t*>, 6> copies = {{
        {Holding::OUT1, &o.OUT1}, {Holding::LOU1, &o.LOU1}, {Holding::OUT2, &o.OUT2},
        {Holding::LOU2, &o.LOU2}, {Holding::OUT3, &o.OUT3}, {Holding::LOU3, &o.LOU3},
    }};
    // clang-format on
    for (const auto& [reg, copy] : copies)
        if (controller.readHolding(reg) == 1)
            *copy = controller.value(0);

    layOutAlarmRows(readAlarmOutputs());

    // Every read of the tab starts the alarms from the process value's
    // decimals, so that a value shown with a module's decimals that no longer
    // apply cannot be written back scaled wrong.
    AlarmDecimalPoint.fill(controller.state().PvDecimals);
    // clang-format off
    constexpr int SourceRegisters[3][3] = {
        {Holding::OUT1, Holding::LOU1, Holding::ALS1},
        {Holding::OUT2, Holding::LOU2, Holding::ALS2},
        {Holding::OUT3, Holding::LOU3, Holding::ALS3},
    };
    // clang-format on
    const ModuleCodes codes{ModuleCodeIO1, ModuleCodeIO2};
    const bool gated = controller.state().versionGated();
    for (int k = 0; k < 3; ++k) {
        if (!row(Row(ALr1 + k)).shown())
            continue;
        if (alarmModuleTest(k, ModuleCodeIO1, ModuleCodeIO2)) {
            auto& source = o.AlarmSource[std::size_t(k)];
            bool complete = true;
            for (std::size_t i = 0; i < 3 && complete; ++i) {
                complete = controller.readHolding(SourceRegisters[k][i]) == 1;
                if (complete)
                    source[i] = controller.value(0);
            }
            if (complete && alarmMeasuresModule(source[0], source[1], source[2]) &&
                controller.readInput(Input::ModuleDecimals) == 1) {
                AlarmDecimalPoint[std::size_t(k)] = controller.value(0);
                continue;
            }
        }
        // The range check takes a CT alarm's set value in tenths whatever the
        // process value's decimals: shown so, a write after a read keeps it.
        if (AlarmRule::ctPossible(k, codes, gated) && controller.readHolding(AlarmRule::TypeRegisters[k]) == 1 &&
            AlarmRule::ctAlarm(k, codes, gated, controller.value(0)))
            AlarmDecimalPoint[std::size_t(k)] = AlarmRule::CtDecimals;
    }
    for (int k = 0; k < 3; ++k)
        row(Row(ALr1 + k)).decimals = AlarmDecimalPoint[std::size_t(k)];

    readRows(Holding::PSEt, 4);
}

std::array<AlarmOutput, 3> Tset_page::readAlarmOutputs() const
{
    const Outputs& o = OutputSettings;
    return {{{o.OUT1, o.LOU1}, {o.OUT2, o.LOU2}, {o.OUT3, o.LOU3}}};
}

void Tset_page::layOutAlarmRows(const std::array<AlarmOutput, 3>& outputs)
{
    const std::array<bool, 3> shown = alarmRowsShown(ModuleCodeIO1, ModuleCodeIO2, outputs);
    for (int k = 0; k < 3; ++k)
        setRowShown(row(Row(ALr1 + k)), shown[std::size_t(k)]);
    StackAlarmRows();
}

// Places the alarm rows below PSEt. It relies on the rows' current visibility and heights, so it
// has to run after readSetTab has decided which alarms show.
void Tset_page::StackAlarmRows()
{
    std::array<bool, 3> shown{};
    std::array<int, 3> heights{};
    for (std::size_t k = 0; k < 3; ++k) {
        shown[k] = row(Row(ALr1 + int(k))).shown();
        heights[k] = row(Row(ALr1 + int(k))).edit->height();
    }
    const auto tops = alarmTops(row(PSEt).bottom(), shown, heights);
    // An alarm without a computed top stays where it is.
    for (std::size_t k = 0; k < 3; ++k)
        if (tops[k])
            setRowTop(row(Row(ALr1 + int(k))), *tops[k]);
}

void Tset_page::readRunTab()
{
    applyAccess(TUNN, LTCC);
    if (!readRows(Holding::TUNN, 5))
        return;
    const bool gated = controller.state().versionGated();
    if (!ulslApplies(ModuleCodeIO1)) {
        setRowShown(row(ULSL), false);
        if (gated)
            setRowTop(row(LTCC), row(BPLT).bottom());
    } else if (controller.readHolding(Holding::ULSL) == 1) {
        showValue(row(ULSL), controller.value(0));
        setRowShown(row(ULSL), true);
        if (gated)
            setRowTop(row(LTCC), row(ULSL).bottom());
    }
    if (gated && controller.readHolding(Holding::LTCC) == 1)
        showValue(row(LTCC), controller.value(0));
}

void Tset_page::readDisplayTab()
{
    applyAccess(TDSP, BDSP);
    const auto block = readBlock(Holding::TDSP, 2);
    if (!block)
        return;
    const int top = (*block)[0];
    const int bottom = (*block)[1];
    const int language = languageIndex(controller.state().Language);

    HasSecondSensor = hasSecondSensor(ModuleCodeIO1, ModuleCodeIO2);
    QStringList tdsp{QString::fromUtf8(TdspItems[0]), QString::fromUtf8(TdspItems[1])};
    if (HasSecondSensor)
        tdsp << QString::fromUtf8(tableText(SetPageTdspItems, language));
    setItems(row(TDSP).box, tdsp);
    QStringList bdsp;
    for (const int entry : bdspItemEntries(HasSecondSensor, false))
        bdsp << itemText(language, entry);
    setItems(row(BDSP).box, bdsp);
    showValue(row(TDSP), top);

    HasCtModule = hasCtModule(controller.state().versionGated(), ModuleCodeIO1, ModuleCodeIO2);
    if (HasCtModule)
        row(BDSP).box->addItem(itemText(language, 5));
    showValue(row(BDSP), bottom);
}

void Tset_page::readRampTab()
{
    applyAccess(STRA, Row(RowCount - 1));
    readRows(Holding::STRA, 27);
}

void Tset_page::upload_currentClick()
{
    setHourglass();
    // The decimals shown are the ones the range check reads afresh: the
    // process value's, and for the alarms the modules that decide theirs.
    switch (activeTab()) {
    case SetTab:
        controller.readPvDecimals();
        readModuleCodes();
        readSetTab();
        break;
    case RunTab: readRunTab(); break;
    case DisplayTab: readDisplayTab(); break;
    case RampTab:
    case TabCount:
        controller.readPvDecimals();
        readRampTab();
        break;
    }
    setDefaultCursor();
}

// Writing.

void Tset_page::writeRows(const std::vector<Row>& order)
{
    // A write of several rows skips an empty edit without a box; the row's own
    // button refuses it with the register's message.
    for (const Row r : order)
        writeRow(row(r), row(r).edit ? WriteGuard::WhenShownAndFilled : row(r).def->guard);
}

void Tset_page::WritePageToDevice()
{
    writeRows(writeOrder(std::nullopt, controller.state().versionGated()));
}

void Tset_page::download_currentClick()
{
    writeRows(writeOrder(activeTab(), controller.state().versionGated()));
}

void Tset_page::download_allClick()
{
    if (host.operatorLevel()) {
        writeAsOnePage([this] { WritePageToDevice(); });
    } else {
        host.wholeOperations().WriteAllPagesToDevice(this);
    }
}

// List loading and the operator's open.

void Tset_page::applyListLoad(const QStringList& lines)
{
    TParameterPage::applyListLoad(lines);
    layOutAlarmRows(listAlarmOutputs(lines, readAlarmOutputs()));
}

void Tset_page::SpeedButton2Click()
{
    if (host.operatorLevel())
        openOperatorFile();
    else
        host.wholeOperations().OpenParameterFile(this);
}

void Tset_page::openOperatorFile()
{
    holdLoadedValues(false);
    setListLines({});
    const QString name =
        Dialogs::current().openFileName(this, QStringLiteral("Text File (*.txt)"), QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    // A file that is not a whole parameter file is refused, not loaded in part.
    const std::optional<QStringList> read = readOpenedListFile(this, name, controller.state().Language);
    if (!read)
        return;
    const QStringList& lines = *read;
    setListLines(lines);

    const bool technician = host.technicianMenus();
    const auto& headers = technician ? TechnicianListHeaders : OperatorListHeaders;
    const QString first = lines.isEmpty() ? QString() : lines.first();
    for (int language = 0; language < LanguageCount; ++language)
        if (first == QString::fromUtf8(tableText(headers, language))) {
            if (!takesListLine(lines))
                showWarning(this, QString::fromUtf8(tableText(IncompleteFileTexts, controller.state().Language)));
            else if (LoadPageFromList()) {
                holdLoadedValues(true);
                // What the operator's write (this page's) then leaves out.
                showLeftOutOfWrite(this, controller, lines, listedRows(), [this] { WritePageToDevice(); });
            }
            return;
        }
    showWarning(this, itemText(controller.state().Language, WrongFileItem));
}
