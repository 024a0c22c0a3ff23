// Whole configurations through the parameter file against the simulated
// controller: a controller brought back by its saved file over another one,
// and the committed lists opened and written back.
#include "WholeSimFixture.h"

#include "rules/Registers.h"
#include "tests/support/LeftOutBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Holdings = std::vector<std::pair<int, int>>;

struct RoundTripCase {
    const char* name;
    int version;
    int io1;
    int io2;
    bool automaticAr;
    // Output roles of the source and of the target (register, value); the
    // target differs from the source in every other register its pages write.
    Holdings sourceRoles{};
    Holdings targetRoles{};
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeRoundTrip : public WholeSim, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    void setHoldings(const Holdings& holdings)
    {
        for (const auto& [reg, value] : holdings)
            sim->setHolding(reg, std::uint16_t(value));
    }
    // Which rows of the PID page and the set page are shown, and where.
    static std::vector<QString> layouts()
    {
        std::vector<QString> out;
        for (TParameterPage* page : {static_cast<TParameterPage*>(pid_page), static_cast<TParameterPage*>(set_page)})
            for (const ParameterRow& row : page->Rows)
                out.push_back(QStringLiteral("%1 %2 %3")
                                  .arg(QString::fromLatin1(pageName(page)), row.mnemonic->text(),
                                       row.shown() ? QString::number(row.editor()->y()) : QStringLiteral("hidden")));
        out.push_back(QStringLiteral("AR edit ") + (pid_page->AR_TEXT->isHidden() ? "hidden" : "shown"));
        out.push_back(QStringLiteral("AR box ") + (pid_page->AUTOMATIC_AR_CHECK->isHidden() ? "hidden" : "shown"));
        return out;
    }
};

} // namespace

