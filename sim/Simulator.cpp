#include "sim/Simulator.h"

#include "link/Crc.h"
#include "platform/Clock.h"
#include "platform/PosixSerialPort.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t LiveStepMicros = 100'000;
constexpr std::uint64_t IdleSleepMicros = 20'000;   // no slave open: the master reports a hang-up at once
constexpr std::uint64_t HangUpWaitMicros = 500'000; // bound of the wait for the reader at shutdown
// Ptys hand bytes over in bursts, and a loaded test machine may hold back
// either side for a few milliseconds: only a long gap breaks a request.
constexpr std::uint64_t MinimumGapMicros = 30'000;

std::uint64_t nowMicros()
{
    return MonotonicClock::instance().nowMicros();
}

void sleepMicros(std::uint64_t micros)
{
    MonotonicClock& clock = MonotonicClock::instance();
    clock.waitUntil(clock.nowMicros() + micros);
}

// Index 1 is odd and 2 is even; other values count as none. parityIndex() is the inverse.
SimParity parityOf(int index)
{
    return index == 1 ? SimParity::Odd : index == 2 ? SimParity::Even : SimParity::None;
}

int parityIndex(SimParity parity)
{
    return parity == SimParity::Odd ? 1 : parity == SimParity::Even ? 2 : 0;
}

// Modbus RTU sends the CRC low byte first, unlike the register values: 0x1234 goes out as 34 12.
void appendCrc(std::vector<std::uint8_t>& bytes)
{
    const std::uint16_t crc = modbusCrc(bytes.data(), bytes.size());
    bytes.push_back(std::uint8_t(crc & 0xFF));
    bytes.push_back(std::uint8_t(crc >> 8));
}

// The longest request of the serial line (an RTU frame of 256 bytes).
constexpr std::size_t MaxRequestBytes = 256;

// Length of the request that the bytes so far begin: 0 while the bytes do not
// tell yet, RequestEndsAtGap for a function whose frame only the silence after
// it ends. The lengths are those of the Modbus functions, served or not.
constexpr int RequestEndsAtGap = -1;
// The variable lengths are the bytes up to and including the byte count, the data and two CRC
// bytes. A function 16 request for two registers has 4 in f[6] and so takes 9 + 4 = 13 bytes. A
// large count can give more than MaxRequestBytes, as 9 + 250 = 259 does; serve() then logs the
// bytes as a fragment at 256.
int requestLength(const std::vector<std::uint8_t>& f)
{
    if (f.size() < 2)
        return 0;
    switch (f[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8: return 8;
    case 7:
    case 11:
    case 12:
    case 17: return 4;
    case 15:
    case 16: return f.size() < 7 ? 0 : 9 + f[6];
    case 20:
    case 21: return f.size() < 3 ? 0 : 5 + f[2];
    case 22: return 10;
    case 23: return f.size() < 11 ? 0 : 13 + f[10];
    case 24: return 6;
    default: return RequestEndsAtGap;
    }
}

// The high bit in the function byte marks an exception, so function 3 comes back as 0x83. The
// reply is five bytes with its CRC.
std::vector<std::uint8_t> exceptionReply(const std::vector<std::uint8_t>& frame, int code)
{
    std::vector<std::uint8_t> reply{frame[0], std::uint8_t(frame[1] | 0x80), std::uint8_t(code)};
    appendCrc(reply);
    return reply;
}

ControllerModel::Identity identityOf(const SimOptions& o)
{
    return {o.type, o.version, o.io1, o.io2};
}

// The model needs a valid baud index even for a rate it doesn't know, so index 3 stands in here;
// start() refuses such a rate before a line is opened.
ControllerModel::Line lineOf(const SimOptions& o)
{
    const int baud = ControllerModel::indexForBaud(o.baud);
    return {o.slaveId, baud < 0 ? 3 : baud, parityIndex(o.parity), o.stopBits == 2 ? 1 : 0};
}

// The register accessors call this before they take the lock. A bad address from the program
// throws, while one from the line gets an exception reply in answer().
void checkAddress(int address, int count)
{
    if (address < 0 || address >= count)
        throw std::out_of_range("register address " + std::to_string(address));
}

} // namespace

