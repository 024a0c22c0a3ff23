#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, a reader
// that takes typed values from the input, and a check that stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A finding: the message and a crash, which libFuzzer keeps as a reproducer
// and the corpus run reports as a failed test.
[[noreturn]] inline void fuzzFailure(const char* file, int line, const char* condition, const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, condition, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fuzzFailure(__FILE__, __LINE__, #condition, (detail));                                                     \
    } while (0)

// Takes values from the front of the input; past its end every value is 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t left() const { return pos_ < size_ ? size_ - pos_ : 0; }

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t word() // high byte first, as on the line
    {
        const std::uint16_t high = byte();
        return std::uint16_t(high << 8 | byte());
    }
    bool flag() { return byte() & 1; }
    std::vector<std::uint8_t> bytes(std::size_t count)
    {
        std::vector<std::uint8_t> out;
        while (count-- > 0 && !empty())
            out.push_back(byte());
        return out;
    }
    std::string text(std::size_t count)
    {
        const std::vector<std::uint8_t> b = bytes(count);
        return std::string(b.begin(), b.end());
    }
    std::string rest() { return text(left()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

inline std::string hexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char h[4];
    for (const std::uint8_t b : bytes) {
        std::snprintf(h, sizeof h, "%02X ", b);
        out += h;
    }
    return out;
}
