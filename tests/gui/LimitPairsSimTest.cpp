// Both limits of a pair written in one operation, against the simulated
// controller: a new range above or below the controller's present one lands
// in one write all and in one page or tab write.
#include "PageFixture.h"

#include "main/Forms.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/PidPage.h"
#include "rules/RangeMessages.h"
#include "rules/Registers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

constexpr int None = ControllerModel::NoModule;
constexpr int Switching = ControllerModel::SwitchingOutput;
constexpr int AnalogIn = ControllerModel::AnalogInput;

// Where the decimals of a pair's typed values come from.
enum class Decimals { Pv, Module, One };

struct Pair {
    const char* lowerKey;
    const char* upperKey;
    int lower;
    int upper;
    int io1, io2;
    Decimals decimals;
    TParameterPage* (*page)();
    bool coolingOutput3 = false; // output 3 as a PID cooling output
};

// clang-format off
const Pair Pairs[] = {
    {"SU-L", "SU-U", Holding::SU_L, Holding::SU_U, Switching, None,     Decimals::Pv,     [] { return static_cast<TParameterPage*>(genn_page); }},
    {"SUL2", "SUU2", Holding::SUL2, Holding::SUU2, Switching, AnalogIn, Decimals::Module, [] { return static_cast<TParameterPage*>(genn_page); }},
    {"LOL",  "UPL",  Holding::LOL,  Holding::UPL,  Switching, None,     Decimals::Pv,     [] { return static_cast<TParameterPage*>(input_page); }},
    {"OLLH", "OULH", Holding::OLLH, Holding::OULH, Switching, None,     Decimals::One,    [] { return static_cast<TParameterPage*>(pid_page); }},
    {"OLLC", "OULC", Holding::OLLC, Holding::OULC, Switching, None,     Decimals::One,    [] { return static_cast<TParameterPage*>(pid_page); }, true},
    {"LOL1", "UPL1", Holding::LOL1, Holding::UPL1, AnalogIn,  None,     Decimals::Module, [] { return static_cast<TParameterPage*>(io1_page); }},
    {"LOL2", "UPL2", Holding::LOL2, Holding::UPL2, Switching, AnalogIn, Decimals::Module, [] { return static_cast<TParameterPage*>(io2_page); }},
};
// clang-format on

// The controller's range before, the range written, in register units. Every
// new range holds the set values and ramp targets the controller keeps
// (100 .. 400), so only the pair decides whether the write is clean.
struct Move {
    const char* name;
    int presentLower, presentUpper;
    int newLower, newUpper;
    bool upperFirst; // the new lower lies above the present upper
};
// clang-format off
const Move Moves[] = {
    {"above", 0,   50,  100, 900, true},
    {"below", 700, 900, 100, 500, false},
};
// clang-format on

enum class Operation { PageWrite, WriteAll };

class LimitPairsSim : public PageTest {
protected:
    void start(const Pair& pair, const Move& move)
    {
        SimOptions options = controller(12, pair.io1, pair.io2);
        startLinked(options);
        if (HasFatalFailure())
            return;
        fitModules(options);
        PasswordDlg->ModuleCodeIO1 = options.io1;
        PasswordDlg->ModuleCodeIO2 = options.io2;
        if (pair.coolingOutput3) {
            sim->setHolding(Holding::OUT3, 1);
            sim->setHolding(Holding::CON3, 1);
        }
        sim->setHolding(pair.lower, std::uint16_t(move.presentLower));
        sim->setHolding(pair.upper, std::uint16_t(move.presentUpper));
        Whole->readPages();
    }
    int decimals(const Pair& pair) const
    {
        switch (pair.decimals) {
        case Decimals::Pv: return sim->input(Input::PvDecimals);
        case Decimals::Module: return sim->input(Input::ModuleDecimals);
        case Decimals::One: break;
        }
        return 1;
    }
    // The value typed as the user types it.
    QString typed(const Pair& pair, int value) const
    {
        const int d = decimals(pair);
        return QString::number(value / std::pow(10.0, d), 'f', d);
    }
    static QLineEdit* editOf(const Pair& pair, const char* key) { return pair.page()->rowByKey(key).edit; }
    void run(const Pair& pair, Operation operation)
    {
        TParameterPage* page = pair.page();
        if (page->PageControl1)
            page->PageControl1->setCurrentIndex(0); // the general page's genn tab
        (operation == Operation::WriteAll ? page->download_all : page->download_current)->click();
    }
    // The writes of the pair's registers, in order.
    std::vector<std::pair<int, int>> pairWrites(const Pair& pair) const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& w : writes())
            if (w.first == pair.lower || w.first == pair.upper)
                out.push_back(w);
        return out;
    }
    std::vector<QString> warnings() const
    {
        std::vector<QString> out;
        for (const FakeDialogs::Message& m : dialogs.messages)
            if (m.buttons == MsgButtons::Ok)
                out.push_back(m.text);
        return out;
    }
};

} // namespace