// A character is a start bit, eight data bits, an optional parity bit and the stop bits. 9600 baud
// without parity and with one stop bit gives 10 bits, about 1042 microseconds; 1200 baud with
// parity and two stop bits gives 12 bits, 10000 microseconds.
double Simulator::charMicros(int baud, int stopBits, SimParity parity)
{
    const int bits = 1 + 8 + (parity == SimParity::None ? 0 : 1) + stopBits;
    return bits * 1e6 / baud;
}

// Opens nothing yet. live_ and paced_ are copies of the options because their setters change them
// later, under the lock.
Simulator::Simulator(SimOptions options)
    : options_(std::move(options)),
      model_(identityOf(options_), lineOf(options_)),
      live_(options_.live),
      paced_(options_.paced)
{}

Simulator::~Simulator()
{
    stop();
}

// Checks the options before it opens the line, so a refused start leaves nothing behind and may be
// tried again. The error pointer may be null.
bool Simulator::start(std::string* error)
{
    auto fail = [error](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    if (thread_.joinable())
        return fail("already running");
    if (ControllerModel::indexForBaud(options_.baud) < 0)
        return fail("baud rate " + std::to_string(options_.baud) + " is not one of 1200, 2400, 4800, 9600, 19200");
    if (options_.slaveId < 1 || options_.slaveId > 247)
        return fail("slave id " + std::to_string(options_.slaveId) + " is outside 1..247");
    if (options_.stopBits != 1 && options_.stopBits != 2)
        return fail("stop bits must be 1 or 2");
    // The line is opened before the thread starts, so slavePath() is already filled when start()
    // returns true.
    if (!openLine(error))
        return false;
    stopping_ = false;
    startedMicros_ = nowMicros();
    thread_ = std::thread([this] { serve(); });
    return true;
}

void Simulator::stop()
{
    if (thread_.joinable()) {
        // Set before stopping_, because pause() measures from stopAt_ as soon as it sees
        // stopping_.
        stopAt_ = nowMicros();
        stopping_ = true;
        changed_.notify_all();
        thread_.join();
    }
    if (master_ >= 0) {
        waitForHangUp();
        closeLine();
    }
}

// Gives the other side time to read the last reply and close. The bound runs from the last write,
// not from the call, so a line that has been quiet for long closes at once, as does one that never
// sent a reply.
void Simulator::waitForHangUp()
{
    if (lastWrite_ == 0)
        return;
    const std::uint64_t deadline = lastWrite_ + HangUpWaitMicros;
    for (std::uint64_t now = nowMicros(); now < deadline; now = nowMicros()) {
        pollfd p{master_, 0, 0};
        // Rounded up, so that a rest of 250 microseconds polls for 1 ms and doesn't spin with a
        // timeout of 0. POLLHUP is reported even though no events are asked for.
        const int left = int((deadline - now + 999) / 1000);
        if (poll(&p, 1, std::min(left, 10)) > 0 && (p.revents & POLLHUP))
            return;
    }
}

bool Simulator::openLine(std::string* error)
{
    auto fail = [error](const std::string& what) {
        if (error)
            *error = what + ": " + std::strerror(errno);
        return false;
    };
    const int m = posix_openpt(O_RDWR | O_NOCTTY);
    if (m < 0)
        return fail("posix_openpt");
    char name[128];
    // The slave can be opened only after unlockpt(). The master is non-blocking so that a reader
    // who has stopped reading can't hold the thread in write().
    if (grantpt(m) != 0 || unlockpt(m) != 0 || ptsname_r(m, name, sizeof name) != 0 ||
        fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK) != 0 || fcntl(m, F_SETFD, FD_CLOEXEC) != 0) {
        // close() may change errno, which fail() turns into the message.
        const int saved = errno;
        ::close(m);
        errno = saved;
        return fail("pty set-up");
    }
    if (!options_.linkPath.empty()) {
        // Replace the link in one step, so a reader never finds it missing.
        const std::string temporary = options_.linkPath + ".new";
        ::unlink(temporary.c_str());
        if (::symlink(name, temporary.c_str()) != 0 || ::rename(temporary.c_str(), options_.linkPath.c_str()) != 0) {
            const int saved = errno;
            ::unlink(temporary.c_str());
            ::close(m);
            errno = saved;
            return fail("link " + options_.linkPath);
        }
    }
    master_ = m;
    lastWrite_ = 0;
    {
        // The path is published last, when the link is in place and master_ is set, so whoever
        // sees it can open the line. The raised reopenDone_ is what reopenLine() waits for.
        std::lock_guard lock(mutex_);
        slavePath_ = name;
        ++reopenDone_;
    }
    changed_.notify_all();
    return true;
}

