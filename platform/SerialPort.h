#pragma once
// A serial port used synchronously, with per-call time-outs.
#include <cstddef>
#include <cstdint>
#include <string>

// Line settings of the device-control block that the link changes; the
// implementation keeps every other setting of the device as it found it.
struct PortState {
    std::uint32_t baudRate = 0;
    std::uint8_t byteSize = 8;
    std::uint8_t parity = 0;   // 0 none, 1 odd, 2 even
    std::uint8_t stopBits = 0; // 0 one, 2 two
};

// Time-outs in milliseconds: a read of k bytes returns when k bytes came or
// after readTotalConstant + k * readTotalMultiplier, with what came.
struct PortTimeouts {
    std::uint32_t readInterval = 0;
    std::uint32_t readTotalMultiplier = 0;
    std::uint32_t readTotalConstant = 0;
    std::uint32_t writeTotalMultiplier = 0;
    std::uint32_t writeTotalConstant = 0;
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens an existing device for exclusive use. False when it is missing,
    // is no terminal or is already in use.
    virtual bool open(const std::string& device) = 0;
    // The errno of the last open that failed (0 when unknown or after one that succeeded).
    virtual int openError() const { return 0; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual bool setupQueues(std::size_t inBytes, std::size_t outBytes) = 0;
    virtual bool getState(PortState& state) = 0;
    virtual bool setState(const PortState& state) = 0;
    virtual bool getTimeouts(PortTimeouts& timeouts) = 0;
    virtual bool setTimeouts(const PortTimeouts& timeouts) = 0;

    // Drops what is pending in both directions.
    virtual bool purge() = 0;
    // One synchronous write; false when the system refused it.
    virtual bool write(const std::uint8_t* data, std::size_t size, std::size_t& written) = 0;
    // One synchronous read bounded by the read time-outs; false on an error
    // of the device (a hang-up included), true with got < size on time-out.
    virtual bool read(std::uint8_t* data, std::size_t size, std::size_t& got) = 0;

    // True once a read or write found the device gone (unplugged, or the
    // other end of the line closed); the calls then fail at once. Cleared by
    // the next open.
    virtual bool lost() const { return false; }
};