// A pair, a move and an operation.
class LimitPairLanding : public LimitPairsSim,
                         public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t, Operation>> {};

TEST_P(LimitPairLanding, InOneWrite)
{
    const auto [p, m, operation] = GetParam();
    const Pair& pair = Pairs[p];
    const Move& move = Moves[m];
    start(pair, move);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pair.page()->rowByKey(pair.lowerKey).shown());
    ASSERT_TRUE(pair.page()->rowByKey(pair.upperKey).shown());
    editOf(pair, pair.lowerKey)->setText(typed(pair, move.newLower));
    editOf(pair, pair.upperKey)->setText(typed(pair, move.newUpper));
    sim->clearRequests();

    run(pair, operation);

    EXPECT_EQ(warnings(), std::vector<QString>());
    EXPECT_EQ(std::int16_t(sim->holding(pair.lower)), move.newLower);
    EXPECT_EQ(std::int16_t(sim->holding(pair.upper)), move.newUpper);
    // The one that widens the range first, each once.
    const std::pair<int, int> l{pair.lower, move.newLower};
    const std::pair<int, int> u{pair.upper, move.newUpper};
    using Writes = std::vector<std::pair<int, int>>;
    const Writes expected = move.upperFirst ? Writes{u, l} : Writes{l, u};
    EXPECT_EQ(pairWrites(pair), expected);
}

std::string caseName(const ::testing::TestParamInfo<LimitPairLanding::ParamType>& info)
{
    const auto [p, m, operation] = info.param;
    std::string name = std::string(Pairs[p].lowerKey) + Pairs[p].upperKey + "_" + Moves[m].name +
                       (operation == Operation::WriteAll ? "_WriteAll" : "_PageWrite");
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pairs, LimitPairLanding,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(Pairs)),
                                            ::testing::Range<std::size_t>(0, std::size(Moves)),
                                            ::testing::Values(Operation::PageWrite, Operation::WriteAll)),
                         caseName);

TEST_F(LimitPairsSim, ALimitWhoseOtherLimitIsNotSentIsRefusedAsBefore)
{
    const Pair& pair = Pairs[0]; // SU-L, SU-U
    const Move& move = Moves[0];
    start(pair, move);
    ASSERT_FALSE(HasFatalFailure());
    editOf(pair, pair.lowerKey)->setText(typed(pair, move.newLower));
    // An empty SU-U is not sent: SU-L waits for nothing and goes alone.
    editOf(pair, pair.upperKey)->clear();
    sim->clearRequests();
    run(pair, Operation::PageWrite);
    const QString suL = QString::fromUtf8(RangeMessages[1][Holding::SU_L]);
    EXPECT_EQ(warnings(), std::vector<QString>{suL});
    EXPECT_TRUE(pairWrites(pair).empty());
    EXPECT_EQ(sim->holding(pair.lower), move.presentLower);

    // A row's own button sends that row alone.
    editOf(pair, pair.upperKey)->setText(typed(pair, move.newUpper));
    dialogs.messages.clear();
    sim->clearRequests();
    genn_page->rowByKey(pair.lowerKey).write->click();
    EXPECT_EQ(warnings(), std::vector<QString>{suL});
    EXPECT_TRUE(writes().empty());
}

TEST_F(LimitPairsSim, TheOtherRowsKeepTheirOrder)
{
    // The input page's write: ..., LPAd, uPAd, LOL, UPL, PUOF, IFLT, ...; with
    // UPL first only the pair changes places.
    const Pair& pair = Pairs[2];
    start(pair, Moves[0]);
    ASSERT_FALSE(HasFatalFailure());
    sim->clearRequests();
    run(pair, Operation::PageWrite);
    const std::vector<int> before = writtenRegisters();
    ASSERT_GT(before.size(), 4u);
    sim->setHolding(pair.lower, 0);
    sim->setHolding(pair.upper, 50);
    editOf(pair, pair.lowerKey)->setText(typed(pair, 100));
    editOf(pair, pair.upperKey)->setText(typed(pair, 900));
    sim->clearRequests();
    run(pair, Operation::PageWrite);
    std::vector<int> expected = before;
    const auto l = std::find(expected.begin(), expected.end(), pair.lower);
    ASSERT_NE(l, expected.end());
    ASSERT_EQ(*(l + 1), pair.upper);
    std::iter_swap(l, l + 1);
    EXPECT_EQ(writtenRegisters(), expected);
}