void Simulator::closeLine()
{
    // The link goes first: once the other side sees the hang-up, it is gone.
    std::string old;
    {
        std::lock_guard lock(mutex_);
        // An empty path marks the line as closed; reopenLine() relies on it.
        old.swap(slavePath_);
    }
    if (!options_.linkPath.empty() && !old.empty()) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(options_.linkPath.c_str(), target, sizeof target - 1);
        // Another pty may have taken over the link since, so it is removed only while it still
        // points to this one. readlink() adds no terminating zero, hence the explicit length.
        if (n > 0 && std::string(target, std::size_t(n)) == old)
            ::unlink(options_.linkPath.c_str());
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

std::string Simulator::slavePath() const
{
    std::lock_guard lock(mutex_);
    return slavePath_;
}

std::uint16_t Simulator::holding(int address) const
{
    checkAddress(address, ControllerModel::HoldingCount);
    std::lock_guard lock(mutex_);
    return model_.holding(address);
}

std::uint16_t Simulator::input(int address) const
{
    checkAddress(address, ControllerModel::InputCount);
    std::lock_guard lock(mutex_);
    return model_.input(address);
}

void Simulator::setHolding(int address, std::uint16_t value)
{
    checkAddress(address, ControllerModel::HoldingCount);
    std::lock_guard lock(mutex_);
    model_.writeHolding(address, value);
}

void Simulator::setInput(int address, std::uint16_t value)
{
    checkAddress(address, ControllerModel::InputCount);
    std::lock_guard lock(mutex_);
    model_.setInput(address, value);
}

void Simulator::setLive(bool live)
{
    std::lock_guard lock(mutex_);
    live_ = live;
}

bool Simulator::live() const
{
    std::lock_guard lock(mutex_);
    return live_;
}

void Simulator::setPaced(bool paced)
{
    std::lock_guard lock(mutex_);
    paced_ = paced;
}

bool Simulator::paced() const
{
    std::lock_guard lock(mutex_);
    return paced_;
}

std::vector<SimRequest> Simulator::requests() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

void Simulator::clearRequests()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

// Counts all entries now in the log, fragments and requests to other slaves included, so
// clearRequests() starts the count again. Returns false when the time runs out first.
bool Simulator::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return log_.size() >= count; });
}

// Stored without the lock and called from the serving thread, so set it before start().
void Simulator::setRequestListener(std::function<void(const SimRequest&)> listener)
{
    listener_ = std::move(listener);
}

std::uint64_t Simulator::largestByteGap() const
{
    std::lock_guard lock(mutex_);
    return largestByteGap_;
}

void Simulator::clearByteGap()
{
    std::lock_guard lock(mutex_);
    largestByteGap_ = 0;
}

void Simulator::addFault(const SimFault& fault)
{
    std::lock_guard lock(mutex_);
    faults_.push_back(fault);
}

