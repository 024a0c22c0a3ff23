/*
 * Drives a serial line through termios on a non-blocking descriptor, so that read and write wait
 * in ppoll against a deadline on the monotonic clock. Opening takes the locks and clears what an
 * earlier device left behind; getState must then succeed before setState will change the line.
 * Read and write turn the stored time-outs into one deadline a call and loop over short transfers
 * until it passes. Errors go through failWith, which either marks the device as lost, so that
 * later transfers fail at once, or uses up the time left.
 */
#include "platform/PosixSerialPort.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Microseconds on a clock that a change of the system time does not move, so a deadline stays
// valid; 2 s and 500000 ns give 2000500.
std::int64_t monoMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// Waits for the events until the deadline. Returns the revents, 0 on time-out.
short waitFor(int fd, short events, std::int64_t deadline)
{
    for (;;) {
        // Worked out anew each round, so a signal that interrupts ppoll does not lengthen the
        // wait. 1500000 left becomes 1 s and 500000000 ns.
        const std::int64_t left = deadline - monoMicros();
        if (left <= 0)
            return 0;
        pollfd p{fd, events, 0};
        timespec ts{time_t(left / 1'000'000), long(left % 1'000'000) * 1000};
        const int r = ppoll(&p, 1, &ts, nullptr);
        if (r > 0)
            return p.revents;
        if (r == 0)
            return 0;
        // A failure of ppoll itself reads as a device error, which read and write turn into EIO.
        if (errno != EINTR)
            return POLLERR;
    }
}

void sleepUntil(std::int64_t deadline)
{
    const std::int64_t left = deadline - monoMicros();
    if (left <= 0)
        return;
    timespec ts{time_t(left / 1'000'000), long(left % 1'000'000) * 1000};
    // nanosleep writes the unslept rest back into ts, so an interrupted sleep goes on with what is
    // left.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {}
}

struct SpeedEntry {
    std::uint32_t baud;
    speed_t code;
};
// clang-format off
constexpr SpeedEntry Speeds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};
// clang-format on

} // namespace

bool isPseudoTerminal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    // Unix98 slaves (/dev/pts/N) have majors 136 to 143, the old BSD ones
    // (/dev/ttyp0 ...) major 3.
    const unsigned int m = major(st.st_rdev);
    return (m >= 136 && m <= 143) || m == 3;
}

// B0 can mark a missing speed because it is no line speed: in termios it means hang up. setState
// refuses it before it reaches the device.
speed_t termiosSpeed(std::uint32_t baud)
{
    for (const auto& s : Speeds)
        if (s.baud == baud)
            return s.code;
    return B0;
}

// 0 for a speed that is not in the table; setState refuses a state with that speed until the
// caller puts a known one in.
std::uint32_t baudFromTermios(speed_t speed)
{
    for (const auto& s : Speeds)
        if (s.code == speed)
            return s.baud;
    return 0;
}

PosixSerialPort::~PosixSerialPort()
{
    close();
}

bool PosixSerialPort::open(const std::string& device)
{
    // A failed open leaves the port closed, whatever was open before. ENOENT stands for an empty
    // name, for which the system is not asked.
    close();
    openError_ = ENOENT;
    if (device.empty())
        return false;
    // O_NOCTTY keeps the line from becoming the controlling terminal of the process; O_NONBLOCK
    // keeps open from waiting for a carrier and a full output queue from blocking write.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return false;
    }
    // isatty fails with ENOTTY, a flock held elsewhere with EWOULDBLOCK.
    // A pseudo-terminal is held by the flock alone (see the header).
    const bool tty = isatty(fd) != 0;
    const bool exclusive = tty && !isPseudoTerminal(fd);
    if (!tty || flock(fd, LOCK_EX | LOCK_NB) != 0 || (exclusive && ioctl(fd, TIOCEXCL) != 0)) {
        // Taken before the close, which may change errno.
        openError_ = errno;
        ::close(fd);
        return false;
    }
    openError_ = 0;
    exclusive_ = exclusive;
    fd_ = fd;
    // The one place that clears lost_: close leaves it set.
    lost_ = false;
    haveTios_ = false;
    timeouts_ = {};
    return true;
}

void PosixSerialPort::close()
{
    if (fd_ >= 0) {
        // The exclusive mode belongs to the device, not to this descriptor:
        // another process holding it open would keep it after our close.
        if (exclusive_)
            ioctl(fd_, TIOCNXCL);
        ::close(fd_); // releases the flock
        fd_ = -1;
        exclusive_ = false;
    }
    // Settings read from one device must not be written to the next, so setState needs a new
    // getState after each open.
    haveTios_ = false;
}

// Returns false in either case, so that read and write can return its result directly. Waiting out
// the deadline keeps a caller that retries from spinning on an error that comes back at once.
bool PosixSerialPort::failWith(int error, std::int64_t deadline)
{
    if (error == EIO || error == ENXIO || error == ENODEV)
        lost_ = true;
    else
        sleepUntil(deadline);
    return false;
}