TEST_P(WholeRoundTrip, BringsTheControllerBack)
{
    const RoundTripCase& c = GetParam();
    startTechnician(controller(c.version, c.io1, c.io2));
    // The modules as the technician's login found them.
    PasswordDlg->ModuleCodeIO1 = c.io1;
    PasswordDlg->ModuleCodeIO2 = c.io2;
    if (c.automaticAr)
        sim->setHolding(Holding::AR, std::uint16_t(AutomaticAr)); // the automatic anti-reset windup
    setHoldings(c.sourceRoles);
    readAll();
    if (c.automaticAr) {
        ASSERT_TRUE(pid_page->AUTOMATIC_AR_CHECK->isChecked());
    }
    const std::vector<QString> sourceLayouts = layouts();
    // The registers that the pages write.
    writeAll();
    ASSERT_TRUE(dialogs.messages.empty());
    std::set<int> written;
    for (const int r : writtenRegisters())
        written.insert(r);
    // Some of every page that is built and has a row to write here.
    for (TParameterPage* page : allPages()) {
        if (page->Rows.empty() || (page == io1_page && c.io1 == None) || (page == io2_page && c.io2 == None))
            continue;
        EXPECT_TRUE(std::any_of(page->Rows.begin(), page->Rows.end(), [&](const ParameterRow& row) {
            return written.count(row.def->reg);
        })) << pageName(page);
    }
    if (c.automaticAr) {
        EXPECT_TRUE(written.count(Holding::AR));
    }
    save("list.txt");
    ASSERT_TRUE(dialogs.messages.empty());
    const auto before = controllerWords();

    // The target: changed in every register the pages write, but its line,
    // then given its own output roles; read, so that the pages hold its layouts.
    for (const int r : written)
        if (r < 123 || r > 126)
            sim->setHolding(r, std::uint16_t(before[std::size_t(r)] == 0 ? 1 : before[std::size_t(r)] - 1));
    setHoldings(c.targetRoles);
    ASSERT_NE(controllerWords(), before);
    readAll();
    if (!c.targetRoles.empty()) {
        ASSERT_NE(layouts(), sourceLayouts); // the pair differs in the layouts
    }

    open("list.txt");
    takeLeftOutBox(dialogs);
    ASSERT_TRUE(dialogs.messages.empty());
    // Laid out for the file's configuration, without a request.
    EXPECT_EQ(layouts(), sourceLayouts);
    EXPECT_TRUE(sim->requests().empty());
    sim->clearRequests();
    writeAll();
    for (const FakeDialogs::Message& m : dialogs.messages)
        ADD_FAILURE() << "message: " << m.text.toStdString();
    // The source's value in every register that the source's pages show.
    const auto after = controllerWords();
    for (const int a : written)
        EXPECT_EQ(after[std::size_t(a)], before[std::size_t(a)]) << "register " << a;
    if (c.targetRoles.empty()) {
        for (int a = 0; a < ParameterRegisterCount; ++a)
            EXPECT_EQ(after[std::size_t(a)], before[std::size_t(a)]) << "register " << a;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Controllers, WholeRoundTrip,
    ::testing::Values(
        RoundTripCase{"analogInputInIo2", 16, Switching, AnalogIn, true},
        RoundTripCase{"ctInIo2", 12, ControllerModel::SwitchingOutputB, ControllerModel::CtInput, false},
        RoundTripCase{"analogOutputAndLogicInput", 16, ControllerModel::AnalogOutput, ControllerModel::LogicInput, false},
        RoundTripCase{"analogInputInIo1", 15, AnalogIn, Switching, false},
        RoundTripCase{"noModulesVersion8", 8, None, None, false},
        // Pairs that differ only in output roles.
        RoundTripCase{"pidHeatingAgainstOnOff", 16, Switching, None, false,
                      {{Holding::OUT1, 0}, {Holding::CON1, 1}, {Holding::OUT3, 2}, {Holding::LOU3, 0}},
                      {{Holding::OUT1, 0}, {Holding::CON1, 0}, {Holding::OUT3, 2}, {Holding::LOU3, 0}}},
        RoundTripCase{"output3AlarmAgainstHeating", 16, Switching, None, false,
                      {{Holding::OUT1, 0}, {Holding::CON1, 0}, {Holding::OUT3, 2}, {Holding::LOU3, 0}},
                      {{Holding::OUT1, 0}, {Holding::CON1, 0}, {Holding::OUT3, 0}, {Holding::CON3, 1}}},
        RoundTripCase{"io2AnalogOutputAgainstAnAlarm", 16, Switching, ControllerModel::AnalogOutput, false,
                      {{Holding::OUT1, 0}, {Holding::CON1, 0}, {Holding::OUA2, 0}, {Holding::OUT3, 2}, {Holding::LOU3, 1}},
                      {{Holding::OUT1, 0}, {Holding::CON1, 0}, {Holding::OUA2, 2}, {Holding::OUT3, 2}, {Holding::LOU3, 0}}},
        RoundTripCase{"coolingAgainstHeatingAndCooling", 16, Switching, None, true,
                      {{Holding::OUT1, 1}, {Holding::CON1, 1}, {Holding::OUT3, 2}, {Holding::LOU3, 1}},
                      {{Holding::OUT1, 0}, {Holding::CON1, 1}, {Holding::OUT3, 1}, {Holding::CON3, 1}}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });
// clang-format on

namespace {

struct GoldenCase {
    const char* file;
    bool technician;
    int keys; // its key=value lines
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.file;
}

// The expected lists, written from the simulated controller's factory image.
class GoldenFile : public WholeSim, public ::testing::WithParamInterface<GoldenCase> {
protected:
    // Every edit emptied, every combo and companion box without a selection:
    // what the open does not fill is not written afterwards.
    static void emptyEditors(const std::vector<TParameterPage*>& pages)
    {
        for (TParameterPage* page : pages)
            for (ParameterRow& row : page->Rows) {
                if (row.edit)
                    row.edit->clear();
                else
                    row.box->setCurrentIndex(-1);
                if (row.check)
                    row.check->setChecked(false);
            }
    }
};

} // namespace

TEST_P(GoldenFile, OpensAndWritesBackItsRegisters)
{
    const GoldenCase& c = GetParam();
    SimOptions options = controller(16, Switching, AnalogIn);
    options.baud = 9600; // the files hold the controller's own serial settings
    startTechnician(options);
    const auto factory = controllerWords();
    readAll(); // as the start-up reads every page
    if (!c.technician)
        loginAsOperator();
    const std::vector<TParameterPage*> pages =
        c.technician ? allPages() : std::vector<TParameterPage*>{static_cast<TParameterPage*>(set_page)};
    emptyEditors(pages);

    dialogs.fileName = QStringLiteral(ZUL_LIST_DATA_DIR "/") + QString::fromLatin1(c.file);
    if (c.technician)
        Whole->OpenParameterFile(input_page);
    else
        set_page->SpeedButton2Click();
    const QString box = takeLeftOutBox(dialogs);
    for (const FakeDialogs::Message& m : dialogs.messages)
        ADD_FAILURE() << "open: " << m.text.toStdString();
    dialogs.messages.clear();
    sim->clearRequests();
    if (c.technician)
        writeAll();
    else
        set_page->download_allClick(); // at operator level: the set page alone, no question
    for (const FakeDialogs::Message& m : dialogs.messages)
        ADD_FAILURE() << "write: " << m.text.toStdString();

    // Each register sent gets the value the file holds for it, which is the
    // controller's own: the controller is as it was.
    std::set<int> written;
    for (const auto& [reg, value] : writes()) {
        written.insert(reg);
        EXPECT_EQ(value, std::int16_t(factory[std::size_t(reg)])) << "register " << reg;
    }
    EXPECT_EQ(controllerWords(), factory);

    // Every key of the file whose row the pages show and that holds a value
    // after the open was sent; the page write sends neither ldEF nor aflt.
    // The open's box named exactly the keys whose register was not sent.
    QStringList notSent;
    int keys = 0;
    for (const QString& line : set_page->listLines()) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        ++keys;
        const QString key = line.left(equals);
        const ParameterRow* found = nullptr;
        for (TParameterPage* page : pages)
            for (const ParameterRow& row : page->Rows)
                if (row.mnemonic->text().compare(key, Qt::CaseInsensitive) == 0)
                    found = &row;
        ASSERT_TRUE(found) << key.toStdString() << " on no page";
        if (!written.count(found->def->reg))
            notSent << key;
        const bool filled = found->edit ? !found->edit->text().isEmpty() || (found->check && found->check->isChecked())
                                        : found->box->currentIndex() >= 0;
        const bool pageWriteSkips = found->def->reg == Holding::ldEF || found->def->reg == Holding::aflt;
        if (found->shown() && filled && !pageWriteSkips) {
            EXPECT_TRUE(written.count(found->def->reg)) << key.toStdString();
        }
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(leftOutItems(box, NotSentGroup), notSent);
    EXPECT_TRUE(leftOutItems(box, NotTakenGroup).isEmpty());
    EXPECT_TRUE(leftOutItems(box, NoValueGroup).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GoldenFile,
    ::testing::Values(GoldenCase{"technician-write-tr.txt", true, 183},
                      GoldenCase{"technician-write-en.txt", true, 183},
                      GoldenCase{"technician-write-de.txt", true, 183}, GoldenCase{"technician-tr.txt", true, 181},
                      GoldenCase{"technician-en.txt", true, 181}, GoldenCase{"technician-de.txt", true, 181},
                      GoldenCase{"operator-tr.txt", false, 40}, GoldenCase{"operator-en.txt", false, 40},
                      GoldenCase{"operator-de.txt", false, 40}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.file;
        name.erase(std::remove_if(name.begin(), name.end(),
                                  [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }),
                   name.end());
        return name;
    });