void Simulator::clearFaults()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Brings back a line that a CloseLine fault has dropped; an open line is left alone and counts as
// success. The serving thread does the opening, since it owns master_ while it runs, and this call
// waits up to two seconds for it.
bool Simulator::reopenLine(std::string* error)
{
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || stopping_) {
        if (error)
            *error = "not running";
        return false;
    }
    if (!slavePath_.empty())
        return true;
    // The count is taken under the lock, before the request is visible to the thread, so the new
    // opening can't be missed.
    const std::uint64_t wanted = reopenDone_ + 1;
    reopenWanted_ = true;
    if (!changed_.wait_for(lock, std::chrono::seconds(2), [&] { return reopenDone_ >= wanted; })) {
        if (error)
            *error = "the pty could not be opened";
        return false;
    }
    return true;
}

// The thread's loop. It takes the lock only for short steps and never across poll() or a sleep, so
// the public methods stay responsive while the line is idle.
void Simulator::serve()
{
    std::vector<std::uint8_t> frame;
    std::uint64_t lastByte = 0;
    std::uint64_t frameGap = 0; // largest gap between two bytes of the request so far
    // At a silence the bytes so far are a request when their CRC is right and
    // the function is none of ours (which the frame's length ends): a function
    // whose length only the silence tells, or one cut short. Else a fragment.
    auto endAtGap = [&] {
        const bool ours = frame.size() >= 2 && (frame[1] == 3 || frame[1] == 4 || frame[1] == 6);
        // Address, function and CRC make four bytes the least that can be checked; below that the
        // size minus 2 would leave nothing to compare or wrap around.
        const std::uint16_t crc = frame.size() >= 4 ? modbusCrc(frame.data(), frame.size() - 2) : 0;
        if (frame.size() >= 4 && !ours && frame[frame.size() - 2] == (crc & 0xFF) && frame.back() == (crc >> 8))
            handleFrame(frame, lastByte, frameGap);
        else
            logFragment(frame, lastByte);
        frame.clear();
    };
    std::uint64_t lastStep = nowMicros();

    while (!stopping_) {
        const std::uint64_t now = nowMicros();
        bool reopen = false;
        double gap = MinimumGapMicros;
        {
            std::lock_guard lock(mutex_);
            if (now - lastStep >= LiveStepMicros) {
                if (live_)
                    model_.step(double(now - lastStep) / 1e6);
                // Moves on even while live is off, so switching it on later doesn't make the model
                // catch up on the paused time in one step.
                lastStep = now;
            }
            // Takes the wish and clears it in one step; a failed opening is not tried again until
            // reopenLine() asks anew.
            std::swap(reopen, reopenWanted_);
            const auto line = model_.line();
            // Read anew in each round, so changed line settings count from then on. At 9600 baud
            // 3.5 characters are below 4 ms and the minimum of 30 ms holds; at 1200 baud with 12
            // bits a character they are 35 ms.
            gap = std::max(gap, 3.5 * charMicros(ControllerModel::baudForIndex(line.baudIndex), line.stopIndex + 1,
                                                 parityOf(line.parityIndex)));
        }
        if (reopen && master_ < 0 && !openLine(nullptr))
            changed_.notify_all();
        if (master_ < 0) {
            sleepMicros(IdleSleepMicros);
            continue;
        }

        // A partial request older than the gap ends there.
        if (!frame.empty() && now - lastByte > std::uint64_t(gap))
            endAtGap();
        int timeoutMs = 20;
        // Wakes just after the gap has run out: with a 30 ms gap and the last byte 25 ms ago the
        // timeout is 5 + 1 = 6 ms. An older frame was cleared above, so the unsigned difference
        // can't wrap.
        if (!frame.empty())
            timeoutMs = std::clamp(int((lastByte + std::uint64_t(gap) - now) / 1000) + 1, 1, timeoutMs);

        pollfd p{master_, POLLIN, 0};
        const int r = poll(&p, 1, timeoutMs);
        if (r <= 0)
            continue;
        if (p.revents & POLLIN) {
            std::uint8_t buffer[512];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                const std::uint64_t at = nowMicros();
                // The gap may have run out during the poll, so the old bytes are closed off before
                // the new ones join them.
                if (!frame.empty() && at - lastByte > std::uint64_t(gap))
                    endAtGap();
                if (frame.empty())
                    frameGap = 0;
                else
                    frameGap = std::max(frameGap, at - lastByte);
                lastByte = at;
                const int fd = master_; // a dropped line ends what it delivered
                for (ssize_t i = 0; i < n && master_ == fd && !stopping_; ++i) {
                    // A request that begins inside this burst, after another one ended, must not
                    // inherit the gap of the one before.
                    if (frame.empty())
                        frameGap = 0;
                    frame.push_back(buffer[i]);
                    const int length = requestLength(frame);
                    if (length > 0 && frame.size() == std::size_t(length)) {
                        handleFrame(frame, at, frameGap);
                        frame.clear();
                        // Handling includes sending the paced reply, which may outlast the gap.
                        // Without the new time, the start of a following request from the same
                        // burst would look stale.
                        lastByte = nowMicros();
                    } else if (frame.size() == MaxRequestBytes) {
                        logFragment(frame, at);
                        frame.clear();
                    }
                }
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
        }
        // No slave open (hang-up) or it vanished: nothing to hear. The kernel
        // keeps reporting the hang-up, so wait instead of polling again at once.
        if (!frame.empty())
            endAtGap();
        sleepMicros(IdleSleepMicros);
    }
}

