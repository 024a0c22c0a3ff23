#pragma once
// The connected controller as the program sees it, below the windows: the
// port, the master and the link settings, the shared caches, the register
// reads and writes, the range check's write decision and the poll's values;
// the start-up's identification, the poll and the reconnect, whose results
// the main window shows. One is built at program start and handed to the
// windows.
#include "link/LinkSettings.h"
#include "link/LinkStatus.h"
#include "link/ModbusMaster.h"
#include "link/PortSetup.h"
#include "rules/ControllerState.h"
#include "rules/PollValues.h"
#include "rules/Registers.h"
#include "rules/StatusRegisters.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class Clock;
class SendThreadRunner;

// What a controller's link runs on: the serial port, the clock and what runs
// the sends. The program's controller has the real ones (Controller()); a
// test hands in a scripted port, a fake clock and sends run inline.
struct ControllerParts {
    SerialPort& port;
    Clock& clock;
    SendThreadRunner& threads;
};

class Controller final : public RegisterIo {
    // The master reports through this, so it is made first.
    // Forwards to the window set by setStatus.
    struct StatusRelay final : LinkStatus {
        LinkStatus* target = nullptr;
        void showLineText(LineText text) override
        {
            if (target)
                target->showLineText(text);
        }
        void showPortText(const std::string& text) override
        {
            if (target)
                target->showPortText(text);
        }
        void setCaption(const std::string& text) override
        {
            if (target)
                target->setCaption(text);
        }
        void appendCaption(const std::string& text) override
        {
            if (target)
                target->appendCaption(text);
        }
        void setBusyCursor(bool busy) override
        {
            if (target)
                target->setBusyCursor(busy);
        }
        void showProgress(ProgressKind kind, int done, int total) override
        {
            if (target)
                target->showProgress(kind, done, total);
        }
        void clearProgress() override
        {
            if (target)
                target->clearProgress();
        }
        void idle() override
        {
            if (target)
                target->idle();
        }
        void showLineLost() override
        {
            if (target)
                target->showLineLost();
        }
    };
    StatusRelay Status;
    // The port of Controller(), which owns it; empty when handed in.
    std::unique_ptr<SerialPort> ownPort_;

public:
    // On the real serial port, the monotonic clock and the sender thread.
    Controller();
    explicit Controller(const ControllerParts& parts);
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Where the link reports (the main window's status bars); nullptr: nowhere.
    void setStatus(LinkStatus* status) { Status.target = status; }
    // Whether a write may be sent at this moment (the login's write access);
    // asked by every register write and, before its range check, by
    // WriteParameter. None set: every write is sent.
    void setWriteGate(std::function<bool()> allowed) { WriteGate = std::move(allowed); }
    bool writeAllowed() const { return !WriteGate || WriteGate(); }

    // What the controller holds, to read: the shared caches, the link
    // settings and the poll's values. They change only through the
    // operations below.
    const ControllerState& state() const { return State; }
    const LinkSettings& linkSettings() const { return Link; }
    const PollValues& pollValues() const { return Poll; }
    // The master's outcomes (line lost, last error, confirmed writes).
    const ModbusMaster& master() const { return Master; }
    bool portOpen() const { return Port.isOpen(); }
    // The master's time-outs and pauses (the tests run a faster line).
    void setLinkTiming(const LinkTiming& timing) { Master.Timing = timing; }
    // A user's operation: its failures and confirmed writes are gathered
    // from beginOperation to the endOperation that ends the outermost one
    // (true then), under the labels pushed meanwhile.
    void beginOperation() { Master.beginOperation(); }
    bool endOperation() { return Master.endOperation(); }
    OperationLog& operationLog() { return Master.Operation; }
    // The progress of a page's or the whole controller's transfer.
    OperationProgress& progress() { return Master.Progress; }

    // Link
    std::int32_t ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                               std::uint16_t countHigh, std::uint16_t countLow) override;
    void WriteRegister(std::int32_t address, std::int32_t value) override;
    const std::array<std::uint16_t, 500>& RegisterValues() const override { return Master.RegisterValues(); }
    // The port of the link settings opened and set up.
    bool OpenComPort();
    // Input registers 8 and 13 into PvDecimals and ModuleDecimals; a failed
    // read leaves the cache as it was.
    void readPvDecimals();
    void readModuleDecimals();
    // The device of the link settings' port ("/dev/ttyS0"), empty for none.
    std::string device() const;

