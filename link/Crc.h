#pragma once
#include <cstddef>
#include <cstdint>

// CRC-16 of Modbus RTU (start 0xFFFF, polynomial 0xA001, bitwise).
// The low byte goes first on the line.
std::uint16_t modbusCrc(const std::uint8_t* data, std::size_t size);