bool Simulator::lineMatches(const ControllerModel::Line& line) const
{
    termios t{};
    if (tcgetattr(master_, &t) != 0)
        return false;
    const speed_t own = termiosSpeed(std::uint32_t(ControllerModel::baudForIndex(line.baudIndex)));
    const bool twoStops = (t.c_cflag & CSTOPB) != 0;
    // A slave still in its cooked echo mode is no line a master has set up,
    // and would echo every reply back to us.
    const bool echo = (t.c_lflag & ECHO) != 0;
    return cfgetospeed(&t) == own && twoStops == (line.stopIndex == 1) && !echo;
}

Simulator::Served Simulator::serveFrame(const std::vector<std::uint8_t>& frame, std::uint64_t at, std::uint64_t byteGap,
                                        const std::function<bool(const ControllerModel::Line&)>& lineMatch)
{
    SimRequest request;
    request.micros = at;
    request.bytes = frame;
    request.byteGapMicros = byteGap;
    Served served;
    {
        std::lock_guard lock(mutex_);
        const auto line = model_.line();
        if (paced_)
            served.charTime = charMicros(ControllerModel::baudForIndex(line.baudIndex), line.stopIndex + 1,
                                         parityOf(line.parityIndex));
        const std::size_t size = frame.size();
        const std::uint16_t crc = modbusCrc(frame.data(), size - 2);
        Effects& effects = served.effects;
        if (!lineMatch(line)) {
            request.outcome = SimOutcome::LineMismatch;
        } else if (frame[size - 2] != (crc & 0xFF) || frame[size - 1] != (crc >> 8)) {
            request.outcome = SimOutcome::BadCrc;
        } else if (frame[0] != line.slaveId) {
            request.outcome = SimOutcome::OtherSlave;
        } else {
            effects = takeFaults(frame[1]);
            if (effects.close) {
                request.outcome = SimOutcome::LineClosed;
            } else if (effects.silent) {
                request.outcome = SimOutcome::Silenced;
            } else {
                std::vector<std::uint8_t> reply =
                    effects.exception ? exceptionReply(frame, effects.exception) : answer(frame);
                request.outcome = (reply[1] & 0x80) ? SimOutcome::Exception : SimOutcome::Answered;
                if (effects.badCrc) {
                    reply[reply.size() - 2] ^= 0xFF;
                    reply[reply.size() - 1] ^= 0xFF;
                }
                if (effects.keep >= 0 && std::size_t(effects.keep) < reply.size())
                    reply.resize(std::size_t(effects.keep));
                request.reply = std::move(reply);
            }
        }
        served.reply = request.reply;
    }
    record(std::move(request));
    return served;
}

