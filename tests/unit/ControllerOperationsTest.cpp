// The controller's start-up identification, poll and reconnect, run by its
// real master on the simulated controller over a scripted port: what they
// read, in which order, and what they report and cache.
#include "rules/Controller.h"
#include "rules/Registers.h"
#include "sim/Simulator.h"
#include "tests/support/SimulatorLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One read as it went over the line, taken from the request's bytes. The defaulted comparison lets
// a whole vector be checked in one EXPECT_EQ, so a wrong order fails as much as a wrong address.
struct Request {
    int function;
    int address;
    int count;
    bool operator==(const Request&) const = default;
};

class ControllerOperations : public ::testing::Test {
protected:
    // Can be called repeatedly within a test, since emplace replaces the former objects. The
    // simulator comes first because the line is built on it, and the line before the controller,
    // which takes its parts. The return type must stay void for ASSERT_TRUE to compile.
    void build(const ControllerModel::Identity& identity)
    {
        sim.emplace(
            SimOptions{.type = identity.type, .version = identity.version, .io1 = identity.io1, .io2 = identity.io2});
        line.emplace(*sim);
        controller.emplace(line->parts());
        LinkSettings settings;
        settings.SlaveId = 1;
        controller->setLinkSettings(settings);
        ASSERT_TRUE(controller->OpenComPort());
        // Whatever opening the port put on the line is dropped here, so the log starts with the
        // first read of the operation under test.
        line->port.requests.clear();
    }
    // Bytes 2 to 5 carry address and count, high byte first: 01 04 00 0A 00 18 becomes function 4,
    // address 10, count 24. Byte 0, the slave, is left out of the comparison.
    std::vector<Request> requests() const
    {
        std::vector<Request> seen;
        for (const auto& r : line->port.requests)
            seen.push_back({r[1], r[2] * 256 + r[3], r[4] * 256 + r[5]});
        return seen;
    }

    // Declared in the order they depend on one another, since members are destroyed in reverse:
    // the controller goes before the line, and the line before the simulator.
    std::optional<Simulator> sim;
    std::optional<SimulatorLine> line;
    std::optional<Controller> controller;
};

using Outcome = Controller::Identification::Outcome;

TEST_F(ControllerOperations, IdentifiesTheModulesTheValveSettingTypeAndVersionAndCachesThem)
{
    build({.type = 10, .version = 12, .io1 = ModuleCode::SwitchingB, .io2 = ModuleCode::AnalogInput});
    sim->setHolding(Holding::ULSL, 1);
    const Controller::Identification found = controller->identify();

    EXPECT_EQ(found.outcome, Outcome::Identified);
    EXPECT_EQ(found.type, 10);
    EXPECT_EQ(found.version, 12);
    ASSERT_TRUE(found.modules);
    EXPECT_EQ(found.modules->io1, ModuleCode::SwitchingB);
    EXPECT_EQ(found.modules->io2, ModuleCode::AnalogInput);
    EXPECT_EQ(found.valveSetting, 1);
    EXPECT_EQ(controller->state().DeviceType, 10);
    EXPECT_EQ(controller->state().DeviceVersion, 12);
    EXPECT_EQ(controller->state().ModuleCodeIO1, ModuleCode::SwitchingB);
    EXPECT_EQ(controller->state().ModuleCodeIO2, ModuleCode::AnalogInput);
    // The order is part of the check: the valve setting is read between the module codes and the
    // type word.
    const std::vector<Request> expected{
        {.function = 4, .address = Input::ModuleCodes, .count = 1},
        {.function = 3, .address = Holding::ULSL, .count = 1},
        {.function = 4, .address = Input::TypeVersion, .count = 1},
    };
    EXPECT_EQ(requests(), expected);
}

