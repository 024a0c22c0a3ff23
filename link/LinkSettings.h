#pragma once
// The link settings and the file comcnf.dat that holds them.
#include <cstdint>
#include <optional>
#include <string>

struct LinkSettings {
    std::int16_t ComPortIndex = 0;
    std::int16_t BaudIndex = 3;
    std::int16_t StopBitsIndex = 0;
    std::int16_t ParityIndex = 0;
    std::string SlaveIdText;
    std::int16_t SlaveId = 0;

    // COM1, 9600 baud, one stop bit, no parity, slave 1.
    void setDefaults();
};

inline constexpr const char* LinkSettingsFile = "comcnf.dat";
// Characters of comcnf.dat that are read at most; the rest is ignored.
inline constexpr std::size_t LinkSettingsMaxChars = 64;

// Fills the settings from the file's bytes. The fields are converted in
// order; at the first that is no integer the text that failed is returned
// and the fields before it keep their new values.
std::optional<std::string> parseLinkSettings(const std::string& bytes, LinkSettings& settings);

// The class library's string to integer: optional sign, decimal digits.
std::optional<std::int32_t> toInteger(const std::string& text);
