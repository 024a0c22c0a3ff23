#pragma once
// The checks and texts of the communication settings dialog, without the dialog.
#include "link/LinkSettings.h"
#include "platform/Language.h"

#include <string>

// Texts of the dialog [language][entry]; entry 1 is unused and empty.
namespace ComportText {
enum Entry { GroupBox1 = 0, Baud = 2, Caption = 3, StopBit = 4, ParityBit = 5, Count = 6 };
}
extern const char* const ComportTexts[LanguageCount][ComportText::Count];

// Prompts of a failed save [language][entry]; entry 5 is unused and empty.
namespace CommText {
enum Entry { EnterSlaveId = 0, SelectParity = 1, SelectStopBit = 2, SelectBaud = 3, SelectPort = 4, Count = 6 };
}
extern const char* const CommTexts[LanguageCount][CommText::Count];

// Dialog texts in UTF-8; a language outside 0..2 reads as English.
const char* comportText(int language, ComportText::Entry entry);
const char* commText(int language, CommText::Entry entry);

// What the dialog shows: the list indices (-1 = no chosen item) and the slave-id text.
struct CommChoice {
    int port = -1;
    int baud = -1;
    int stopBits = -1;
    int parity = -1;
    std::string slaveIdText;
};

inline constexpr int PortChoices = 9;
inline constexpr int MinSlaveId = 1;
inline constexpr int MaxSlaveId = 247;

// The choice for the settings of the main window. An index outside its list
// leaves the list without a chosen item and is reset in the settings to its
// default; a slave id outside 1..247 shows as "1".
CommChoice choiceForSettings(LinkSettings& settings);

struct CommCheck {
    // clang-format off
    enum Kind {
        Save,           // fileText is what comcnf.dat is to hold
        MissingChoice,  // prompt; comcnf.dat is then rewritten with the defaults
        SlaveIdRefused, // prompt; nothing is written
        NotInteger,     // the slave-id text is no integer; nothing is written
    };
    // clang-format on
    Kind kind = Save;
    CommText::Entry prompt = CommText::EnterSlaveId;
    std::string fileText;
};

// Checks in the dialog's order: port, baud rate, stop bits, parity, slave id.
CommCheck checkCommChoice(const CommChoice& choice);

// comcnf.dat for the settings: five decimal numbers without separator.
std::string linkSettingsText(int port, int baud, int stopBits, int parity, int slaveId);
// comcnf.dat holding the defaults (COM1, 9600 baud, one stop bit, no parity, slave 1).
inline constexpr const char* DefaultLinkSettingsText = "03001";

// Keys that the slave-id edit takes: the digits and backspace.
inline constexpr bool slaveIdKeyPasses(char32_t key)
{
    return (key >= U'0' && key <= U'9') || key == U'\b';
}
