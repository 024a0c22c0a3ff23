#include "link/Crc.h"

#include <gtest/gtest.h>

TEST(Crc, KnownFrames)
{
    // Read of holding registers 0..1 at slave 1: 01 03 00 00 00 02 C4 0B.
    const std::uint8_t read[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x02};
    EXPECT_EQ(modbusCrc(read, 6), 0x0BC4);
    // Write of 3 to register 1 at slave 17: 11 06 00 01 00 03 9A 9B.
    const std::uint8_t write[] = {0x11, 0x06, 0x00, 0x01, 0x00, 0x03};
    EXPECT_EQ(modbusCrc(write, 6), 0x9B9A);
}