void Simulator::handleFrame(const std::vector<std::uint8_t>& frame, std::uint64_t at, std::uint64_t byteGap)
{
    const Served served =
        serveFrame(frame, at, byteGap, [this](const ControllerModel::Line& line) { return lineMatches(line); });
    if (served.effects.close) {
        // The new pty takes the link before the old one hangs up, so a master
        // that reopens the device at its hang-up finds the new line.
        const int old = master_;
        if (served.effects.reopen && openLine(nullptr)) {
            ::close(old);
        } else {
            closeLine();
        }
        return;
    }
    if (!served.reply.empty())
        sendPaced(served.reply, at, served.charTime, served.effects.extraMicros);
}

SimExchange Simulator::exchange(const std::vector<std::uint8_t>& frame, const SimMasterLine& master,
                                std::uint64_t atMicros)
{
    if (frame.size() < 4) {
        logFragment(frame, atMicros);
        return {};
    }
    const Served served = serveFrame(frame, atMicros, 0, [&](const ControllerModel::Line& line) {
        return master.baud == ControllerModel::baudForIndex(line.baudIndex) && master.stopBits == line.stopIndex + 1;
    });
    return {.reply = served.reply,
            .charMicros = served.charTime,
            .extraMicros = served.effects.extraMicros,
            .lineClosed = served.effects.close};
}

void Simulator::logFragment(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    SimRequest request;
    request.micros = at;
    request.bytes = bytes;
    request.outcome = SimOutcome::Fragment;
    record(std::move(request));
}

// Runs before the reply is sent, so a master that has its reply finds the request in the log
// already. Fragments don't count towards the largest gap.
void Simulator::record(SimRequest request)
{
    {
        std::lock_guard lock(mutex_);
        if (request.outcome != SimOutcome::Fragment)
            largestByteGap_ = std::max(largestByteGap_, request.byteGapMicros);
        log_.push_back(request);
    }
    changed_.notify_all();
    // Called without the lock, so the listener may use methods such as requests(). It runs on the
    // serving thread: a slow listener delays the reply, and it must not call stop(), which would
    // join its own thread.
    if (listener_)
        listener_(request);
}

// Merges all faults that apply to one request; the caller holds the lock. Delays add up, so 2000
// and 3000 give 5000 microseconds a byte, while for exceptions and cuts the later fault wins.
// Functions other than 3, 4 and 6 meet only faults of scope All.
Simulator::Effects Simulator::takeFaults(std::uint8_t function)
{
    Effects e;
    const bool read = function == 3 || function == 4;
    const bool write = function == 6;
    for (auto it = faults_.begin(); it != faults_.end();) {
        SimFault& f = *it;
        const bool applies = f.scope == SimFaultScope::All || (f.scope == SimFaultScope::Reads && read) ||
                             (f.scope == SimFaultScope::Writes && write);
        if (!applies) {
            ++it;
            continue;
        }
        switch (f.kind) {
        case SimFaultKind::Silent: e.silent = true; break;
        case SimFaultKind::BadCrc: e.badCrc = true; break;
        case SimFaultKind::Exception: e.exception = f.value; break;
        case SimFaultKind::Truncate: e.keep = std::max(0, f.value); break;
        case SimFaultKind::Slow: e.extraMicros += std::max(0, f.value); break;
        case SimFaultKind::CloseLine:
            e.close = true;
            e.reopen = f.reopen;
            break;
        }
        // A count of 2 acts on two requests and is erased with the second. A count of 0 or less
        // stays until clearFaults().
        if (f.count > 0 && --f.count == 0)
            it = faults_.erase(it);
        else
            ++it;
    }
    return e;
}

