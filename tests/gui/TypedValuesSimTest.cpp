// Typed keys and texts against the value the controller receives, per decimals,
// whatever the desktop's locale: a comma typed is a decimal point, a text that
// is no number is refused with the register's message and nothing is sent.
#include "PageFixture.h"

#include "pages/GennPage.h"
#include "pages/Io1Page.h"
#include "pages/SetPage.h"
#include "rules/RangeMessages.h"
#include "rules/Registers.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <optional>
#include <string>

namespace {

class TypedValues : public PageTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        savedLocale = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << GetParam() << " is not installed (tools/setup.sh makes it)";
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()).section(QLatin1Char('.'), 0, 0)));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, savedLocale.c_str());
        QLocale::setDefault(QLocale::c());
        PageTest::TearDown();
    }

    struct Case {
        int decimals; // input register 8
        bool typed;   // keys typed, or a text set as a list load sets it
        const char* text;
        std::optional<int> sent; // none: refused with the register's message
    };
    // The text into the row's edit, then the row's write button.
    void expectSent(ParameterRow& row, const Case& c)
    {
        SCOPED_TRACE(testing::Message() << row.def->key << " decimals " << c.decimals
                                        << (c.typed ? " typed \"" : " text \"") << c.text << "\"");
        dialogs.messages.clear();
        row.edit->clear();
        if (c.typed)
            QTest::keyClicks(row.edit, QString::fromLatin1(c.text));
        else
            row.edit->setText(QString::fromLatin1(c.text));
        sim->setInput(Input::PvDecimals, std::uint16_t(c.decimals));
        sim->clearRequests();
        row.write->click();
        if (c.sent) {
            EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{row.def->reg, *c.sent}}));
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            EXPECT_TRUE(writes().empty());
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][row.def->reg]));
        }
    }

    std::string savedLocale;
};

} // namespace

TEST_P(TypedValues, SetValueOfTheSetPage)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    sim->setHolding(Holding::SU_U, 3000);
    set_page->ReadPageFromDevice();
    // clang-format off
    const Case cases[] = {
        {1, true, "2,5", 25},     {1, true, "30,5", 305},   {1, true, "2.5", 25},     {1, true, "12", 120},
        {0, true, "2,5", 2},      {0, true, "25", 25},      {2, true, "2,5", 250},    {2, true, "2,55", 255},
        {1, false, " 2.5 ", 25},  {1, false, "12abc", {}},  {1, false, "85,5", {}},   {1, false, "1.2.3", {}},
        {0, false, "12abc", {}},  {2, false, "85,5", {}},   {0, false, "1.2.3", {}},  {1, false, "", {}},
    };
    // clang-format on
    for (const Case& c : cases)
        expectSent(set_page->row(SetPageRules::PSEt), c);
}

TEST_P(TypedValues, EditsWithoutTheCommaFilter)
{
    // A module page's edits had no filter: the comma typed there is a point too.
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    fitModules(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    io1_page->ReadPageFromDevice();
    // clang-format off
    const Case hysteresis[] = {
        {1, true, "2,5", 25}, {0, true, "2,5", 2}, {2, true, "2,5", 250}, {1, false, "2,5", {}},
    };
    const Case minimumOff[] = { // one decimal of its own, whatever the process value's
        {0, true, "2,5", 25}, {2, true, "2,5", 25}, {1, false, "12abc", {}}, {1, false, "1.2.3", {}},
    };
    // clang-format on
    for (const Case& c : hysteresis)
        expectSent(io1_page->row(SlotPageRules::HYS), c);
    for (const Case& c : minimumOff)
        expectSent(io1_page->row(SlotPageRules::TM), c);
}

TEST_P(TypedValues, DigitsOnlyEdits)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    genn_page->ReadPageFromDevice();
    // clang-format off
    const Case cases[] = {
        {1, true, "1,2", 12}, {1, true, "1.2", 12}, {2, true, "12a3", 123}, {1, false, "1,2", {}},
    };
    // clang-format on
    for (const Case& c : cases)
        expectSent(genn_page->row(GennPageRules::OPPS), c);
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedValues, ::testing::Values("C", "de_DE.UTF-8", "tr_TR.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(
                                 std::remove_if(name.begin(), name.end(),
                                                [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                 name.end());
                             return name;
                         });
