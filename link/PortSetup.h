#pragma once
// Opening and configuring the COM port of the link settings.
#include "link/LinkSettings.h"
#include "link/LinkStatus.h"
#include "link/ModbusMaster.h"
#include "platform/DeviceAccess.h"
#include "platform/Language.h"
#include "platform/SerialPort.h"

#include <optional>
#include <string>

struct PortSetupState {
    bool PortOpened = false;
    bool PortOk = false;
    PortState PortDcb{};
    ::PortTimeouts PortTimeouts{};
    // The device whose open failed at the last set-up, and the open's errno;
    // empty when the set-up got past the open or tried no device.
    std::string OpenFailedDevice;
    int OpenError = 0;
    // Who may open that device, when the open was refused to the user.
    std::optional<DeviceAccess> OpenFailedAccess;
};

// The open of every showing of the main window; true when the port is open
// and configured. Sets the master's per-baud members whatever happened.
bool OpenComPort(SerialPort& port, const LinkSettings& settings, PortSetupState& state, ModbusMaster& master,
                 LinkStatus& status);

// Why a device did not open, from the errno of its open.
// clang-format off
enum class PortOpenReason {
    NoDevice,         // nothing there, or no hardware behind the node
    PermissionDenied, // the user may not open it
    InUse,            // held by another program
    NotASerialPort,   // no terminal device
    Other,
    Count
};
// clang-format on
PortOpenReason portOpenReason(int error);

// The reasons in the status bar [language][reason].
extern const char* const PortOpenReasonTexts[LanguageCount][int(PortOpenReason::Count)];

// Who may open a device that refused the user: the members of its group
// (the user is not one), only root, only its owner, or no telling.
enum class PermissionHint { Group, OnlyRoot, OnlyOwner, Unknown };
PermissionHint permissionHint(const DeviceAccess& access);
// "permission denied (dialout group)", "permission denied (only root)" ... in
// the language; the bare reason when the device's access is not known.
std::string permissionDeniedText(const std::optional<DeviceAccess>& access, int language);

// What follows the port error text when the device of the last set-up did
// not open: the device and the reason in the language, "/dev/ttyS1: no such
// device". Empty when no device was tried or the open succeeded.
std::string portOpenFailure(const PortSetupState& state, int language);
