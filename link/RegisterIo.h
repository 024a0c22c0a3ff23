#pragma once
// What the rules, the pages and the login need of the controller link.
#include <array>
#include <cstdint>

inline constexpr std::int32_t NoValue = 32767;

class RegisterIo {
public:
    virtual ~RegisterIo() = default;

    // Function 3 (holding) or 4 (input); the start address and the count as
    // bytes, as on the line. 1 on success, NoValue when the read failed.
    // On success RegisterValues()[i] holds register start + i.
    virtual std::int32_t ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                                       std::uint16_t countHigh, std::uint16_t countLow) = 0;
    // Function 6. Only the low 16 bits of the value are sent. The caller
    // learns nothing of the outcome.
    virtual void WriteRegister(std::int32_t address, std::int32_t value) = 0;

    // Raw 16-bit words of the last successful read.
    virtual const std::array<std::uint16_t, 500>& RegisterValues() const = 0;

    // Conveniences over ReadRegisters.
    std::int32_t readHolding(int address, int count = 1)
    {
        return ReadRegisters(3, std::uint16_t(address / 256), std::uint16_t(address % 256), 0, std::uint16_t(count));
    }
    std::int32_t readInput(int address, int count = 1)
    {
        return ReadRegisters(4, std::uint16_t(address / 256), std::uint16_t(address % 256), 0, std::uint16_t(count));
    }
    // Entry i of the last read as the controller's signed word.
    std::int16_t value(int i) const { return std::int16_t(RegisterValues()[std::size_t(i)]); }
    // Entry i as the raw word 0..65535.
    std::uint16_t word(int i) const { return RegisterValues()[std::size_t(i)]; }
};