    // ---- Start-up, poll and reconnect; the main window shows their results ----
    // The link settings file read into the link settings. A missing file (or
    // one that is no regular file) sets the defaults; a file with a text that
    // is no integer leaves the settings read up to it.
    struct LinkFileLoad {
        enum class Kind { Loaded, Missing, Invalid };
        Kind kind = Kind::Loaded;
        std::string invalidText; // Invalid: the text that is no integer
    };
    LinkFileLoad loadLinkSettings();
    // OpenComPort, with why it failed: the reason in the current language
    // (empty when none is known) and the device that refused (empty when none
    // was tried).
    struct PortOpening {
        bool opened = false;
        std::string failure;
        std::string failedDevice;
    };
    PortOpening openPort();
    // The start-up's reads: the fitted modules and, once they were read, the
    // valve setting; then the type code and software version. What was read
    // goes into the caches (module codes, DeviceType, DeviceVersion).
    struct Identification {
        enum class Outcome {
            TypeNotRead, // the type word was not read: no variant can be chosen
            UnknownType, // a type code the program does not know
            Identified,  // a known type: the window chooses its variant by type and version
        };
        Outcome outcome = Outcome::TypeNotRead;
        std::optional<ModuleCodes> modules;
        std::optional<int> valveSetting; // holding ULSL, which hides the IO items
        int type = 0, version = 0;       // when the type word was read
    };
    Identification identify();
    // One poll: the status registers read and copied into the poll values and
    // the caches, then the valve setting. A failed status read changes nothing
    // and reads nothing more.
    struct PollReading {
        bool read = false;
        std::optional<int> valveSetting;
    };
    PollReading poll();
    // Holding ULSL read afresh; empty when the read failed.
    std::optional<int> readValveSetting();
    // Before a try of the start-up after the device was lost: the device
    // opened again. False while it is not back; true without a lost device.
    bool reconnect();

    // ---- The caches that the window, the pages and the list write ----
    // The user-interface language (0 Turkish, 1 English, 2 German).
    void setLanguage(int language) { State.Language = std::int16_t(language); }
    // The decimals caches (input registers 8 and 13), as the list read them.
    void setDecimals(int pvDecimals, int moduleDecimals)
    {
        State.PvDecimals = std::int16_t(pvDecimals);
        State.ModuleDecimals = std::int16_t(moduleDecimals);
    }
    // A mirror of the output configuration, as a page read it.
    void setOutputConfig(ControllerState::OutputSlot slot, std::int32_t value)
    {
        State.OutputConfig[std::size_t(slot)] = value;
    }
    // The current-transformer rule no longer applies to that alarm's next check.
    void clearCtAlarmFlag(ControllerState::CtAlarm alarm) { State.CtAlarmFlags[std::size_t(alarm)] = 0; }
    // The output-control flags brought up to date from the module codes and
    // the output configuration (deriveOutputControlFlags), for the front
    // panel's output power and manual display.
    void updateOutputControlFlags() { deriveOutputControlFlags(State); }
    // The link settings as given (the communication dialog puts back those
    // it reset; loadLinkSettings reads the file); they apply from the next
    // OpenComPort.
    void setLinkSettings(const LinkSettings& settings) { Link = settings; }
    // What a start-up found, set without one: the type and version, the
    // fitted modules.
    void setIdentity(int type, int version)
    {
        State.DeviceType = std::int16_t(type);
        State.DeviceVersion = std::int16_t(version);
    }
    void setModuleCodes(const ModuleCodes& codes)
    {
        State.ModuleCodeIO1 = codes.io1;
        State.ModuleCodeIO2 = codes.io2;
    }

    // Range check and write of the text typed for a holding register. A
    // refused value gives the register's "Warning" message in the current
    // language, for the window to show; nothing when written or when no box
    // is due. The edit's own shown state picks some of the messages, the
    // alarm 3 sensor choice (its item index) that of the alarm 3 hysteresis.
    std::optional<std::string> WriteParameter(std::int32_t reg, std::string_view text, bool editShown,
                                              int alarm3Sensor = 0);
    // A limit of a pair (pairedLimit) whose other limit the same write sends
    // too: as WriteParameter, but a value that the other limit's present
    // value alone refuses is neither written nor reported, and waits for it.
    struct LimitWrite {
        bool waitsForPartner = false;
        std::optional<std::string> message;
    };
    LimitWrite WriteLimitOfPair(std::int32_t reg, std::string_view text, bool editShown);
    // The value to write for the text, or OutOfRangeValue. Sets LowerLimit
    // and UpperLimit.
    std::int32_t ValidateParameter(std::int16_t reg, std::string_view text);
    // Scale limits of the input that the register belongs to, as decimal
    // text (empty when its sensor type lies outside SensorRanges).
    std::string GetScaleMin(int reg);
    std::string GetScaleMax(int reg);
    // A register value with 0 to 3 decimals.
    static std::string FormatValue(int decimals, float value);

private:
    friend class WriteRehearsal;

    ControllerState State;
    LinkSettings Link;
    PollValues Poll;
    SerialPort& Port;
    PortSetupState PortSetup;
    ModbusMaster Master;
    std::function<bool()> WriteGate;
    // While set, nothing goes on the line: a write adds its register here (a
    // typed value without its range check) and a read fails. WriteRehearsal
    // sets it.
    std::set<int>* Rehearsal = nullptr;
};

// The registers that the writes made while it lives would send, found without
// a request (see Controller::Rehearsal).
class WriteRehearsal {
public:
    explicit WriteRehearsal(Controller& controller) : controller_(controller), outer_(controller.Rehearsal)
    {
        controller_.Rehearsal = &sent;
    }
    ~WriteRehearsal() { controller_.Rehearsal = outer_; }
    WriteRehearsal(const WriteRehearsal&) = delete;
    WriteRehearsal& operator=(const WriteRehearsal&) = delete;

    std::set<int> sent;

private:
    Controller& controller_;
    std::set<int>* outer_;
};