// Runs with the lock held, so a reply shows all its registers at one moment.
std::vector<std::uint8_t> Simulator::answer(const std::vector<std::uint8_t>& frame)
{
    const int function = frame[1];
    const int address = frame[2] << 8 | frame[3];
    const int operand = frame[4] << 8 | frame[5];
    // Served: functions 3, 4 and 6. The quantity is checked before the address.
    if (function == 3 || function == 4) {
        const int size = function == 3 ? ControllerModel::HoldingCount : ControllerModel::InputCount;
        // 125 registers make 250 data bytes, which still fit the one-byte count of the reply.
        if (operand < 1 || operand > 125)
            return exceptionReply(frame, 3);
        // The last register read is address + operand - 1, so a sum equal to size is still in
        // range.
        if (address + operand > size)
            return exceptionReply(frame, 2);
        std::vector<std::uint8_t> reply{frame[0], frame[1], std::uint8_t(2 * operand)};
        for (int i = 0; i < operand; ++i) {
            const std::uint16_t v = function == 3 ? model_.holding(address + i) : model_.input(address + i);
            reply.push_back(std::uint8_t(v >> 8));
            reply.push_back(std::uint8_t(v & 0xFF));
        }
        appendCrc(reply);
        return reply;
    }
    if (function == 6) {
        if (address >= ControllerModel::HoldingCount)
            return exceptionReply(frame, 2);
        model_.writeHolding(address, std::uint16_t(operand));
        // The normal reply to function 6 repeats the request, whose CRC has been checked already.
        return frame;
    }
    return exceptionReply(frame, 1);
}

// Waits until the deadline and returns true, or returns false when shutdown has waited long enough
// and the reply should be given up.
bool Simulator::pause(std::uint64_t deadline)
{
    MonotonicClock& clock = MonotonicClock::instance();
    for (;;) {
        const std::uint64_t now = clock.nowMicros();
        // At shutdown a reply in progress may finish, but not for long.
        if (stopping_ && now > stopAt_ + HangUpWaitMicros)
            return false;
        if (now >= deadline)
            return true;
        // Long waits go in slices of 50 ms so that a shutdown is noticed in between.
        if (deadline - now > 50'000) {
            clock.waitUntil(now + 50'000);
            continue;
        }
        clock.waitUntil(deadline);
        return true;
    }
}

// Writes the reply at once when there is neither pacing nor a delay, else byte by byte. It runs
// without the lock.
void Simulator::sendPaced(const std::vector<std::uint8_t>& reply, std::uint64_t after, double charTime, int extraMicros)
{
    if (charTime <= 0 && extraMicros <= 0) { // unpaced: the whole reply in one write
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // A write may take only part of the reply, so the next one goes on from sent.
            const ssize_t n = ::write(master_, reply.data() + sent, reply.size() - sent);
            if (n > 0) {
                sent += std::size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // A full buffer waits for the reader; anything else ends the reply.
            if (n == 0 || errno != EAGAIN || !pause(nowMicros() + 1'000))
                break;
        }
        lastWrite_ = nowMicros();
        return;
    }
    // Turnaround of one character, then each byte when its stop bit would end.
    const double start = double(after) + charTime;
    for (std::size_t k = 0; k < reply.size(); ++k) {
        // Each time is reckoned from start, not from the previous byte, so late wake-ups don't add
        // up. At 9600 baud and 10 bits the first byte is due about 2083 microseconds after the
        // request: one character of turnaround and its own. The extra delay falls between bytes,
        // none before the first.
        const double due = start + double(k + 1) * charTime + double(k) * extraMicros;
        if (!pause(std::uint64_t(due)))
            return;
        ssize_t n;
        do {
            n = ::write(master_, &reply[k], 1);
        } while (n < 0 && errno == EINTR);
        lastWrite_ = nowMicros();
    }
}
