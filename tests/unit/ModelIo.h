/*
 * Answers register reads and writes straight from a ControllerModel held by reference, so the
 * model must outlive this object. An accepted read copies the requested words to the start of
 * values_, where RegisterValues exposes them until the next accepted read overwrites them.
 */
#pragma once
// The simulated controller's register map behind RegisterIo, in process:
// what the program reads over the line, without the line.
#include "link/RegisterIo.h"
#include "sim/ControllerModel.h"

class ModelIo final : public RegisterIo {
public:
    explicit ModelIo(ControllerModel& model) : model_(model) {}

    int requests = 0;

    std::int32_t ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                               std::uint16_t countHigh, std::uint16_t countLow) override
    {
        // Counted before the range check, so refused reads count too.
        ++requests;
        const int address = addressHigh * 256 + addressLow;
        const int count = countHigh * 256 + countLow;
        const int size = function == 3 ? ControllerModel::HoldingCount : ControllerModel::InputCount;
        // A refused read leaves values_ untouched, so the caller must look at the result before
        // using the words.
        if ((function != 3 && function != 4) || count < 1 || address + count > size)
            return NoValue;
        for (int i = 0; i < count; ++i)
            values_[std::size_t(i)] = function == 3 ? model_.holding(address + i) : model_.input(address + i);
        return 1;
    }
    void WriteRegister(std::int32_t address, std::int32_t value) override
    {
        model_.writeHolding(address, std::uint16_t(value));
    }
    const std::array<std::uint16_t, 500>& RegisterValues() const override { return values_; }

private:
    ControllerModel& model_;
    std::array<std::uint16_t, 500> values_{};
};
