/*
 * Drives the test's end of the serial line: opening sets raw mode, send() writes a whole frame and
 * stamps its start, and receive() collects bytes against a deadline and stamps the first and last.
 * All stamps come from one monotonic clock, so their differences give latencies.
 */
#include "SimLine.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

std::uint64_t monoMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1'000'000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

SimLine::SimLine(const std::string& path, speed_t speed, bool twoStops)
{
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0)
        setLine(speed, twoStops);
}

SimLine::~SimLine()
{
    close();
}

void SimLine::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        // Marks the line closed, so the destructor does nothing after an explicit close().
        fd_ = -1;
    }
}

void SimLine::setLine(speed_t speed, bool twoStops)
{
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~tcflag_t(CSTOPB | PARENB);
    if (twoStops)
        t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    tcsetattr(fd_, TCSANOW, &t);
    // Drops bytes queued in both directions, so nothing sent under the old settings is read under
    // the new ones.
    tcflush(fd_, TCIOFLUSH);
}

void SimLine::send(const Bytes& bytes)
{
    sentAt = monoMicros();
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A full buffer (EAGAIN) or a signal (EINTR) repeats the write with what remains; another
        // error ends the send.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

Bytes SimLine::receive(std::size_t count, std::chrono::milliseconds timeout)
{
    Bytes got;
    firstByteAt = lastByteAt = 0;
    const std::uint64_t deadline = monoMicros() + std::uint64_t(timeout.count()) * 1000;
    while (got.size() < count) {
        const std::uint64_t now = monoMicros();
        if (now >= deadline)
            break;
        pollfd p{fd_, POLLIN, 0};
        // The + 1 rounds up: with 400 microseconds left the division gives 0, and poll() would
        // spin instead of wait.
        if (poll(&p, 1, int((deadline - now) / 1000) + 1) <= 0)
            continue;
        // A hang-up ends the read only once no data is pending.
        if (!(p.revents & POLLIN))
            break;
        std::uint8_t buffer[256];
        const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
        if (n <= 0)
            break;
        const std::uint64_t at = monoMicros();
        if (got.empty())
            firstByteAt = at;
        lastByteAt = at;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

bool SimLine::hungUp(std::chrono::milliseconds timeout)
{
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, int(timeout.count())) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    std::uint8_t b;
    const ssize_t n = ::read(fd_, &b, 1);
    return n == 0 || (n < 0 && errno == EIO);
}