TEST_F(ControllerOperations, TellsAnUnknownTypeAndAnUnreadTypeWordApart)
{
    struct Case {
        const char* name;
        int type;
        std::set<int> silent;
        Outcome outcome;
        bool modulesRead;
        // Unanswered requests count too. With the type word silent there are still 3, so it is
        // asked for once and not repeated; with the module codes silent there are 2, that failed
        // read and the type word.
        int requests;
    };
    const Case cases[] = {
        {.name = "known", .type = 13, .silent = {}, .outcome = Outcome::Identified, .modulesRead = true, .requests = 3},
        {.name = "unknown",
         .type = 7,
         .silent = {},
         .outcome = Outcome::UnknownType,
         .modulesRead = true,
         .requests = 3},
        {.name = "type word unread",
         .type = 5,
         .silent = {Input::TypeVersion},
         .outcome = Outcome::TypeNotRead,
         .modulesRead = true,
         .requests = 3},
        // Without the module codes the valve setting is not asked for.
        {.name = "modules unread",
         .type = 5,
         .silent = {Input::ModuleCodes},
         .outcome = Outcome::Identified,
         .modulesRead = false,
         .requests = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build({.type = c.type, .version = 12});
        line->silentInputs = c.silent;
        const Controller::Identification found = controller->identify();
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_EQ(found.modules.has_value(), c.modulesRead);
        EXPECT_EQ(found.valveSetting.has_value(), c.modulesRead);
        EXPECT_EQ(int(line->port.requests.size()), c.requests);
        // An unknown type is cached all the same: type 7 ends up in DeviceType although the
        // outcome is UnknownType. Of these cases only the unread type word leaves the cache alone.
        if (c.outcome != Outcome::TypeNotRead)
            EXPECT_EQ(controller->state().DeviceType, c.type);
        else
            EXPECT_EQ(controller->state().DeviceType, 0); // as it was
    }
}

TEST_F(ControllerOperations, APollReadsTheStatusRegistersOfItsVersionThenTheValveSetting)
{
    struct Case {
        int version;
        int count;
    };
    // Both edges of the version range with the longer read: 10 and 18 ask for 24 registers, 9 and
    // 19 for 23.
    for (const Case c : {Case{.version = 9, .count = 23}, Case{.version = 10, .count = 24},
                         Case{.version = 18, .count = 24}, Case{.version = 19, .count = 23}}) {
        SCOPED_TRACE(c.version);
        build({.type = 5, .version = c.version, .io1 = ModuleCode::AnalogOutput, .io2 = ModuleCode::None});
        // Sets the version by which poll() picks its register count, without identify(), whose own
        // reads would otherwise stand in the log.
        controller->setIdentity(5, c.version);
        sim->setInput(Input::ProcessValue, 1234);
        sim->setInput(Input::CtCurrent, 56);
        const Controller::PollReading reading = controller->poll();

        EXPECT_TRUE(reading.read);
        EXPECT_EQ(reading.valveSetting, sim->holding(Holding::ULSL));
        const std::vector<Request> expected{
            {.function = 4, .address = Input::ProcessValue, .count = c.count},
            {.function = 3, .address = Holding::ULSL, .count = 1},
        };
        EXPECT_EQ(requests(), expected);
        EXPECT_EQ(controller->pollValues().ProcessValue, 1234);
        EXPECT_EQ(controller->state().ModuleCodeIO1, ModuleCode::AnalogOutput);
        // The CT current lies in the last register of the longer read; a read of 23 misses it, and
        // the new controller keeps its initial 0.
        EXPECT_EQ(controller->pollValues().CtCurrent, c.count == 24 ? 56 : 0);
    }
}

TEST_F(ControllerOperations, AFailedPollReadChangesNothingAndReadsNothingMore)
{
    build({.type = 5, .version = 12, .io1 = ModuleCode::AnalogOutput});
    controller->setIdentity(5, 12);
    sim->setInput(Input::ProcessValue, 77);
    // A successful poll first fills the caches with 77 and the analog output code, so that kept
    // values can be told from ones that were never set.
    ASSERT_TRUE(controller->poll().read);
    line->port.requests.clear();
    sim->setInput(Input::ProcessValue, 1234);
    sim->setInput(Input::ModuleCodes, std::uint16_t(ModuleCode::None << 8 | ModuleCode::None));
    line->silentInputs = {Input::ProcessValue};
    const Controller::PollReading reading = controller->poll();

    EXPECT_FALSE(reading.read);
    EXPECT_FALSE(reading.valveSetting);
    // One request means neither a second try nor the valve setting's read after the failure.
    EXPECT_EQ(line->port.requests.size(), 1u);
    EXPECT_EQ(controller->pollValues().ProcessValue, 77);
    EXPECT_EQ(controller->state().ModuleCodeIO1, ModuleCode::AnalogOutput);
}

TEST_F(ControllerOperations, AReconnectOpensALostDeviceOnlyOnceItIsBack)
{
    build({});
    const int closes = line->port.closes;
    // Nothing lost: nothing to open.
    EXPECT_TRUE(controller->reconnect());
    EXPECT_EQ(line->port.closes, closes);

    // The device vanished: the next transaction finds it gone.
    line->port.gone = true;
    EXPECT_FALSE(controller->poll().read);
    ASSERT_TRUE(controller->master().LineLost);
    line->port.refusesOpen = true;
    EXPECT_FALSE(controller->reconnect());
    EXPECT_FALSE(line->port.isOpen());

    line->port.refusesOpen = false;
    // The refused attempt must not have settled the loss: this second call still has to open the
    // port, so reconnect() can be repeated until the device is back.
    EXPECT_TRUE(controller->reconnect());
    EXPECT_TRUE(line->port.isOpen());
}

} // namespace