bool PosixSerialPort::setupQueues(std::size_t, std::size_t)
{
    // The kernel's tty buffers are larger than any reply; nothing to size.
    return fd_ >= 0;
}

bool PosixSerialPort::getState(PortState& state)
{
    if (fd_ < 0 || tcgetattr(fd_, &tios_) != 0)
        return false;
    haveTios_ = true;
    // The output speed stands for both directions, as setState sets them alike.
    state.baudRate = baudFromTermios(cfgetospeed(&tios_));
    state.byteSize = (tios_.c_cflag & CSIZE) == CS8   ? 8
                     : (tios_.c_cflag & CSIZE) == CS7 ? 7
                     : (tios_.c_cflag & CSIZE) == CS6 ? 6
                                                      : 5;
    state.parity = (tios_.c_cflag & PARENB) ? ((tios_.c_cflag & PARODD) ? 1 : 2) : 0;
    state.stopBits = (tios_.c_cflag & CSTOPB) ? 2 : 0;
    return true;
}

bool PosixSerialPort::setState(const PortState& state)
{
    if (fd_ < 0 || !haveTios_)
        return false;
    const speed_t speed = termiosSpeed(state.baudRate);
    // Checked before anything changes. The range of byteSize also keeps the index into Sizes
    // within 0 to 3: 8 bits give 8 - 5 = 3, CS8.
    if (speed == B0 || state.byteSize < 5 || state.byteSize > 8 || state.parity > 2 ||
        (state.stopBits != 0 && state.stopBits != 2))
        return false;
    // Starting from the settings last read or set keeps the flags not touched below, such as
    // hardware flow control.
    termios t = tios_;
    // Binary line: no line discipline between us and the bytes.
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // CLOCAL ignores the modem control lines; CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB);
    static constexpr tcflag_t Sizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= Sizes[state.byteSize - 5];
    if (state.parity != 0) {
        t.c_cflag |= PARENB;
        if (state.parity == 1)
            t.c_cflag |= PARODD;
        t.c_iflag |= INPCK;
    } else {
        t.c_iflag &= ~tcflag_t(INPCK);
    }
    if (state.stopBits == 2)
        t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0)
        return false;
    if (tcsetattr(fd_, TCSANOW, &t) != 0)
        return false;
    // Kept only once tcsetattr has succeeded, so a refused change leaves the stored settings as
    // they were.
    tios_ = t;
    return true;
}

bool PosixSerialPort::getTimeouts(PortTimeouts& timeouts)
{
    if (fd_ < 0)
        return false;
    timeouts = timeouts_;
    return true;
}

bool PosixSerialPort::setTimeouts(const PortTimeouts& timeouts)
{
    if (fd_ < 0)
        return false;
    timeouts_ = timeouts;
    return true;
}

bool PosixSerialPort::purge()
{
    return fd_ >= 0 && tcflush(fd_, TCIOFLUSH) == 0;
}

bool PosixSerialPort::write(const std::uint8_t* data, std::size_t size, std::size_t& written)
{
    written = 0;
    if (fd_ < 0 || lost_)
        return false;
    // One deadline for the whole call, not for each piece: a constant of 50, a multiplier of 2 and
    // 10 bytes give 70 ms.
    const std::int64_t deadline =
        monoMicros() + std::int64_t(timeouts_.writeTotalConstant + timeouts_.writeTotalMultiplier * size) * 1000;
    while (written < size) {
        const ssize_t n = ::write(fd_, data + written, size - written);
        if (n > 0) {
            written += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return failWith(errno, deadline);
        // Reached when the driver took nothing. On a time-out the call fails, and written tells
        // how many bytes the driver had taken by then.
        const short ev = waitFor(fd_, POLLOUT, deadline);
        if (ev == 0)
            return false;
        if (ev & (POLLERR | POLLHUP | POLLNVAL))
            return failWith(EIO, deadline);
    }
    return true;
}

bool PosixSerialPort::read(std::uint8_t* data, std::size_t size, std::size_t& got)
{
    got = 0;
    if (fd_ < 0 || lost_)
        return false;
    // With a constant and multiplier of 0 the deadline passes at once, yet bytes already waiting
    // are still returned, since each round reads before it waits.
    const std::int64_t deadline =
        monoMicros() + std::int64_t(timeouts_.readTotalConstant + timeouts_.readTotalMultiplier * size) * 1000;
    while (got < size) {
        const ssize_t n = ::read(fd_, data + got, size - got);
        if (n > 0) {
            got += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // With VMIN = VTIME = 0 an empty line reads 0 bytes: wait in poll.
        // Hang-up or a removed device (EIO, ENXIO): gone.
        if (n < 0 && errno != EAGAIN)
            return failWith(errno, deadline);
        const short ev = waitFor(fd_, POLLIN, deadline);
        if (ev == 0)
            return true; // time-out with what came
        // A hang-up with bytes still to read reads them first.
        if ((ev & (POLLERR | POLLNVAL)) || ((ev & POLLHUP) && !(ev & POLLIN)))
            return failWith(EIO, deadline);
    }
    return true;
}
