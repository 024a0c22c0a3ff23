/*
 * Runs one text command against the simulator and gives back the reply text with a flag that is
 * true for quit. A line is split into words, the first word picks the command, and small helpers
 * check the rest. For set, get and fault the simulator is called after the whole line has passed,
 * so a refused one leaves it as it was. The log command prints stored requests with the same
 * formatter that is offered to other callers.
 */
#include "sim/SimCommands.h"

#include "sim/SimConfigs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Splitting on white space never yields an empty word, which lets callers read the first character
// of a word unchecked. A carriage return at the end of the line is dropped too.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Accepts the text if all of it is a number within low..high. "10" and "010" give 10, "0x10" gives
// 16, "-0x10" gives -16. The value is overwritten even on failure, so use it after a true result
// alone.
bool number(const std::string& text, long low, long high, long& value)
{
    if (text.empty())
        return false;
    // Decimal, or hexadecimal after 0x; a leading zero does not make it octal.
    const std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const bool hex = text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0;
    // strtol leaves errno alone on success, so an old ERANGE would otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, hex ? 16 : 10);
    // A lone "-" or "0x", or trailing letters as in "12ab", stop the parse before the terminator
    // and are refused here.
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

SimCommandResult ok()
{
    return {"ok\n", false};
}

SimCommandResult error(const std::string& text)
{
    return {"error: " + text + "\n", false};
}

// "h" / "i" and an address inside the map.
bool registerOf(const std::vector<std::string>& w, bool& holding, int& address, std::string& why)
{
    // The size test comes first because it guards w[1] and w[2]. Words beyond the address are left
    // for the caller to check, as set needs one more and get none.
    if (w.size() < 3 || (w[1] != "h" && w[1] != "i")) {
        why = "expected h or i and an address";
        return false;
    }
    holding = w[1] == "h";
    const long last = holding ? ControllerModel::HoldingCount - 1 : ControllerModel::InputCount - 1;
    long a = 0;
    if (!number(w[2], 0, last, a)) {
        why = "address outside 0.." + std::to_string(last);
        return false;
    }
    address = int(a);
    return true;
}

SimCommandResult fault(Simulator& sim, const std::vector<std::string>& w)
{
    if (w.size() < 2)
        return error("fault what? (silent, crc, exception, truncate, slow, close, none)");
    const std::string& kind = w[1];
    if (kind == "none") {
        sim.clearFaults();
        return ok();
    }
    // The fault is filled in locally and handed over at the end, so an error in a late option adds
    // nothing.
    SimFault f;
    std::size_t next = 2;
    long value = 0;
    // Takes the argument a kind cannot do without and moves next past it, so the option loop does
    // not read it again as the count. "fault exception 2 3 reads" gives value 2, count 3 and scope
    // Reads.
    auto required = [&](long low, long high) {
        if (w.size() <= next || !number(w[next], low, high, value))
            return false;
        f.value = int(value);
        ++next;
        return true;
    };
    if (kind == "silent") {
        f.kind = SimFaultKind::Silent;
    } else if (kind == "crc") {
        f.kind = SimFaultKind::BadCrc;
    } else if (kind == "exception") {
        f.kind = SimFaultKind::Exception;
        if (!required(1, 255))
            return error("fault exception CODE: a code 1..255");
    } else if (kind == "truncate") {
        f.kind = SimFaultKind::Truncate;
        if (!required(0, 255))
            return error("fault truncate K: the bytes kept, 0..255");
    } else if (kind == "slow") {
        f.kind = SimFaultKind::Slow;
        if (!required(0, 10'000'000))
            return error("fault slow MICROS: extra microseconds per byte, 0..10000000");
    } else if (kind == "close") {
        f.kind = SimFaultKind::CloseLine;
    } else {
        return error("unknown fault " + kind);
    }
    // Options may come in any order, and a repeated one replaces the earlier. A bare number is the
    // count; noreopen with a kind other than close ends in the error branch.
    for (; next < w.size(); ++next) {
        const std::string& option = w[next];
        long n = 0;
        if (number(option, 0, 1'000'000, n))
            f.count = int(n);
        else if (option == "reads")
            f.scope = SimFaultScope::Reads;
        else if (option == "writes")
            f.scope = SimFaultScope::Writes;
        else if (option == "all")
            f.scope = SimFaultScope::All;
        else if (option == "noreopen" && f.kind == SimFaultKind::CloseLine)
            f.reopen = false;
        else
            return error("unexpected " + option);
    }
    sim.addFault(f);
    return ok();
}

} // namespace

const char* simOutcomeName(SimOutcome outcome)
{
    switch (outcome) {
    case SimOutcome::Answered: return "ok";
    case SimOutcome::Exception: return "exception";
    case SimOutcome::OtherSlave: return "other-slave";
    case SimOutcome::BadCrc: return "bad-crc";
    case SimOutcome::LineMismatch: return "line-mismatch";
    case SimOutcome::Fragment: return "fragment";
    case SimOutcome::Silenced: return "silenced";
    case SimOutcome::LineClosed: return "line-closed";
    }
    // Reached for a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new outcome lacks a name.
    return "?";
}

