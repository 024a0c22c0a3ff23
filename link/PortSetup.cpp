#include "link/PortSetup.h"

#include "link/LinkTables.h"
#include "platform/PortNames.h"

bool OpenComPort(SerialPort& port, const LinkSettings& settings, PortSetupState& st, ModbusMaster& master,
                 LinkStatus& status)
{
    if (st.PortOpened)
        port.close();
    st.PortOpened = true;
    st.PortOk = true;

    auto fail = [&](const char* text) {
        st.PortOk = false;
        if (text)
            status.showPortText(text);
    };

    // A hand-made file can name a baud, stop-bit or parity index that has no
    // entry: such settings open nothing.
    const bool indicesValid = validBaudIndex(settings.BaudIndex) && validParityIndex(settings.ParityIndex) &&
                              validStopBitsIndex(settings.StopBitsIndex);
    const std::string device = deviceForPort(portName(settings.ComPortIndex));
    const bool opened = indicesValid && !device.empty() && port.open(device);
    if (!opened)
        fail(nullptr);

    if (st.PortOk && !port.setupQueues(512, 512))
        fail("SetupComm Error");
    if (st.PortOk && !port.getState(st.PortDcb))
        fail("GetCommState Error");
    if (st.PortOk) {
        status.showPortText("");
        st.PortDcb.baudRate = BaudRates[std::size_t(settings.BaudIndex)];
        st.PortDcb.byteSize = 8;
        st.PortDcb.parity = ParityCodes[std::size_t(settings.ParityIndex)];
        st.PortDcb.stopBits = StopBitCodes[std::size_t(settings.StopBitsIndex)];
        if (!port.setState(st.PortDcb))
            fail("SetCommState Error");
    }
    if (st.PortOk) {
        const bool ok = port.getTimeouts(st.PortTimeouts);
        status.showPortText("");
        if (!ok)
            fail("GetCommTimeouts Error");
    }
    if (st.PortOk) {
        status.showPortText("");
        st.PortTimeouts = {0, 1, 100, 1, 100};
        if (!port.setTimeouts(st.PortTimeouts))
            fail("SetCommTimeouts Error");
    }

    // A device that would not take the settings is not held: nothing uses
    // it, and another program may.
    if (opened && !st.PortOk)
        port.close();
    master.setTiming(settings.BaudIndex);
    return st.PortOk;
}
