// comcnf.dat as found in the working folder, and the port set-up that
// follows it, at the first showing and at a later one.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/unit/FakeLink.h"

#include "link/LinkSettings.h"
#include "link/LinkTables.h"
#include "link/PortSetup.h"

#include <optional>

namespace {

// The file's reading rule, written out once more from the format: the fields
// are characters 1 to 4 and 5 to the end; 255 or the end stops the reading.
struct Expected {
    std::optional<std::string> failed;
    std::int16_t indices[4] = {};
    int converted = 0; // indices set before a failure
    std::string idText;
    std::int16_t id = 0;
};

std::optional<int> referenceInteger(const std::string& text)
{
    // At most 3 characters reach this: an optional sign and digits.
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    if (i == text.size())
        return std::nullopt;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -v : v;
}

Expected expect(const std::string& bytes, const std::string& previousIdText)
{
    std::string chars;
    for (const char ch : bytes) {
        if (static_cast<unsigned char>(ch) == 255 || chars.size() == LinkSettingsMaxChars)
            break;
        chars.push_back(ch);
    }
    Expected e;
    for (int i = 0; i < 4; ++i) {
        if (std::size_t(i) >= chars.size()) {
            e.failed = std::string();
            return e;
        }
        if (chars[std::size_t(i)] < '0' || chars[std::size_t(i)] > '9') {
            e.failed = chars.substr(std::size_t(i), 1);
            return e;
        }
        e.indices[i] = std::int16_t(chars[std::size_t(i)] - '0');
        e.converted = i + 1;
    }
    e.idText = chars.size() >= 5 && chars.size() <= 7 ? chars.substr(4) : previousIdText;
    const std::optional<int> id = referenceInteger(e.idText);
    if (!id)
        e.failed = e.idText;
    else
        e.id = std::int16_t(*id);
    return e;
}

void checkShowing(const std::string& bytes, LinkSettings settings)
{
    const LinkSettings previous = settings;
    const Expected e = expect(bytes, previous.SlaveIdText);
    const std::optional<std::string> failed = parseLinkSettings(bytes, settings);
    const auto what = [&] { return "file " + hexBytes({bytes.begin(), bytes.end()}); };

    FUZZ_CHECK(failed == e.failed, what() + ": failed text " + failed.value_or("(none)"));
    const std::int16_t got[4] = {settings.ComPortIndex, settings.BaudIndex, settings.StopBitsIndex,
                                 settings.ParityIndex};
    const std::int16_t before[4] = {previous.ComPortIndex, previous.BaudIndex, previous.StopBitsIndex,
                                    previous.ParityIndex};
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(got[i] == (i < e.converted ? e.indices[i] : before[i]), what() + ": field " + std::to_string(i));
    if (failed) // the start-up stops at the error box: nothing is opened
        return;
    FUZZ_CHECK(settings.SlaveIdText == e.idText && settings.SlaveId == e.id,
               what() + ": slave " + settings.SlaveIdText);

    // The port set-up of the showing, on a port that takes every setting.
    FakeClock clock;
    ScriptedPort port(clock);
    port.close();
    InlineThreads threads;
    RecordingStatus status;
    ModbusMaster master(port, clock, threads, status);
    master.setTiming(0);
    PortSetupState state;
    const bool usable = e.indices[0] <= 8 && validBaudIndex(e.indices[1]) && validStopBitsIndex(e.indices[2]) &&
                        validParityIndex(e.indices[3]);
    for (int showing = 0; showing < 2; ++showing) { // a later showing reopens
        const bool ok = OpenComPort(port, settings, state, master, status);
        FUZZ_CHECK(ok == usable && state.PortOk == usable && state.PortOpened, what() + ": open result");
        FUZZ_CHECK(port.isOpen() == usable, what() + ": port left open or closed");
        if (!usable) {
            FUZZ_CHECK(status.port == "(unset)", what() + ": a failed open wrote " + status.port);
            if (!validBaudIndex(settings.BaudIndex))
                FUZZ_CHECK(master.CurrentReplyDelay == ReplyDelay[0], what() + ": timing of no entry");
            continue;
        }
        PortState line;
        port.getState(line);
        FUZZ_CHECK(line.baudRate == BaudRates[std::size_t(settings.BaudIndex)] && line.byteSize == 8 &&
                       line.parity == ParityCodes[std::size_t(settings.ParityIndex)] &&
                       line.stopBits == StopBitCodes[std::size_t(settings.StopBitsIndex)],
                   what() + ": line settings");
        const PortTimeouts t = port.timeouts_;
        FUZZ_CHECK(t.readInterval == 0 && t.readTotalMultiplier == 1 && t.readTotalConstant == 100 &&
                       t.writeTotalMultiplier == 1 && t.writeTotalConstant == 100,
                   what() + ": time-outs");
        FUZZ_CHECK(master.CurrentReplyDelay == ReplyDelay[std::size_t(settings.BaudIndex)] &&
                       master.CurrentEchoByteTimeout == EchoByteTimeout[std::size_t(settings.BaudIndex)],
                   what() + ": timing");
        FUZZ_CHECK(status.port.empty(), what() + ": set-up text " + status.port);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkShowing(bytes, LinkSettings{}); // the first showing of the run
    LinkSettings later;
    parseLinkSettings("44121", later); // a later showing, after a good file
    checkShowing(bytes, later);
    return 0;
}