std::string formatSimRequest(const SimRequest& request, std::uint64_t originMicros)
{
    // A request stamped before the origin shows as 0, since the unsigned subtraction would wrap to
    // a huge time.
    const std::uint64_t t = request.micros >= originMicros ? request.micros - originMicros : 0;
    char head[48];
    // The fraction is padded to six digits: 1000050 microseconds print as 1.000050, not 1.50.
    std::snprintf(head, sizeof head, "req %llu.%06llu", static_cast<unsigned long long>(t / 1'000'000),
                  static_cast<unsigned long long>(t % 1'000'000));
    std::string line = head;
    auto hex = [&line](const std::vector<std::uint8_t>& bytes) {
        for (std::uint8_t b : bytes) {
            // Room for the space, two hex digits and the terminator.
            char h[4];
            std::snprintf(h, sizeof h, " %02X", b);
            line += h;
        }
    };
    hex(request.bytes);
    line += ' ';
    line += simOutcomeName(request.outcome);
    // With an empty reply the line ends at the outcome.
    hex(request.reply);
    return line;
}

// The register ranges and fault limits are plain text here, while the checks have their own
// numbers, so a change to either must be made in both places.
std::string simCommandHelp()
{
    return "Commands (one a line; answered by \"ok\", a value or \"error: ...\"):\n"
           "  set h|i ADDR VALUE        set a holding (0..182) or input (0..23) register;\n"
           "                            a holding register is set as by a write from the line\n"
           "  get h|i ADDR              print \"h|i ADDR VALUE\" (the raw word)\n"
           "  fault silent [N]          no reply\n"
           "  fault crc [N]             reply with a wrong CRC\n"
           "  fault exception CODE [N]  exception reply with CODE; the request is not carried out\n"
           "  fault truncate K [N]      send only the first K bytes of the reply\n"
           "  fault slow MICROS [N]     MICROS extra between reply bytes\n"
           "  fault close [N] [noreopen]  drop the line at a request; a new pty takes the link\n"
           "                            unless noreopen (then the link is removed until `reopen`)\n"
           "      N: for the next N requests (default: until `fault none`); add `reads` or\n"
           "      `writes` to limit a fault to functions 3/4 or 6. Faults add up.\n"
           "  fault none                clear all faults\n"
           "  config NAME               a configuration of outputs, modules and valve:\n" +
           simConfigHelp() +
           "  live on|off               let the process move, or freeze it\n"
           "  reopen                    open a new pty for the link after `fault close noreopen`\n"
           "  log [clear]               print the request log, or empty it\n"
           "  gap [clear]               print \"gap MICROS\", the largest gap between two bytes\n"
           "                            of one request so far, or start it again\n"
           "  help                      this text\n"
           "  quit                      end the simulator\n"
           "Every request is also printed as it comes:\n"
           "  req SECONDS BYTES OUTCOME [REPLY]   outcome: ok, exception, other-slave, bad-crc,\n"
           "                                      line-mismatch, fragment, silenced, line-closed\n";
}

SimCommandResult runSimCommand(Simulator& sim, const std::string& line)
{
    const std::vector<std::string> w = words(line);
    // Blank lines and comment lines get a default result, not "ok", so a script may contain them.
    if (w.empty() || w[0][0] == '#')
        return {};
    const std::string& command = w[0];
    if (command == "set" || command == "get") {
        bool holding = true;
        int address = 0;
        std::string why;
        if (!registerOf(w, holding, address, why))
            return error(why);
        if (command == "get") {
            if (w.size() != 3)
                return error("get h|i ADDR");
            const std::uint16_t v = holding ? sim.holding(address) : sim.input(address);
            // The word prints unsigned: after "set h 179 -5" this shows 65531, if nothing has
            // changed the register since.
            return {w[1] + " " + std::to_string(address) + " " + std::to_string(v) + "\n", false};
        }
        long value = 0;
        // The range covers both readings of a 16-bit word, so -1 and 65535 store the same bits.
        if (w.size() != 4 || !number(w[3], -32768, 65535, value))
            return error("set h|i ADDR VALUE, VALUE -32768..65535");
        if (holding)
            sim.setHolding(address, std::uint16_t(value));
        else
            sim.setInput(address, std::uint16_t(value));
        return ok();
    }
    if (command == "fault")
        return fault(sim, w);
    if (command == "config") {
        if (w.size() != 2)
            return error("config NAME (see help)");
        return applySimConfig(sim, w[1]) ? ok() : error("unknown configuration " + w[1]);
    }
    if (command == "live") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
            return error("live on|off");
        sim.setLive(w[1] == "on");
        return ok();
    }
    if (command == "reopen") {
        std::string why;
        // The reason is passed on when reopening fails and ignored otherwise.
        return sim.reopenLine(&why) ? ok() : error(why);
    }
    if (command == "log") {
        if (w.size() == 2 && w[1] == "clear") {
            sim.clearRequests();
            return ok();
        }
        if (w.size() != 1)
            return error("log [clear]");
        std::string out;
        for (const SimRequest& r : sim.requests())
            out += formatSimRequest(r, sim.startedMicros()) + "\n";
        // The closing "ok" marks the end of a reply whose length varies; an empty log answers with
        // it alone.
        return {out + "ok\n", false};
    }
    if (command == "gap") {
        if (w.size() == 2 && w[1] == "clear") {
            sim.clearByteGap();
            return ok();
        }
        if (w.size() != 1)
            return error("gap [clear]");
        return {"gap " + std::to_string(sim.largestByteGap()) + "\n", false};
    }
    // Unlike the commands above, help and quit ignore any further words.
    if (command == "help")
        return {simCommandHelp(), false};
    if (command == "quit")
        return {"ok\n", true};
    return error("unknown command " + command + " (try help)");
}
