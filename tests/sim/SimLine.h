#pragma once
// The master's side of the simulator's pty for tests: the slave opened and
// set up the way the program opens its port (raw, 8 data bits).
#include "link/Crc.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <termios.h>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes withCrc(Bytes bytes)
{
    const std::uint16_t crc = modbusCrc(bytes.data(), bytes.size());
    bytes.push_back(std::uint8_t(crc & 0xFF));
    bytes.push_back(std::uint8_t(crc >> 8));
    return bytes;
}

// A request of 8 bytes: slave, function, address, operand (count or value).
inline Bytes request(int slave, int function, int address, int operand)
{
    return withCrc({std::uint8_t(slave), std::uint8_t(function), std::uint8_t(address >> 8),
                    std::uint8_t(address & 0xFF), std::uint8_t(operand >> 8), std::uint8_t(operand & 0xFF)});
}

std::uint64_t monoMicros();

class SimLine {
public:
    explicit SimLine(const std::string& path, speed_t speed = B9600, bool twoStops = false);
    ~SimLine();
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void setLine(speed_t speed, bool twoStops);
    void send(const Bytes& bytes);
    // Reads until `count` bytes came or the time is up.
    Bytes receive(std::size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
    Bytes transact(const Bytes& bytes, std::size_t count,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(500))
    {
        send(bytes);
        return receive(count, timeout);
    }
    // True when the other side has gone (hang-up or error) within the time.
    bool hungUp(std::chrono::milliseconds timeout);
    void close();

    // Monotonic times of the first and last byte of the last receive().
    std::uint64_t firstByteAt = 0;
    std::uint64_t lastByteAt = 0;
    std::uint64_t sentAt = 0;

private:
    int fd_ = -1;
};
