/*
 * Carries out the operations on the connected controller by joining the link layer, the shared
 * caches and the range check. Register reads and writes go through Master, and its register values
 * are overwritten by the next read, so a result is used before another read starts. A write passes
 * the rehearsal first, then the write gate, then the line. The expected order is link settings,
 * port, identification, then polling, because a poll's length depends on the version that
 * identification stored.
 */
#include "rules/Controller.h"

#include "link/LinkTables.h"
#include "platform/Clock.h"
#include "platform/PortNames.h"
#include "platform/PosixSerialPort.h"
#include "platform/SenderThread.h"
#include "platform/SettingsFiles.h"
#include "rules/Format.h"
#include "rules/ParameterRules.h"
#include "rules/Registers.h"
#include "rules/StatusRegisters.h"

Controller::Controller()
    : ownPort_(std::make_unique<PosixSerialPort>()),
      Port(*ownPort_),
      Master(Port, MonotonicClock::instance(), PosixSendThreadRunner::instance(), Status)
{
    Link.SlaveId = 0;
}

Controller::Controller(const ControllerParts& parts)
    : Port(parts.port),
      Master(parts.port, parts.clock, parts.threads, Status)
{
    Link.SlaveId = 0;
}

Controller::~Controller() = default;

std::int32_t Controller::ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                                       std::uint16_t countHigh, std::uint16_t countLow)
{
    // NoValue looks like a failed read to the callers, so a rehearsal leaves the caches untouched.
    if (Rehearsal)
        return NoValue;
    return Master.ReadRegisters(function, addressHigh, addressLow, countHigh, countLow);
}

void Controller::WriteRegister(std::int32_t address, std::int32_t value)
{
    if (Rehearsal) {
        // Recorded ahead of the write gate, so a rehearsal lists the register even when writing is
        // not allowed. A register written twice appears once in the set.
        Rehearsal->insert(address);
        return;
    }
    if (!writeAllowed())
        return; // nothing sent, whatever started the write
    Master.WriteRegister(address, value);
}

bool Controller::OpenComPort()
{
    // Master takes the slave number here, so a changed link setting has no effect on requests
    // until the port is opened again.
    Master.setSlaveId(Link.SlaveId);
    const bool open = ::OpenComPort(Port, Link, PortSetup, Master, Status);
    // A failed opening keeps the lost-line mark, so reconnect still tries the device next time.
    if (open)
        Master.clearLineLost();
    return open;
}

void Controller::readPvDecimals()
{
    if (readInput(Input::PvDecimals) == 1)
        State.PvDecimals = value(0);
}

void Controller::readModuleDecimals()
{
    if (readInput(Input::ModuleDecimals) == 1)
        State.ModuleDecimals = value(0);
}

std::string Controller::device() const
{
    return deviceForPort(portName(Link.ComPortIndex));
}

Controller::LinkFileLoad Controller::loadLinkSettings()
{
    const auto file =
        readSettingsFile(LinkSettingsFile, {.access = SettingsFileRead::ReadWrite, .maxBytes = LinkSettingsMaxChars});
    if (!file) {
        Link.setDefaults();
        return {.kind = LinkFileLoad::Kind::Missing};
    }
    if (const auto bad = parseLinkSettings(file->bytes, Link))
        return {.kind = LinkFileLoad::Kind::Invalid, .invalidText = *bad};
    return {};
}

Controller::PortOpening Controller::openPort()
{
    if (OpenComPort())
        return {.opened = true};
    return {.failure = portOpenFailure(PortSetup, State.Language), .failedDevice = PortSetup.OpenFailedDevice};
}

Controller::Identification Controller::identify()
{
    Identification found;
    // The codes are decoded before readValveSetting, whose own read replaces word(0).
    if (readInput(Input::ModuleCodes) == 1) {
        const ModuleCodes codes = decodeModuleCodes(word(0));
        setModuleCodes(codes);
        found.modules = codes;
        found.valveSetting = readValveSetting();
    }
    // A failure here still returns the modules and valve setting found above, with the outcome
    // left at TypeNotRead.
    if (readInput(Input::TypeVersion) != 1)
        return found;
    // The word 0x0A0F gives type 10 and version 15. Both are cached even when the type turns out
    // to be unknown.
    setIdentity(word(0) >> 8, word(0) & 0xFF);
    found.type = State.DeviceType;
    found.version = State.DeviceVersion;
    found.outcome =
        knownDeviceType(State.DeviceType) ? Identification::Outcome::Identified : Identification::Outcome::UnknownType;
    return found;
}

Controller::PollReading Controller::poll()
{
    const int count = statusRegisterCount(State.DeviceVersion);
    if (readInput(Input::ProcessValue, count) == NoValue)
        return {};
    // Must precede readValveSetting, which reads into the same register values. A failed valve
    // read leaves its setting empty while the poll still counts as read.
    copyStatusRegisters(RegisterValues(), count, Poll, State);
    return {.read = true, .valveSetting = readValveSetting()};
}

std::optional<int> Controller::readValveSetting()
{
    if (readHolding(Holding::ULSL) != 1)
        return std::nullopt;
    return value(0);
}

bool Controller::reconnect()
{
    // Only the device is reopened below. The line settings and the lost-line mark are left to
    // OpenComPort, which has to follow.
    if (!Master.LineLost)
        return true;
    const std::string path = device();
    return !path.empty() && Port.open(path);
}

namespace {

// The text of a refused write's message entry; none without an entry or text.
std::optional<std::string> refusalText(const ParameterRules& rules, std::optional<int> entry)
{
    const char* message = entry ? rules.rangeMessage(*entry) : nullptr;
    return message ? std::optional<std::string>(message) : std::nullopt;
}

} // namespace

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
    // The rules get this object as their register access, so their reads and writes pass through
    // ReadRegisters and WriteRegister above.
    ParameterRules rules(*this, State);
    return refusalText(rules, rules.write(reg, text, editShown, alarm3Sensor));
}

Controller::LimitWrite Controller::WriteLimitOfPair(std::int32_t reg, std::string_view text, bool editShown)
{
    // A rehearsal, or a write without access, reads nothing to wait on.
    if (Rehearsal || !writeAllowed())
        return {.message = WriteParameter(reg, text, editShown)};
    ParameterRules rules(*this, State);
    const ParameterRules::PairWrite write = rules.writeLimitOfPair(reg, text, editShown);
    // Returned without a message, so the caller can send the other limit and then try this one
    // again.
    if (write.waitsForPartner)
        return {.waitsForPartner = true};
    return {.message = refusalText(rules, write.entry)};
}

std::int32_t Controller::ValidateParameter(std::int16_t reg, std::string_view text)
{
    return ParameterRules(*this, State).validate(reg, text);
}

std::string Controller::GetScaleMin(int reg)
{
    return ParameterRules(*this, State).scaleMin(reg).value_or(std::string());
}

std::string Controller::GetScaleMax(int reg)
{
    return ParameterRules(*this, State).scaleMax(reg).value_or(std::string());
}

std::string Controller::FormatValue(int decimals, float value)
{
    return formatValue(decimals, value);
}
