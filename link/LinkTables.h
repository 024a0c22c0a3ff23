#pragma once
// Per-baud timing and the port tables, indexed as in comcnf.dat.
#include <array>
#include <cstdint>

inline constexpr std::array<std::uint32_t, 5> BaudRates{1200, 2400, 4800, 9600, 19200};
// µs from the send start until the master listens for the reply.
inline constexpr std::array<std::uint32_t, 5> ReplyDelay{64160, 32080, 16040, 8020, 4010};
// µs waited per awaited byte before the port read that collects a reply.
inline constexpr std::array<std::uint32_t, 5> ByteTime{10087, 5041, 2520, 1260, 630};
// Longest µs wait for each further byte of a write's echo.
inline constexpr std::array<std::uint32_t, 5> EchoByteTimeout{115200, 57600, 28800, 14400, 7200};

inline constexpr std::array<std::uint8_t, 3> ParityCodes{0, 1, 2}; // none, odd, even
inline constexpr std::array<std::uint8_t, 2> StopBitCodes{0, 2};   // one, two
// The items of the communication dialog's parity and stop bit lists.
inline constexpr std::array<const char*, 3> ParityItems{"none", "odd", "even"};
inline constexpr std::array<const char*, 2> StopBitItems{"1", "2"};

// Index 9 names no port.
inline constexpr std::array<const char*, 10> PortNames{"COM1", "COM2", "COM3", "COM4", "COM5",
                                                       "COM6", "COM7", "COM8", "COM9", ""};

inline constexpr bool validBaudIndex(int i)
{
    return i >= 0 && i < int(BaudRates.size());
}
inline constexpr bool validParityIndex(int i)
{
    return i >= 0 && i < int(ParityCodes.size());
}
inline constexpr bool validStopBitsIndex(int i)
{
    return i >= 0 && i < int(StopBitCodes.size());
}
inline constexpr const char* portName(int i)
{
    return i >= 0 && i < int(PortNames.size()) ? PortNames[std::size_t(i)] : "";
}
