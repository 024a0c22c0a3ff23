#pragma once
#include "platform/SerialPort.h"

#include <termios.h>

// termios serial port, used exclusively: an flock, so that a device that
// another program of ours holds fails to open, as in use, and on a real tty
// TIOCEXCL too. The exclusive mode is cleared before every close, since it
// outlives the close while any other process holds the device open. A
// pseudo-terminal gets none: its exclusive mode lives as long as its other
// end, so a process killed while holding it would leave it locked; the flock
// ends with the process.
class PosixSerialPort final : public SerialPort {
public:
    PosixSerialPort() = default;
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    bool open(const std::string& device) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    int openError() const override { return openError_; }

    bool setupQueues(std::size_t inBytes, std::size_t outBytes) override;
    bool getState(PortState& state) override;
    bool setState(const PortState& state) override;
    bool getTimeouts(PortTimeouts& timeouts) override;
    bool setTimeouts(const PortTimeouts& timeouts) override;

    bool purge() override;
    bool write(const std::uint8_t* data, std::size_t size, std::size_t& written) override;
    bool read(std::uint8_t* data, std::size_t size, std::size_t& got) override;
    bool lost() const override { return lost_; }

    int fd() const { return fd_; }

private:
    // A read or write error: the device is gone (lost_ set) or, for any
    // other error, the call waits out its deadline as a stuck line does.
    bool failWith(int error, std::int64_t deadline);

    int fd_ = -1;
    bool lost_ = false;
    int openError_ = 0;
    bool exclusive_ = false; // TIOCEXCL set by us
    termios tios_{};
    bool haveTios_ = false;
    PortTimeouts timeouts_{};
};

// Whether the descriptor is the slave side of a pseudo-terminal.
bool isPseudoTerminal(int fd);

// Maps speeds in baud to termios speed codes; B0 for a speed it lacks.
speed_t termiosSpeed(std::uint32_t baud);
std::uint32_t baudFromTermios(speed_t speed);
