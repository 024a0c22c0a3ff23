/*
 * Opens the serial port that the link settings name, configures it step by step and turns an open
 * that failed into a message. OpenComPort leaves its result in PortSetupState: on a failed open
 * the device name, the errno and, for a permission refusal, the device's access data.
 * portOpenFailure later words those fields, so it speaks of the last OpenComPort call. It sorts
 * the errno with portOpenReason and leaves a permission refusal to permissionDeniedText, which
 * asks permissionHint who may open the device.
 */
#include "link/PortSetup.h"

#include "link/LinkTables.h"
#include "platform/Language.h"
#include "platform/PortNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

bool OpenComPort(SerialPort& port, const LinkSettings& settings, PortSetupState& st, ModbusMaster& master,
                 LinkStatus& status)
{
    if (st.PortOpened)
        port.close();
    // Set before the open and kept on failure, so it tells that a set-up was tried, while PortOk
    // tells how it ended. The next call closes the port first on the strength of it.
    st.PortOpened = true;
    st.PortOk = true;

    // Clearing PortOk makes the remaining steps skip themselves, so the first failure's text stays
    // shown. A null text leaves the status text untouched.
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
    // Emptied on each call, so that a failure of an earlier set-up is not reported after this one.
    // With no device to try they stay empty, and portOpenFailure then returns nothing.
    st.OpenFailedDevice.clear();
    st.OpenError = 0;
    st.OpenFailedAccess.reset();
    bool opened = false;
    if (!indicesValid || device.empty()) {
        fail(nullptr);
    } else if (!port.open(device)) {
        fail(nullptr);
        st.OpenFailedDevice = device;
        st.OpenError = port.openError();
        if (portOpenReason(st.OpenError) == PortOpenReason::PermissionDenied)
            st.OpenFailedAccess = deviceAccess(device);
    } else {
        opened = true;
    }

    if (st.PortOk && !port.setupQueues(512, 512))
        fail("SetupComm Error");
    if (st.PortOk && !port.getState(st.PortDcb))
        fail("GetCommState Error");
    // The state just read is changed in four fields and written back; its other fields keep what
    // the port reported. PortOk also vouches for the three table indices here, as invalid ones
    // have already cleared it.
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
        // Replaces the values read above as a whole; a failed read still ends the set-up before
        // this point.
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

// clang-format off
constexpr const char* const PortOpenReasonTexts[LanguageCount][int(PortOpenReason::Count)] = {
    {"böyle bir cihaz yok", "erişim izni yok", "başka bir program kullanıyor", "seri port değil",
     "açılamadı"},
    {"no such device", "permission denied", "in use by another program", "not a serial port",
     "cannot be opened"},
    {"kein solches Gerät", "keine Berechtigung", "von einem anderen Programm belegt",
     "keine serielle Schnittstelle", "kann nicht geöffnet werden"},
};
// A row left out of the initializer would hold null pointers, from which no std::string may be
// built.
static_assert(hasEveryLanguage(PortOpenReasonTexts), "PortOpenReasonTexts: a language without its texts");
// clang-format on

namespace {

// [language][hint] up to Unknown, which has the bare reason; %1 stands for
// the group's name.
// clang-format off
constexpr const char* const PermissionTexts[LanguageCount][int(PermissionHint::Unknown)] = {
    {"erişim izni yok (%1 grubu)", "erişim izni yok (yalnızca root)", "erişim izni yok (yalnızca sahibi)"},
    {"permission denied (%1 group)", "permission denied (only root)", "permission denied (only its owner)"},
    {"keine Berechtigung (Gruppe %1)", "keine Berechtigung (nur root)", "keine Berechtigung (nur der Eigentümer)"},
};
static_assert(hasEveryLanguage(PermissionTexts), "PermissionTexts: a language without its texts");
// clang-format on

} // namespace

PermissionHint permissionHint(const DeviceAccess& a)
{
    // Reading and writing must both be allowed: mode 0640 leaves 0040 for the group, which is not
    // 0060, so groupRw is false.
    const bool ownerRw = (a.mode & 0600) == 0600;
    const bool groupRw = (a.mode & 0060) == 0060;
    const bool othersRw = (a.mode & 0006) == 0006;
    const bool inGroup = std::find(a.userGroups.begin(), a.userGroups.end(), a.ownerGid) != a.userGroups.end();
    // Root's own group is no group to join.
    if (groupRw && !inGroup && a.ownerGid != 0)
        return PermissionHint::Group;
    // The mode lets the user in: something else refused.
    if (othersRw || (groupRw && inGroup) || (ownerRw && a.ownerUid == a.userUid))
        return PermissionHint::Unknown;
    // Nobody but the owner is left to name. Mode 0600 owned by uid 0 gives OnlyRoot, and so does
    // 0660 with uid 0 and gid 0 for a user outside that group.
    return a.ownerUid == 0 ? PermissionHint::OnlyRoot : PermissionHint::OnlyOwner;
}

std::string permissionDeniedText(const std::optional<DeviceAccess>& access, int language)
{
    const PermissionHint hint = access ? permissionHint(*access) : PermissionHint::Unknown;
    // Must come before the lookup below: PermissionTexts has no column for Unknown. It also covers
    // absent access data, so access holds a value wherever it is dereferenced further down.
    if (hint == PermissionHint::Unknown)
        return tableText(PortOpenReasonTexts, language, int(PortOpenReason::PermissionDenied));
    std::string text = tableText(PermissionTexts, language, int(hint));
    // Just the group texts carry the mark; the root and owner texts pass unchanged.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, access->groupName);
    return text;
}

PortOpenReason portOpenReason(int error)
{
    switch (error) {
    // A serial port node without its hardware fails with EIO.
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO: return PortOpenReason::NoDevice;
    case EACCES:
    case EPERM: return PortOpenReason::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK: return PortOpenReason::InUse;
    case ENOTTY: return PortOpenReason::NotASerialPort;
    default: return PortOpenReason::Other;
    }
}

// A refused open gives, for example, "/dev/ttyS1: permission denied (dialout group)". An errno
// without a reason of its own, such as EMFILE, gives "cannot be opened" followed by the system's
// text in brackets; that text comes from strerror and does not follow the language argument.
std::string portOpenFailure(const PortSetupState& state, int language)
{
    if (state.OpenFailedDevice.empty())
        return {};
    const PortOpenReason reason = portOpenReason(state.OpenError);
    std::string text = state.OpenFailedDevice + ": " +
                       (reason == PortOpenReason::PermissionDenied
                            ? permissionDeniedText(state.OpenFailedAccess, language)
                            : std::string(tableText(PortOpenReasonTexts, language, int(reason))));
    // Any other failure names the system's own error.
    if (reason == PortOpenReason::Other && state.OpenError != 0)
        text += std::string(" (") + std::strerror(state.OpenError) + ")";
    return text;
}
