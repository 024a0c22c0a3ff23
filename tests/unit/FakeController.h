#pragma once
// A scripted controller behind RegisterIo: holding and input register images,
// chosen reads that fail, and a log of every read and write.
#include "link/RegisterIo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

class FakeController final : public RegisterIo {
public:
    static constexpr int Registers = 500;

    struct Read {
        int function; // 3 holding, 4 input
        int address;
        int count;
    };
    struct Write {
        int address;
        std::int32_t value; // as the caller passed it
        bool operator==(const Write&) const = default;
    };

    std::array<std::uint16_t, Registers> holding{};
    std::array<std::uint16_t, Registers> input{};

    std::vector<Read> reads; // every request, failed ones included
    std::vector<Write> writes;

    // A read fails when it covers a register marked here, or when the hook says so.
    std::set<std::pair<int, int>> failing; // (function, address)
    std::function<bool(const Read&)> readFails;

    void setHolding(int address, int value) { holding[std::size_t(address)] = std::uint16_t(value); }
    void setInput(int address, int value) { input[std::size_t(address)] = std::uint16_t(value); }
    void failHolding(int address) { failing.insert({3, address}); }
    void failInput(int address) { failing.insert({4, address}); }
    void clearFailures()
    {
        failing.clear();
        readFails = nullptr;
    }
    std::int16_t holdingValue(int address) const { return std::int16_t(holding[std::size_t(address)]); }
    int readsOf(int function, int address) const
    {
        return int(std::count_if(reads.begin(), reads.end(),
                                 [&](const Read& r) { return r.function == function && r.address == address; }));
    }

    std::int32_t ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                               std::uint16_t countHigh, std::uint16_t countLow) override
    {
        const Read r{function, addressHigh * 256 + addressLow, countHigh * 256 + countLow};
        reads.push_back(r);
        if (function != 3 && function != 4)
            return NoValue;
        if (r.count < 1 || r.address + r.count > Registers)
            return NoValue;
        for (int a = r.address; a < r.address + r.count; ++a)
            if (failing.count({r.function, a}))
                return NoValue;
        if (readFails && readFails(r))
            return NoValue;
        const auto& image = function == 3 ? holding : input;
        for (int i = 0; i < r.count; ++i)
            values_[std::size_t(i)] = image[std::size_t(r.address + i)];
        return 1;
    }

    // The controller takes the low 16 bits.
    void WriteRegister(std::int32_t address, std::int32_t value) override
    {
        writes.push_back({address, value});
        if (address >= 0 && address < Registers)
            holding[std::size_t(address)] = std::uint16_t(value);
    }

    const std::array<std::uint16_t, 500>& RegisterValues() const override { return values_; }

private:
    std::array<std::uint16_t, 500> values_{};
};
