/*
 * Folds each byte into the low end of a 16-bit remainder and shifts it out bit by bit; with size 0
 * the result is 0xFFFF.
 */
#include "link/Crc.h"

std::uint16_t modbusCrc(const std::uint8_t* data, std::size_t size)
{
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool lsb = crc & 1u;
            crc >>= 1;
            if (lsb)
                crc ^= 0xA001;
        }
    }
    return crc;
}
