// The scale of an alarm's set value and hysteresis that the pages and the
// parameter list show: the same decision as the range check's, case by case.
#include "RulesFixture.h"

#include "rules/AlarmRule.h"

#include <string>

namespace {

// The possible outcomes of a case. The rule functions' answers and the flags left by the range
// check are both mapped to this type, so that they can be compared.
enum class Scale { Pv, Module, Ct };

constexpr int Sw = ModuleCode::SwitchingA;
constexpr int Ai = ModuleCode::AnalogInput;
constexpr int Ct = ModuleCode::CurrentTransformer;
constexpr int No = ModuleCode::None;

// One set of modules, version and alarm settings, with the scale that both sides must arrive at.
struct AlarmCase {
    int alarm; // 1..3
    int io1;
    int io2;
    int version;
    int out;
    int lou;
    int alt;
    int als;
    Scale scale;
};

// Alarm 1 looks at slot IO2, alarm 2 at IO1, alarm 3 at either; the CT rule
// needs versions 9..18 and alarm type 6; the module rule goes first.
// clang-format off
const AlarmCase Cases[] = {
    {1, Sw, Ct, 12, 2, 0, 6, 0, Scale::Ct},
    {1, Sw, Ct, 9, 0, 0, 6, 0, Scale::Ct},
    {1, Sw, Ct, 18, 2, 0, 6, 0, Scale::Ct},
    {1, Sw, Ct, 12, 2, 0, 4, 0, Scale::Pv},
    {1, Sw, Ct, 8, 2, 0, 6, 0, Scale::Pv},
    {1, Sw, Ct, 19, 2, 0, 6, 0, Scale::Pv},
    {1, Ct, Sw, 12, 2, 0, 6, 0, Scale::Pv},
    {2, Ct, Sw, 12, 2, 0, 6, 0, Scale::Ct},
    {2, Sw, Ct, 12, 2, 0, 6, 0, Scale::Pv},
    {3, Ct, No, 12, 2, 0, 6, 0, Scale::Ct},
    {3, No, Ct, 12, 2, 0, 6, 0, Scale::Ct},
    {3, No, Ct, 8, 2, 0, 6, 0, Scale::Pv},
    {3, No, No, 12, 2, 0, 6, 0, Scale::Pv},
    {1, Sw, Ai, 12, 2, 0, 0, 1, Scale::Module},
    {1, Sw, Ai, 12, 2, 0, 6, 0, Scale::Pv},
    {2, Ai, Sw, 12, 2, 0, 1, 1, Scale::Module},
    {3, Ai, Ct, 12, 2, 0, 6, 1, Scale::Module},
    {3, Ct, Ai, 12, 2, 0, 6, 1, Scale::Module},
    {3, Ai, Ct, 12, 2, 0, 6, 0, Scale::Ct},
    {3, Ai, Ct, 12, 0, 0, 6, 1, Scale::Ct},
    {3, Ct, Ai, 12, 2, 1, 6, 1, Scale::Ct},
};
// clang-format on

Scale ruleScale(const AlarmCase& c)
{
    const ModuleCodes codes{c.io1, c.io2};
    const int alarm = c.alarm - 1;
    // The order decides where both rules could apply: alarm 3 with Ai and Ct, out 2, lou 0, alt 6
    // and als 1 gives Module. With out 0 the module rule does not hold, and the same modules fall
    // through to Ct.
    if (AlarmRule::measuresModule(alarm, codes, c.out, c.lou, c.als))
        return Scale::Module;
    // Both ends of the version range belong to it: the cases expect Ct for 9 and 18, and Pv for 8
    // and 19.
    return AlarmRule::ctAlarm(alarm, codes, ControllerState::versionIn(c.version, 9, 18), c.alt) ? Scale::Ct
                                                                                                 : Scale::Pv;
}

class AlarmScaleAgreement : public RulesFixture {
protected:
    // The rule the range check applied to the register, by the flags it left.
    Scale checkedScale(int reg, int alarm)
    {
        // Emptied first, so that a flag from an earlier check cannot be taken for this one's.
        state.CtAlarmFlags = {};
        state.ModuleSensorAlarmFlags = {};
        rules.check(reg, "1");
        constexpr ControllerState::CtAlarm flags[3] = {ControllerState::CtAlarm1, ControllerState::CtAlarm2,
                                                       ControllerState::CtAlarm3};
        // The CT flag must be this alarm's own, flags[2] for alarm 3, while either of the two
        // module flags counts as Module.
        if (state.CtAlarmFlags[flags[alarm - 1]])
            return Scale::Ct;
        if (state.ModuleSensorAlarmFlags[0] || state.ModuleSensorAlarmFlags[1])
            return Scale::Module;
        return Scale::Pv;
    }
};

} // namespace

TEST_F(AlarmScaleAgreement, SetValueAndHysteresisAsTheRangeCheckTakesThem)
{
    // Register numbers by alarm, indexed with alarm - 1: alarm 2 has its settings in 102, 107, 108
    // and 162, its set value in 2 and its hysteresis in 109.
    static constexpr int Out[] = {91, 102, 113}, Lou[] = {96, 107, 118}, Alt[] = {97, 108, 119},
                         Als[] = {161, 162, 163}, SetValue[] = {1, 2, 3}, Hysteresis[] = {98, 109, 120};
    for (const AlarmCase& c : Cases) {
        const int k = c.alarm - 1;
        SCOPED_TRACE(testing::Message() << "alarm " << c.alarm << " modules " << c.io1 << "/" << c.io2 << " version "
                                        << c.version << " out " << c.out << " lou " << c.lou << " alt " << c.alt
                                        << " als " << c.als);
        // The fixture lives through the whole loop, so each round writes everything its case
        // depends on; otherwise settings of the case before would carry over.
        fitModules(c.io1, c.io2);
        setVersion(c.version);
        io.setHolding(Out[k], c.out);
        io.setHolding(Lou[k], c.lou);
        io.setHolding(Alt[k], c.alt);
        io.setHolding(Als[k], c.als);
        io.setHolding(153, 0); // the modules' input limits, for the hysteresis span
        io.setHolding(154, 1000);
        io.setHolding(138, 0);
        io.setHolding(139, 1000);

        // Checking each side against the table, and not just against the other, also catches both
        // being wrong in the same way.
        EXPECT_EQ(ruleScale(c), c.scale);
        EXPECT_EQ(checkedScale(SetValue[k], c.alarm), c.scale);
        EXPECT_EQ(checkedScale(Hysteresis[k], c.alarm), c.scale);
    }
}

TEST(AlarmRule, CtPossibleOnlyWhereTheAlarmLooks)
{
    // Alarms count from 0 here, so index 0 looks at the second slot, 1 at the first and 2 at both.
    // With the last argument false even two transformers do not help, and ctAlarm() also wants
    // type 6, so 5 fails.
    EXPECT_TRUE(AlarmRule::ctPossible(0, {Sw, Ct}, true));
    EXPECT_FALSE(AlarmRule::ctPossible(0, {Ct, Sw}, true));
    EXPECT_TRUE(AlarmRule::ctPossible(1, {Ct, Sw}, true));
    EXPECT_TRUE(AlarmRule::ctPossible(2, {Ct, No}, true));
    EXPECT_TRUE(AlarmRule::ctPossible(2, {No, Ct}, true));
    EXPECT_FALSE(AlarmRule::ctPossible(2, {Ct, Ct}, false));
    EXPECT_FALSE(AlarmRule::ctAlarm(2, {Ct, Ct}, true, 5));
    EXPECT_TRUE(AlarmRule::ctAlarm(2, {Ct, Ct}, true, 6));
}
