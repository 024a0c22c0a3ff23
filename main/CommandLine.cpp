/*
 * Decides, before any window exists, whether the start goes on: answerCommandLine looks at the
 * arguments first and at the display variables second, and returns an exit code or nothing. Help
 * and version go to out with code 0; a refused argument goes to err with code 2, a missing display
 * to err with code 1. The wording comes from one table, indexed by language and then by
 * CommandText, and lang.dat is read only on the paths that may print.
 */
#include "main/CommandLine.h"

#include "main/TForm1.h"
#include "platform/Language.h"

#include <cstdlib>
#include <string_view>

namespace {

// The values are column indices into CommandTexts, so their order must match the order of the
// strings in each language's row.
enum CommandText { Usage, UnknownOption, TryHelp, NoDisplay, CommandTextCount };

// The unknown option follows its text, on the same line.
// clang-format off
constexpr const char* const CommandTexts[LanguageCount][CommandTextCount] = {
    {
        "Kullanım: zulkp30 [-h | --help | --version]\n"
        "Bir ZUL proses kontrolörünü seri hat üzerinden (Modbus RTU) ayarlar ve izler.\n"
        "\n"
        "  -h, --help   bu yardımı gösterir ve çıkar\n"
        "  --version    sürümü gösterir ve çıkar\n"
        "\n"
        "COM1 ile COM9 arası portlar, ZUL_COM1 ile ZUL_COM9 arası ortam değişkenlerinin\n"
        "adlandırdığı cihazlardır (örneğin ZUL_COM1=/dev/ttyUSB0); bir değişken yoksa\n"
        "/dev/ttyS0 ile /dev/ttyS8 arasıdır. Çalışma klasöründe iki dosya bulunur:\n"
        "comcnf.dat, iletişim ayarları (Ayarlar > Haberleşme ile kaydedilir; o olmadan\n"
        "hiçbir port açılmaz), ve lang.dat, dil. Bir ekran gerekir: DISPLAY,\n"
        "WAYLAND_DISPLAY veya QT_QPA_PLATFORM (örneğin offscreen).\n",
        "zulkp30: bilinmeyen seçenek: ",
        "Yardım için: zulkp30 --help\n",
        "zulkp30: ekran yok (DISPLAY, WAYLAND_DISPLAY ve QT_QPA_PLATFORM tanımlı değil); "
        "program bir masaüstü oturumunda çalışır.\n",
    },
    {
        "Usage: zulkp30 [-h | --help | --version]\n"
        "Configures and watches a ZUL process controller over a serial line (Modbus RTU).\n"
        "\n"
        "  -h, --help   show this help and exit\n"
        "  --version    show the version and exit\n"
        "\n"
        "The ports COM1 to COM9 are the devices named by the environment variables\n"
        "ZUL_COM1 to ZUL_COM9 (e.g. ZUL_COM1=/dev/ttyUSB0), else /dev/ttyS0 to /dev/ttyS8.\n"
        "The working folder holds two files: comcnf.dat, the communication settings\n"
        "(saved from Setting > Communication; without it no port is opened), and\n"
        "lang.dat, the language. A display is needed: DISPLAY, WAYLAND_DISPLAY or\n"
        "QT_QPA_PLATFORM (e.g. offscreen).\n",
        "zulkp30: unknown option: ",
        "Try: zulkp30 --help\n",
        "zulkp30: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); "
        "the program runs in a desktop session.\n",
    },
    {
        "Aufruf: zulkp30 [-h | --help | --version]\n"
        "Konfiguriert und beobachtet einen ZUL-Prozessregler über eine serielle Leitung (Modbus RTU).\n"
        "\n"
        "  -h, --help   diese Hilfe zeigen und beenden\n"
        "  --version    die Version zeigen und beenden\n"
        "\n"
        "Die Ports COM1 bis COM9 sind die Geräte, die die Umgebungsvariablen ZUL_COM1\n"
        "bis ZUL_COM9 nennen (z. B. ZUL_COM1=/dev/ttyUSB0), sonst /dev/ttyS0 bis /dev/ttyS8.\n"
        "Im Arbeitsordner liegen zwei Dateien: comcnf.dat, die Schnittstellenparameter\n"
        "(gespeichert unter Einstellungen > Schnittstellenparameter; ohne sie wird kein\n"
        "Port geöffnet), und lang.dat, die Sprache. Eine Anzeige ist nötig: DISPLAY,\n"
        "WAYLAND_DISPLAY oder QT_QPA_PLATFORM (z. B. offscreen).\n",
        "zulkp30: unbekannte Option: ",
        "Hilfe: zulkp30 --help\n",
        "zulkp30: keine Anzeige (DISPLAY, WAYLAND_DISPLAY und QT_QPA_PLATFORM sind nicht gesetzt); "
        "das Programm läuft in einer Desktop-Sitzung.\n",
    },
};
// A row missing at the end of the table would still compile, filled with null pointers, so the
// check is made at build time.
static_assert(hasEveryLanguage(CommandTexts), "CommandTexts: a language without its texts");
// clang-format on

// The language of lang.dat as the start-up reads it; English without one.
int folderLanguage()
{
    // 1 is the English row of CommandTexts; Turkish is 0 and German 2.
    return readLanguageFileLanguage().value_or(1);
}

// A variable set to the empty string counts as unset: getenv gives null for an unset one and a
// pointer to a zero byte for an empty one.
bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    // The null test has to come first, since reading through a null pointer is undefined.
    return value && *value;
}

// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set and not empty.
bool displayNamed()
{
    return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("QT_QPA_PLATFORM");
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    // argv[0] is the program's name, so the first real argument is argv[1].
    if (argc > 1) {
        const int language = folderLanguage();
        // The view makes == compare the characters; on the bare pointers it would compare
        // addresses.
        const std::string_view first = argv[1];
        if (argc == 2 && (first == "-h" || first == "--help")) {
            std::fputs(tableText(CommandTexts, language, Usage), out);
            return 0;
        }
        if (argc == 2 && first == "--version") {
            // Adjacent string literals are joined when compiling, so ZUL_VERSION has to be a
            // string literal itself. This line is the same in every language.
            std::fputs("zulkp30 (ZUL KP30 PC Software) " ZUL_VERSION "\n", out);
            return 0;
        }
        // The first argument that is none of them; a second one after a good one.
        const char* unknown = argv[1];
        // A good first option gets here only with argc of 3 or more, because argc == 2 has
        // returned above, so argv[2] exists. Example: "--version foo" names foo, and "foo
        // --version" names foo too.
        if (first == "-h" || first == "--help" || first == "--version")
            unknown = argv[2];
        std::fputs(tableText(CommandTexts, language, UnknownOption), err);
        std::fputs(unknown, err);
        std::fputs("\n", err);
        std::fputs(tableText(CommandTexts, language, TryHelp), err);
        return 2;
    }
    // This tests only that a display is named, not that it answers: a DISPLAY with a wrong value
    // still returns nothing here.
    if (!displayNamed()) {
        std::fputs(tableText(CommandTexts, folderLanguage(), NoDisplay), err);
        return 1;
    }
    return std::nullopt;
}
