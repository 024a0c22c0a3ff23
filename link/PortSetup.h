#pragma once
// Opening and configuring the COM port of the link settings.
#include "link/LinkSettings.h"
#include "link/LinkStatus.h"
#include "link/ModbusMaster.h"
#include "platform/SerialPort.h"

struct PortSetupState {
    bool PortOpened = false;
    bool PortOk = false;
    PortState PortDcb{};
    ::PortTimeouts PortTimeouts{};
};

// The open of every showing of the main window; true when the port is open
// and configured. Sets the master's per-baud members whatever happened.
bool OpenComPort(SerialPort& port, const LinkSettings& settings, PortSetupState& state, ModbusMaster& master,
                 LinkStatus& status);
