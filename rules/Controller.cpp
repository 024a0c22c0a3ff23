#include "rules/Controller.h"

#include "link/LinkTables.h"
#include "platform/Clock.h"
#include "platform/PortNames.h"
#include "platform/SenderThread.h"
#include "rules/Format.h"
#include "rules/ParameterRules.h"
#include "rules/Registers.h"

Controller::Controller() : Master(Port, MonotonicClock::instance(), PosixSendThreadRunner::instance(), Status)
{
    SlaveId = 0;
}

Controller::~Controller() = default;

std::int32_t Controller::ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                                       std::uint16_t countHigh, std::uint16_t countLow)
{
    if (Rehearsal)
        return NoValue;
    return Master.ReadRegisters(function, addressHigh, addressLow, countHigh, countLow);
}

void Controller::WriteRegister(std::int32_t address, std::int32_t value)
{
    if (Rehearsal) {
        Rehearsal->insert(address);
        return;
    }
    if (!writeAllowed())
        return; // nothing sent, whatever started the write
    Master.WriteRegister(address, value);
}

bool Controller::OpenComPort()
{
    Master.setSlaveId(SlaveId);
    const bool open = ::OpenComPort(Port, *this, PortSetup, Master, Status);
    if (open)
        Master.clearLineLost();
    return open;
}

void Controller::readPvDecimals()
{
    if (readInput(Input::PvDecimals) == 1)
        PvDecimals = value(0);
}

void Controller::readModuleDecimals()
{
    if (readInput(Input::ModuleDecimals) == 1)
        ModuleDecimals = value(0);
}

bool Controller::reopenLostDevice()
{
    const std::string path = device();
    return !path.empty() && Port.open(path);
}

std::string Controller::device() const
{
    return deviceForPort(portName(ComPortIndex));
}

std::optional<std::string> Controller::WriteParameter(std::int32_t reg, std::string_view text, bool editShown,
                                                      int alarm3Sensor)
{
    if (Rehearsal) {
        // An empty text is refused, never sent.
        if (!text.empty())
            Rehearsal->insert(reg);
        return std::nullopt;
    }
    if (!writeAllowed())
        return std::nullopt; // no range check and no box for a write that is not sent
    ParameterRules rules(*this, *this);
    const std::optional<int> entry = rules.write(reg, text, editShown, alarm3Sensor);
    if (!entry)
        return std::nullopt;
    const char* message = rules.rangeMessage(*entry);
    if (!message)
        return std::nullopt;
    return std::string(message);
}

Controller::LimitWrite Controller::WriteLimitOfPair(std::int32_t reg, std::string_view text, bool editShown)
{
    // A rehearsal, or a write without access, reads nothing to wait on.
    if (Rehearsal || !writeAllowed())
        return {.message = WriteParameter(reg, text, editShown)};
    ParameterRules rules(*this, *this);
    const ParameterRules::PairWrite write = rules.writeLimitOfPair(reg, text, editShown);
    if (write.waitsForPartner)
        return {.waitsForPartner = true};
    const char* message = write.entry ? rules.rangeMessage(*write.entry) : nullptr;
    return {.message = message ? std::optional<std::string>(message) : std::nullopt};
}

std::int32_t Controller::ValidateParameter(std::int16_t reg, std::string_view text)
{
    return ParameterRules(*this, *this).validate(reg, text);
}

std::string Controller::GetScaleMin(int reg)
{
    return ParameterRules(*this, *this).scaleMin(reg).value_or(std::string());
}

std::string Controller::GetScaleMax(int reg)
{
    return ParameterRules(*this, *this).scaleMax(reg).value_or(std::string());
}

std::string Controller::FormatValue(int decimals, float value)
{
    return formatValue(decimals, value);
}
