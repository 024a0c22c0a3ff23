#include "paramset/SerialSettingNotice.h"

#include "link/CommSettings.h"
#include "link/LinkTables.h"
#include "platform/Language.h"
#include "rules/Registers.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

namespace NoticeText {
enum Entry { NowUses, SetCommunication, SlaveId, Count };
}

// The menu path is the main window's own captions.
// clang-format off
constexpr const char* const NoticeTexts[LanguageCount][NoticeText::Count] = {
    {
        "Cihaz yeni ayarı onayladı ve artık bunu kullanıyor: ",
        "Cihaza yeniden ulaşmak için Ayarlar > Haberleşme ayarını da aynı değere getirin.",
        "Slave ID",
    },
    {
        "The controller confirmed the new setting and now uses it: ",
        "To reach the controller again, set Setting > Communication to the same value.",
        "Slave ID",
    },
    {
        "Das Gerät hat die neue Einstellung bestätigt und verwendet sie jetzt: ",
        "Um das Gerät wieder zu erreichen, stellen Sie unter Einstellungen > Schnittstellenparameter denselben Wert ein.",
        "Slave ID",
    },
};
static_assert(hasEveryLanguage(NoticeTexts), "NoticeTexts: a language without its texts");
// clang-format on

struct Setting {
    int reg;
    std::int16_t LinkSettings::*own;
};
// In the order of the page's rows.
constexpr std::array<Setting, 4> Settings{{
    {.reg = Holding::SADR, .own = &LinkSettings::SlaveId},
    {.reg = Holding::BAUD, .own = &LinkSettings::BaudIndex},
    {.reg = Holding::PRTY, .own = &LinkSettings::ParityIndex},
    {.reg = Holding::STPB, .own = &LinkSettings::StopBitsIndex},
}};

std::string settingName(int reg, int language)
{
    switch (reg) {
    case Holding::BAUD: return comportText(language, ComportText::Baud);
    case Holding::PRTY: return comportText(language, ComportText::ParityBit);
    case Holding::STPB: return comportText(language, ComportText::StopBit);
    default: break;
    }
    return tableText(NoticeTexts, language, NoticeText::SlaveId);
}

std::string valueText(int reg, int value)
{
    switch (reg) {
    case Holding::BAUD:
        if (validBaudIndex(value))
            return std::to_string(BaudRates[std::size_t(value)]);
        break;
    case Holding::PRTY:
        if (validParityIndex(value))
            return ParityItems[std::size_t(value)];
        break;
    case Holding::STPB:
        if (validStopBitsIndex(value))
            return StopBitItems[std::size_t(value)];
        break;
    default: break;
    }
    return std::to_string(value);
}

} // namespace

std::string serialSettingNotice(const std::vector<ConfirmedWrite>& confirmed, const LinkSettings& link, int language)
{
    std::string named;
    for (const Setting& setting : Settings) {
        // The value the controller confirmed last.
        std::optional<int> value;
        for (const ConfirmedWrite& write : confirmed)
            if (write.address == setting.reg)
                value = std::int16_t(std::uint16_t(write.value));
        if (!value || *value == link.*setting.own)
            continue;
        named +=
            (named.empty() ? "" : ", ") + settingName(setting.reg, language) + " " + valueText(setting.reg, *value);
    }
    if (named.empty())
        return {};
    return tableText(NoticeTexts, language, NoticeText::NowUses) + named + ".\n" +
           tableText(NoticeTexts, language, NoticeText::SetCommunication);
}
