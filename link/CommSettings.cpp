#include "link/CommSettings.h"
#include "platform/Language.h"

#include "link/LinkTables.h"

// clang-format off
constexpr const char* const ComportTexts[LanguageCount][ComportText::Count] = {
    {"Comport Ayarları", "", "Baud Hızı", "Ayarlar...", "Stop Bit", "Parity"},
    {"Comport Settings", "", "Baud Rate", "Settings...", "Stop Bit", "Parity"},
    {"Übertragungsparameter", "", "Baudrate", "Konfigurationen...", "Stopbits", "Parität"},
};
static_assert(hasEveryLanguage(ComportTexts), "ComportTexts: a language without its texts");
// clang-format on

// The German stop-bit prompt ends with a blank.
// clang-format off
constexpr const char* const CommTexts[LanguageCount][CommText::Count] = {
    {"Lütfen Slave ID'yi seçiniz", "Lütfen Parity Bit seçiniz", "Lütfen Stop Bit seçiniz",
     "Lütfen Baud Hızını seçiniz", "Lütfen portu seçiniz", ""},
    {"Please enter Slave ID", "Please select Parity Bit", "Please select Stop Bit", "Please select Baud Rate",
     "Please select Port", ""},
    {"Bitte Slave ID-Adresse auswählen", "Bitte Paritätsbit auswählen", "Bitte Stopbits auswählen ",
     "Bitte Baudrate auswählen", "Bitte Port auswählen", ""},
};
static_assert(hasEveryLanguage(CommTexts), "CommTexts: a language without its texts");
// clang-format on

const char* comportText(int language, ComportText::Entry entry)
{
    return tableText(ComportTexts, language, entry);
}

const char* commText(int language, CommText::Entry entry)
{
    return tableText(CommTexts, language, entry);
}

CommChoice choiceForSettings(LinkSettings& s)
{
    CommChoice choice;
    // Takes the index by reference because a bad one is repaired in the settings while the dialog
    // gets -1: BaudIndex 7 yields choice.baud -1 and leaves BaudIndex at 3.
    const auto pick = [](std::int16_t& index, bool valid, std::int16_t reset) {
        if (valid)
            return int(index);
        index = reset;
        return -1;
    };
    choice.port = pick(s.ComPortIndex, s.ComPortIndex >= 0 && s.ComPortIndex < PortChoices, 0);
    choice.baud = pick(s.BaudIndex, validBaudIndex(s.BaudIndex), 3);
    choice.stopBits = pick(s.StopBitsIndex, validStopBitsIndex(s.StopBitsIndex), 0);
    choice.parity = pick(s.ParityIndex, validParityIndex(s.ParityIndex), 0);
    choice.slaveIdText =
        s.SlaveId >= MinSlaveId && s.SlaveId <= MaxSlaveId ? std::to_string(s.SlaveId) : std::string("1");
    return choice;
}

std::string linkSettingsText(int port, int baud, int stopBits, int parity, int slaveId)
{
    // parseLinkSettings reads one character for each of the first four numbers and the rest as
    // slave id, so the indices must stay single digits: 0, 3, 0, 0 and 17 give "030017".
    return std::to_string(port) + std::to_string(baud) + std::to_string(stopBits) + std::to_string(parity) +
           std::to_string(slaveId);
}

CommCheck checkCommChoice(const CommChoice& c)
{
    CommCheck check;
    const auto missing = [&check](CommText::Entry prompt) {
        check.kind = CommCheck::MissingChoice;
        check.prompt = prompt;
        return check;
    };
    if (c.port < 0)
        return missing(CommText::SelectPort);
    if (c.baud < 0)
        return missing(CommText::SelectBaud);
    if (c.stopBits < 0)
        return missing(CommText::SelectStopBit);
    if (c.parity < 0)
        return missing(CommText::SelectParity);
    if (c.slaveIdText.empty())
        return missing(CommText::EnterSlaveId);

    // The converted number is what gets written, not the typed text, so "+05" is saved as 5.
    const auto id = toInteger(c.slaveIdText);
    if (!id) {
        check.kind = CommCheck::NotInteger;
        return check;
    }
    // Only the low byte of the id goes into a frame; outside 1..247 it would
    // address another slave or every slave.
    if (*id < MinSlaveId || *id > MaxSlaveId) {
        check.kind = CommCheck::SlaveIdRefused;
        check.prompt = CommText::EnterSlaveId;
        return check;
    }
    check.fileText = linkSettingsText(c.port, c.baud, c.stopBits, c.parity, *id);
    return check;
}
