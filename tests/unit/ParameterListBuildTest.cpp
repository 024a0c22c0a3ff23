/*
 * Follows parameters from controller registers to list text and back. readParameterImage and
 * readListSettings fetch the words and the decimals, buildParameterList turns both into titles,
 * texts and KEY=value lines, encodeListFile and decodeListFile carry the lines through bytes, and
 * listValue finds a value by its key. A register word has no decimal point of its own, so the
 * settings have to match the image for a value to read correctly. Build tests can therefore work
 * on a made-up image and settings, while the read tests make single registers of a FakeController
 * fail.
 */
#include "pages/GennPageRules.h"
#include "pages/InputPageRules.h"
#include "pages/ListTextSources.h"
#include "pages/PidPageRules.h"
#include "pages/SetPageRules.h"
#include "pages/SlotPageRules.h"
#include "paramset/ListBuilder.h"
#include "paramset/ListFile.h"
#include "paramset/ListTexts.h"
#include "paramset/ParameterImage.h"
#include "paramset/ParameterList.h"

#include "FakeController.h"
#include "ModelIo.h"

#include <QFile>
#include <QMultiMap>
#include <QSet>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Supplies the program's own text sources, so that a test varies only the image, the options and
// the settings.
QStringList build(const ParameterImage& image, const ListOptions& options, const ListSettings& settings = {})
{
    return buildParameterList(image, options, settings, listTextSources());
}

std::string show(const QString& s)
{
    return s.toStdString();
}

// The first line where two files part, for a readable failure.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // Splitting at the line feed alone leaves a carriage return in the line, so files that differ
    // only in their line ends are still told apart.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray al = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray el = i < e.size() ? e[i] : QByteArray("<none>");
        if (al != el)
            return "line " + std::to_string(i + 1) + ": got [" + al.toStdString() + "] expected [" + el.toStdString() +
                   "]";
    }
    return "same lines";
}

QByteArray expectedFile(const char* name)
{
    // A file that cannot be opened is reported here but does not end the test; readAll then gives
    // an empty array and the comparison goes on with that.
    QFile file(QStringLiteral(ZUL_LIST_DATA_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The simulated controller of the expected files: version 16, a switching
// output in IO1 and an analog input module in IO2, as it leaves the factory.
struct SimulatedList {
    // io is built from a reference to model, so model has to be declared before it. A copy of this
    // struct would have an io that still refers to the model of the original.
    ControllerModel model{
        {.type = 5, .version = 16, .io1 = ControllerModel::SwitchingOutput, .io2 = ControllerModel::AnalogInput}, {}};
    ModelIo io{model};
    ParameterImage image{};
    ListSettings settings{.pvDecimals = 3, .moduleDecimals = 3}; // stale caches that the reads replace
    bool readsOk = false;

    SimulatedList()
    {
        readsOk = readParameterImage(io, image);
        // The call stands left of && so that the settings are read even when the image read has
        // failed.
        readsOk = readListSettings(io, settings) && readsOk;
    }
    QByteArray file(bool technician, bool writeAccess, int language) const
    {
        // The header and the body get the same language here. The version is the low byte of input
        // register 14, so whatever the high byte holds is masked off.
        const ListOptions options{.technician = technician,
                                  .writeAccess = writeAccess,
                                  .headerLanguage = language,
                                  .language = language,
                                  .deviceVersion = model.input(14) & 0xFF};
        // A list that cannot be encoded comes back as an empty array.
        return encodeListFile(build(image, options, settings)).value_or(QByteArray());
    }
};

} // namespace

// An entry takes two lines, its text and its KEY=value line. COEF therefore adds 2 lines from
// version 9 on (380 to 382), and LPAd and uPAd add 4 from version 15 on (386). From version 19 on
// all three are gone again. The versions on both sides of each step are listed, so a limit that is
// off by one shows up.
TEST(ParameterListBuild, LineCountsByLevelAndVersion)
{
    struct Case {
        bool technician;
        bool writeAccess;
        int version;
        int lines;
    };
    // clang-format off
    const Case cases[] = {
        {false, false, 12, 90}, {false, true, 16, 90}, // an operator list has no password section
        {true, false, 0, 380},  {true, false, 8, 380},  {true, false, 9, 382},   {true, false, 14, 382},
        {true, false, 15, 386}, {true, false, 18, 386}, {true, false, 19, 380},  {true, false, 255, 380},
        {true, true, 8, 385},   {true, true, 9, 387},   {true, true, 16, 391},   {true, true, 19, 385},
    };
    // clang-format on
    const ParameterImage image{};
    for (const Case& c : cases) {
        const QStringList lines =
            build(image, {.technician = c.technician, .writeAccess = c.writeAccess, .deviceVersion = c.version});
        EXPECT_EQ(lines.size(), c.lines) << c.technician << c.writeAccess << " version " << c.version;
        if (c.technician && c.writeAccess) {
            EXPECT_EQ(lines.last(), QStringLiteral("TCPS=0"));
            // The password section adds 5 lines, 385 against 380, so its title stands at size - 5.
            // Lists without the section end in an empty line.
            EXPECT_EQ(lines[lines.size() - 5], QStringLiteral("Pass Page"));
        } else {
            EXPECT_TRUE(lines.last().isEmpty());
        }
    }
}

TEST(ParameterListBuild, ConditionalLinesSitInTheirPlaces)
{
    const ParameterImage image{};
    // Gives the KEY=value line of the entry that follows the one named. It lies two lines down,
    // because the line between them is the text of the next entry. When the line is not found or
    // the list ends too early, the result is an empty string, which matches none of the expected
    // lines.
    const auto entryAfter = [&](int version, const char* before) {
        const QStringList lines = build(image, {.technician = true, .deviceVersion = version});
        const qsizetype at = lines.indexOf(QString::fromLatin1(before));
        return at >= 0 && at + 2 < lines.size() ? lines[at + 2] : QString();
    };
    // COEF between PO16 and UNIT; LPAd and uPAd between UNIT and LOL.
    EXPECT_EQ(entryAfter(12, "PO16=   0"), QStringLiteral("COEF=0.000"));
    EXPECT_EQ(entryAfter(8, "PO16=   0"), QStringLiteral("UNIT=0"));
    EXPECT_EQ(entryAfter(12, "UNIT=0"), QStringLiteral("LOL=   0"));
    EXPECT_EQ(entryAfter(15, "UNIT=0"), QStringLiteral("LPAd=   0"));
    EXPECT_EQ(entryAfter(15, "LPAd=   0"), QStringLiteral("uPAd=   0"));
}

// headerLanguage decides the first line alone, and language decides the titles and texts below it.
// The two are given different values here so that a mix-up shows: 0 with 1 gives a Turkish header
// above English texts, and 2 with 0 a German header above Turkish ones.
TEST(ParameterListBuild, HeaderFollowsTheMenuItemTextsTheLanguage)
{
    const ParameterImage image{};
    const QStringList technician =
        build(image, {.technician = true, .headerLanguage = 0, .language = 1, .deviceVersion = 12});
    EXPECT_EQ(technician[0], QString::fromUtf8("Teknisyen Parametreleri"));
    EXPECT_EQ(technician[2], QStringLiteral("Set Page"));
    EXPECT_EQ(technician[3], QStringLiteral("1 - Process Set Value"));
    const QStringList operatorList = build(image, {.headerLanguage = 2, .language = 0});
    EXPECT_EQ(operatorList[0], QStringLiteral("Bedienpersonal"));
    EXPECT_EQ(operatorList[2], QString::fromUtf8("Set Sayfası"));
    EXPECT_EQ(build(image, {.headerLanguage = 0})[0], QString::fromUtf8("Operatör Parametreleri"));
    EXPECT_EQ(build(image, {.technician = true, .headerLanguage = 2})[0], QStringLiteral("Servicetechniker"));
}

TEST(ParameterListBuild, OddTextsAndTrailingBlanksReachTheList)
{
    const ParameterImage image{};
    const QStringList en = build(image, {.technician = true, .language = 1, .deviceVersion = 12});
    const auto before = [](const QStringList& lines, const char* key) {
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines[i].startsWith(QString::fromLatin1(key) + QLatin1Char('=')))
                return lines[i - 1];
        return QString();
    };
    EXPECT_EQ(before(en, "ULTT"), QString::fromUtf8("168 - Valf travel zamanı"));
    EXPECT_EQ(before(en, "AON3"), QStringLiteral("Alarm On Delay Time"));
    EXPECT_EQ(before(en, "LDEF"), QStringLiteral("181 - Load defaults on startup"));
    // contains on a QStringList compares whole strings, so the trailing blanks are part of what is
    // checked: a trimmed title would not be found.
    EXPECT_TRUE(en.contains(QStringLiteral("IO1 Modul Page   ")));
    EXPECT_TRUE(en.contains(QStringLiteral("O3 Relay Page  ")));
    EXPECT_TRUE(en.contains(QStringLiteral("Input Type Page    ")));
    EXPECT_TRUE(en.contains(QStringLiteral("Genn Conf Page")));
    const QStringList tr = build(image, {.technician = true, .language = 0, .deviceVersion = 12});
    EXPECT_EQ(before(tr, "ULTT"), QStringLiteral("168 - Valve Travel Time"));
    EXPECT_EQ(before(tr, "AON3"), QString::fromUtf8("176 - Alarm Çekmede Gecikmeli"));
    const QStringList de = build(image, {.technician = true, .language = 2, .deviceVersion = 12});
    EXPECT_EQ(before(de, "AON3"), QString::fromUtf8("176 - Alarm Anzugsverzögert (s)"));
    EXPECT_EQ(before(de, "CTR2"), QString::fromUtf8("181 - Stromwandler-Übersetzungsverhältnis"));
    // The entries no line uses stay out.
    for (const QStringList* list : {&en, &tr, &de}) {
        for (qsizetype i = 1; i < list->size(); ++i) {
            // Only the line above a KEY=value line must hold text; empty lines elsewhere in the
            // list are allowed.
            if ((*list)[i].contains(QLatin1Char('='))) {
                EXPECT_FALSE((*list)[i - 1].isEmpty()) << show((*list)[i]);
            }
        }
    }
}

// Derives the texts of segments 2 to 8 from the three texts of segment 1 at entries 18 to 20. The
// leading number is replaced, and "1." becomes the segment's own number. For n = 8 and k = 2 the
// entry is 15 + 24 + 2 = 41 and the number is 12 + 24 + 2 = 38.
TEST(ParameterListBuild, RampEntriesFollowTheFirstSegment)
{
    for (int language = 0; language < 3; ++language)
        for (int n = 2; n <= 8; ++n)
            for (int k = 0; k < 3; ++k) {
                QString first = QString::fromUtf8(ParameterListTexts[language][18 + k]);
                const QString expected = QString::number(12 + 3 * n + k) +
                                         first.mid(first.indexOf(QLatin1Char(' ')))
                                             .replace(QStringLiteral("1."), QString::number(n) + QLatin1Char('.'));
                EXPECT_EQ(QString::fromUtf8(ParameterListTexts[language][15 + 3 * n + k]), expected)
                    << language << " " << n << " " << k;
            }
    // The loop compares the table only with itself. These literals tie the last entry to a fixed
    // wording, so an error that runs through all segments does not go unnoticed.
    EXPECT_STREQ(ParameterListTexts[0][41], "38 - 8.soak zamanı");
    EXPECT_STREQ(ParameterListTexts[1][41], "38 - 8.soak segment time");
    EXPECT_STREQ(ParameterListTexts[2][41], "38 - 8. Haltezeit (soak)");
}

// Words are read as signed 16-bit numbers. Pv values without decimals are padded to four
// characters, while Int values are not padded. 32767 is written as 0 by the Pv, Module, D1 and D3
// formats but stays 32767 under Int. Under Ar, 65535 becomes ot.Ar instead of -1, and 65534 is
// still an ordinary -2. Time keeps hours in the high byte and minutes in the low byte: 9 * 256 + 5
// = 2309 is written as 9.05.
TEST(ParameterListBuild, ValueFormats)
{
    struct Case {
        ListFormat format;
        int pv;
        int module;
        std::uint16_t word;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {ListFormat::Pv, 0, 0, 25, "  25"},
        {ListFormat::Pv, 1, 0, 25, "2.5"},
        {ListFormat::D1, 0, 0, 25, "2.5"},
        {ListFormat::Pv, 0, 0, 7, "   7"},
        {ListFormat::Pv, 0, 0, std::uint16_t(-5), "  -5"},
        {ListFormat::Pv, 1, 0, std::uint16_t(-5), "-0.5"},
        {ListFormat::Pv, 0, 0, 12345, "12345"},
        {ListFormat::Pv, 3, 0, 1234, "1.234"},
        {ListFormat::Pv, 2, 0, 32767, "0"},
        {ListFormat::Pv, 6, 0, 25, "  25"}, // decimals out of range: none
        {ListFormat::Module, 0, 2, 1234, "12.34"},
        {ListFormat::Module, 0, 2, 32767, "0"},
        {ListFormat::D1, 0, 0, 32767, "0"},
        {ListFormat::D3, 0, 0, 1000, "1.000"},
        {ListFormat::D3, 0, 0, 32767, "0"},
        {ListFormat::Int, 2, 2, 32767, "32767"},
        {ListFormat::Int, 2, 2, std::uint16_t(-1), "-1"},
        {ListFormat::Int, 0, 0, 9999, "9999"}, // AOF latching
        {ListFormat::Time, 0, 0, 0, "0.00"},
        {ListFormat::Time, 0, 0, 9 * 256 + 5, "9.05"},
        {ListFormat::Time, 0, 0, 99 * 256 + 59, "99.59"},
        {ListFormat::Time, 0, 0, 5 * 256 + 7, "5.07"},
        {ListFormat::Time, 0, 0, 10 * 256 + 10, "10.10"},
        {ListFormat::Ar, 1, 0, 65535, "ot.Ar"},
        {ListFormat::Ar, 0, 0, 65534, "  -2"},
        {ListFormat::Ar, 1, 0, 65534, "-0.2"},
        {ListFormat::Ar, 1, 0, 100, "10.0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ParameterImage image{};
        // The format is passed in explicitly, so the choice of register 50 has no influence on the
        // text; it only has to be the one given to listValueText.
        image[50] = c.word;
        const ListSettings settings{.pvDecimals = c.pv, .moduleDecimals = c.module};
        EXPECT_EQ(show(listValueText(c.format, 50, image, settings)), c.text) << int(c.format) << " " << c.word;
    }
}

// The same word 1234 is written with one, two and three decimals, so an alarm that took the
// decimals of another would show. Element 0 of alarmDecimals belongs to register 1, and PSET
// beside them keeps the decimals of the process value.
TEST(ParameterListBuild, AlarmValuesTakeTheirOwnDecimals)
{
    ParameterImage image{};
    image[1] = 1234;
    image[2] = 1234;
    image[3] = 1234;
    const ListSettings settings{.pvDecimals = 0, .moduleDecimals = 2, .alarmDecimals = {1, 2, 3}};
    const QStringList lines = build(image, {}, settings);
    EXPECT_TRUE(lines.contains(QStringLiteral("PSET=   0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ALR1=123.4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ALR2=12.34")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ALR3=1.234")));
}

// The module decimals apply when the sensor word is 1 and module code 10 stands in the slot the
// alarm looks at: IO2 for alarm 1, IO1 for alarm 2, either slot for alarm 3. In all other cases
// the process value's decimals are used. So 25 with code 10 in IO2 alone reads 2.5, 25 and 2.5.
TEST(ParameterListBuild, AlarmHysteresisFollowsTheModuleThatMeasuresIt)
{
    struct Case {
        int io1;
        int io2;
        std::uint16_t sensor; // the section's alarm sensor word (161, 162, 163)
        const char* alh1;
        const char* alh2;
        const char* alh3;
    };
    // The hysteresis words are 25; PV decimals 0, module decimals 1.
    // clang-format off
    const Case cases[] = {
        {14, 14, 1, "  25", "  25", "  25"}, // no module: PV decimals whatever the sensor
        {0, 10, 1, "2.5", "  25", "2.5"},    // module in IO2: alarm 1 and alarm 3
        {10, 0, 1, "  25", "2.5", "2.5"},    // module in IO1: alarm 2 and alarm 3
        {10, 10, 1, "2.5", "2.5", "2.5"},
        {10, 10, 0, "  25", "  25", "  25"}, // the process input measures them
        {10, 10, 2, "  25", "  25", "  25"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ParameterImage image{};
        // Registers 98, 109 and 120 are the hystereses of alarms 1, 2 and 3; their sensor words
        // are 161, 162 and 163 in the same order.
        image[98] = image[109] = image[120] = 25;
        image[161] = image[162] = image[163] = c.sensor;
        const ListSettings settings{
            .pvDecimals = 0, .moduleDecimals = 1, .moduleCodeIO1 = c.io1, .moduleCodeIO2 = c.io2};
        const std::string at = std::to_string(c.io1) + " " + std::to_string(c.io2) + " " + std::to_string(c.sensor);
        EXPECT_EQ(show(listValueText(ListFormat::Hysteresis1, 98, image, settings)), c.alh1) << at;
        EXPECT_EQ(show(listValueText(ListFormat::Hysteresis2, 109, image, settings)), c.alh2) << at;
        EXPECT_EQ(show(listValueText(ListFormat::Hysteresis3, 120, image, settings)), c.alh3) << at;
    }
}

// The range check stores a CT alarm's set value and hysteresis in tenths
// whatever the process value's decimals, so the list writes them with one
// decimal and a list load followed by a write gives the controller its own
// words back.
TEST(ParameterListBuild, CtAlarmValuesInTenths)
{
    // The word 15 tells which rule was used: 1.5 is the CT rule in tenths, 0.15 the two module
    // decimals, and a padded 15 the process value. In the last case alarm 1 finds the CT module,
    // code 2, in IO2 and gets 1.5. Alarm 3 could look at either slot, but the module in IO1 that
    // measures it goes before the CT module in IO2, hence 0.15.
    struct Case {
        const char* name;
        int io1;
        int io2;
        // Has to be true for the rule in tenths to apply, even when a CT module and alarm type 6
        // are present.
        bool versionGated;
        std::uint16_t alarmType; // of all three alarms
        std::uint16_t sensor;    // of all three alarms
        const char* alr[3];
        const char* alh[3];
    };
    // Set values and hystereses 15; PV decimals 0, alarm decimals as read
    // (2 for an alarm the module measures), module decimals 2.
    // clang-format off
    const Case cases[] = {
        {"CT in IO2: alarms 1 and 3", 0, 2, true, 6, 0, {"1.5", "  15", "1.5"}, {"1.5", "  15", "1.5"}},
        {"CT in IO1: alarms 2 and 3", 2, 14, true, 6, 0, {"  15", "1.5", "1.5"}, {"  15", "1.5", "1.5"}},
        {"version outside 9..18", 0, 2, false, 6, 0, {"  15", "  15", "  15"}, {"  15", "  15", "  15"}},
        {"no CT alarm type", 2, 2, true, 4, 0, {"  15", "  15", "  15"}, {"  15", "  15", "  15"}},
        {"the module measures alarms 2 and 3", 10, 2, true, 6, 1, {"1.5", "0.15", "0.15"}, {"1.5", "0.15", "0.15"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ParameterImage image{};
        for (const int reg : {1, 2, 3, 98, 109, 120})
            image[std::size_t(reg)] = 15;
        for (const int reg : {97, 108, 119})
            image[std::size_t(reg)] = c.alarmType;
        for (const int reg : {161, 162, 163})
            image[std::size_t(reg)] = c.sensor;
        for (const int reg : {91, 102, 113})
            image[std::size_t(reg)] = 2; // logic outputs used as alarms (LOU 0)
        // The decimals the reads give an alarm the module measures.
        const auto onModule = [&](bool moduleWhereItLooks) { return c.sensor == 1 && moduleWhereItLooks ? 2 : 0; };
        // The builder is given these decimals instead of working from a controller, so they have
        // to agree with the module codes and sensor words above. For the last case they come to 0,
        // 2 and 2.
        const ListSettings settings{
            .pvDecimals = 0,
            .moduleDecimals = 2,
            .alarmDecimals = {onModule(c.io2 == 10), onModule(c.io1 == 10), onModule(c.io1 == 10 || c.io2 == 10)},
            .moduleCodeIO1 = c.io1,
            .moduleCodeIO2 = c.io2,
            .versionGated = c.versionGated};
        // The device version stays 16 in all cases, also in the one with the gate closed:
        // versionGated in the settings decides the format of the alarm values, while the version
        // option decides which lines exist.
        const QStringList lines = build(image, {.technician = true, .deviceVersion = 16}, settings);
        const char* const alrKeys[3] = {"ALR1", "ALR2", "ALR3"};
        const char* const alhKeys[3] = {"ALH1", "ALH2", "ALH3"};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(show(listValue(lines, QString::fromLatin1(alrKeys[k]))), c.alr[k]) << c.name << " " << alrKeys[k];
            EXPECT_EQ(show(listValue(lines, QString::fromLatin1(alhKeys[k]))), c.alh[k]) << c.name << " " << alhKeys[k];
        }
    }
}

TEST(ParameterListBuild, EachSlotSectionCarriesItsOwnDelayWords)
{
    ParameterImage image{};
    // Ten times the register number gives each line a value that names its source: 1730 can only
    // come from register 173.
    for (int reg = 171; reg <= 178; ++reg)
        image[std::size_t(reg)] = std::uint16_t(reg * 10);
    const QStringList lines = build(image, {.technician = true, .deviceVersion = 16});
    // clang-format off
    const std::pair<const char*, const char*> expected[] = {
        {"AON1", "1710"}, {"AOF1", "1720"}, {"AON2", "1730"}, {"AOF2", "1740"},
        {"AON3", "1750"}, {"AOF3", "1760"}, {"CTR1", "1770"}, {"CTR2", "1780"},
    };
    // clang-format on
    for (const auto& [key, value] : expected)
        EXPECT_EQ(show(listValue(lines, QString::fromLatin1(key))), value) << key;
    // Each pair stands in its own section: after that section's title, before the next one's.
    const qsizetype io2 = lines.indexOf(QStringLiteral("IO2 Modul Page   "));
    const qsizetype io3 = lines.indexOf(QStringLiteral("O3 Relay Page  "));
    // indexOf gives -1 for a line that is not there. The titles are asserted first, because the
    // position checks below mean nothing without them.
    ASSERT_GT(io2, 0);
    ASSERT_GT(io3, io2);
    // A missing line would give -1 and pass this comparison; the value checks above report that
    // case.
    EXPECT_LT(lines.indexOf(QStringLiteral("AOF1=1720")), io2);
    EXPECT_GT(lines.indexOf(QStringLiteral("AON2=1730")), io2);
    EXPECT_LT(lines.indexOf(QStringLiteral("AOF2=1740")), io3);
    EXPECT_GT(lines.indexOf(QStringLiteral("AON3=1750")), io3);
}

// An alarm takes the module's decimals when its output function is 2, its logic function is 0, its
// sensor is 1 and code 10 is in the slot it looks at. Otherwise it has the decimals of the process
// value. Input register 3 packs both module codes, IO1 in the high byte and IO2 in the low byte:
// 0x0A0E gives 10 and 14.
TEST(ParameterListReads, AlarmDecimalChains)
{
    struct Case {
        const char* name;
        int ir3;
        int chains[3][3]; // function, logic function, sensor of alarms 1, 2, 3
        std::array<int, 3> alarms;
        int io1;
        int io2;
    };
    // clang-format off
    const Case cases[] = {
        {"no module", 0x000E, {{2, 0, 1}, {2, 0, 1}, {2, 0, 1}}, {1, 1, 1}, 0, 14},
        {"module in IO2", 0x000A, {{2, 0, 1}, {2, 0, 1}, {2, 0, 0}}, {2, 1, 1}, 0, 10},
        {"module in IO1", 0x0A0E, {{2, 0, 1}, {2, 0, 1}, {2, 0, 1}}, {1, 2, 2}, 10, 14},
        {"both", 0x0A0A, {{2, 0, 1}, {2, 0, 1}, {2, 0, 1}}, {2, 2, 2}, 10, 10},
        {"not a logic output", 0x0A0A, {{0, 0, 1}, {2, 1, 1}, {2, 0, 2}}, {1, 1, 1}, 10, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The process value gets 1 decimal and the module 2, so each element of alarmDecimals
        // shows which of the two was used.
        FakeController io;
        io.setInput(8, 1);
        io.setInput(13, 2);
        io.setInput(3, c.ir3);
        // Rows are alarms 1 to 3, and the columns follow the order of chains: function, logic
        // function, sensor.
        const int regs[3][3] = {{91, 96, 161}, {102, 107, 162}, {113, 118, 163}};
        for (int a = 0; a < 3; ++a)
            for (int k = 0; k < 3; ++k)
                io.setHolding(regs[a][k], c.chains[a][k]);
        ListSettings settings;
        EXPECT_TRUE(readListSettings(io, settings)) << c.name;
        EXPECT_EQ(settings.pvDecimals, 1) << c.name;
        EXPECT_EQ(settings.moduleDecimals, 2) << c.name;
        EXPECT_EQ(settings.alarmDecimals, c.alarms) << c.name;
        EXPECT_EQ(settings.moduleCodeIO1, c.io1) << c.name;
        EXPECT_EQ(settings.moduleCodeIO2, c.io2) << c.name;
    }
}

// Each block takes a fresh controller on which all three alarms are measured by a module, then
// breaks one read. The result must be false, yet everything that could be read is still used. The
// cached decimals differ from the controller's 1 and 2, so a kept cache can be told from a fresh
// value.
TEST(ParameterListReads, FailedReadsKeepTheCachesAndAreReported)
{
    // Sets the output function and the sensor of each alarm. The logic functions in 96, 107 and
    // 118 are not set and have to read as 0 for the alarms to count as measured by a module.
    const auto controller = [] {
        FakeController io;
        io.setInput(8, 1);
        io.setInput(13, 2);
        io.setInput(3, 0x0A0A);
        for (int reg : {91, 102, 113})
            io.setHolding(reg, 2);
        for (int reg : {161, 162, 163})
            io.setHolding(reg, 1);
        return io;
    };
    {
        FakeController io = controller();
        ListSettings settings{.pvDecimals = 3, .moduleDecimals = 0};
        ASSERT_TRUE(readListSettings(io, settings));
        EXPECT_EQ(settings.alarmDecimals, (std::array<int, 3>{2, 2, 2}));
    }
    { // process-value decimals: the cache stays, the alarms start from it
        FakeController io = controller();
        io.failInput(8);
        io.setHolding(91, 0); // alarm 1 measured by the process input
        ListSettings settings{.pvDecimals = 3, .moduleDecimals = 0};
        EXPECT_FALSE(readListSettings(io, settings));
        EXPECT_EQ(settings.pvDecimals, 3);
        // Alarm 1 has nothing but the cached 3 to fall back on, while alarms 2 and 3 still get the
        // 2 decimals read from the module.
        EXPECT_EQ(settings.alarmDecimals, (std::array<int, 3>{3, 2, 2}));
    }
    { // module decimals: the cache stays, and no alarm takes them
        FakeController io = controller();
        io.failInput(13);
        ListSettings settings{.pvDecimals = 3, .moduleDecimals = 0};
        EXPECT_FALSE(readListSettings(io, settings));
        EXPECT_EQ(settings.pvDecimals, 1);
        EXPECT_EQ(settings.moduleDecimals, 0);
        // The process value's decimals were read as 1 before the failure, and the alarms stay at
        // that value instead of taking the cached 0 of the module.
        EXPECT_EQ(settings.alarmDecimals, (std::array<int, 3>{1, 1, 1}));
    }
    { // module codes: no module, no chain read
        FakeController io = controller();
        io.failInput(3);
        // Unlike the decimals, the module codes do not survive a failed read. Both become 14, no
        // module, so a stale 10 cannot send an alarm to a module that may be gone.
        ListSettings settings{.moduleCodeIO1 = 0, .moduleCodeIO2 = 10};
        EXPECT_FALSE(readListSettings(io, settings));
        EXPECT_EQ(settings.moduleCodeIO1, 14);
        EXPECT_EQ(settings.moduleCodeIO2, 14);
        EXPECT_EQ(settings.alarmDecimals, (std::array<int, 3>{1, 1, 1}));
        // One request each for the process decimals, the module decimals and the module codes;
        // reading a chain would have added more.
        EXPECT_EQ(io.reads.size(), 3u);
    }
    { // a chain stops at its first failed read; the others go on
        FakeController io = controller();
        io.failHolding(96);
        ListSettings settings;
        EXPECT_FALSE(readListSettings(io, settings));
        // Register 96 comes before 161 in the chain of alarm 1, so its failure must keep the
        // sensor from being asked for at all. Alarm 1 then keeps the process value's 1.
        EXPECT_EQ(io.readsOf(3, 161), 0);
        EXPECT_EQ(settings.alarmDecimals, (std::array<int, 3>{1, 2, 2}));
    }
    { // the module's decimals for the alarm itself
        FakeController io = controller();
        int reads13 = 0;
        io.readFails = [&](const FakeController::Read& r) {
            // Input 13 is read once for the settings and again for an alarm that a module
            // measures. The count goes up only for that register, because && stops earlier for the
            // others, and just the second read fails. That is the one made for alarm 1, so it
            // keeps 1 while the later alarms get 2.
            return r.function == 4 && r.address == 13 && ++reads13 == 2;
        };
        ListSettings settings;
        EXPECT_FALSE(readListSettings(io, settings));
        EXPECT_EQ(settings.alarmDecimals, (std::array<int, 3>{1, 2, 2}));
    }
}

// Needs a version that has COEF, LPAd and uPAd as well as write access for the password section;
// without them some registers have no line and the count stays below 183.
TEST(ParameterListBuild, KeysAreUniqueWithoutRegardToCaseAndCoverEveryRegister)
{
    const ParameterImage image{};
    const QStringList lines = build(image, {.technician = true, .writeAccess = true, .deviceVersion = 16});
    QSet<QString> keys;
    int entries = 0;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        ++entries;
        // With a single equals sign in the line, the cut between key and value cannot fall in the
        // wrong place.
        EXPECT_EQ(line.indexOf(QLatin1Char('='), equals + 1), -1) << show(line);
        // listValue ignores case, so two keys that differ only in case would make a lookup
        // ambiguous. Upper case lets the set fold them into one, and the size then falls short.
        keys.insert(line.left(equals).toUpper());
    }
    EXPECT_EQ(entries, ParameterRegisterCount);
    EXPECT_EQ(keys.size(), ParameterRegisterCount);
}

TEST(ParameterListBuild, EncodedDecodedAndReadBackGivesEveryValue)
{
    // Distinct words that are valid packed times too: (r % 50 + 1) h, r % 60 min.
    ParameterImage image{};
    // Both remainders repeat together only after 300 registers, so the 183 words are all
    // different. They run from 256 to 12849 and so stay clear of negative numbers and of the
    // special words 32767 and 65535. For r = 182 the word is 33 * 256 + 2 = 8450.
    for (int r = 0; r < ParameterRegisterCount; ++r)
        image[std::size_t(r)] = std::uint16_t((r % 50 + 1) * 256 + r % 60);
    const ListSettings settings{
        .pvDecimals = 1, .moduleDecimals = 2, .alarmDecimals = {3, 2, 0}, .moduleCodeIO1 = 10, .moduleCodeIO2 = 10};
    for (int language = 0; language < 3; ++language) {
        const QStringList built = build(
            image, {.technician = true, .writeAccess = true, .language = language, .deviceVersion = 16}, settings);
        const std::optional<QByteArray> bytes = encodeListFile(built);
        ASSERT_TRUE(bytes);
        const std::optional<QStringList> lines = decodeListFile(*bytes);
        ASSERT_TRUE(lines);
        ASSERT_EQ(*lines, built);

        // A multimap keeps a word that two lines carry twice, where a plain map would hide the
        // second line.
        QMultiMap<int, QString> words; // word -> key
        for (const QString& line : *lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = line.left(equals);
            // A reader asks in its own spelling.
            const QString value = listValue(*lines, key.toLower());
            // Times need their own way back to the word: 9.05 stands for 9 * 256 + 5 = 2309, but
            // taking out the point would give 905.
            const bool time = key == QStringLiteral("STRA") || key.startsWith(QStringLiteral("TR-")) ||
                              key.startsWith(QStringLiteral("TS-"));
            int word = 0;
            if (time) {
                const QStringList parts = value.split(QLatin1Char('.'));
                ASSERT_EQ(parts.size(), 2) << show(key);
                word = parts[0].toInt() * 256 + parts[1].toInt();
            } else {
                bool ok = false;
                // Taking out the point undoes any number of decimals, so 123.4 and 1.234 both give
                // 1234 and the settings are not needed here. Trimming removes the padding of short
                // values.
                word = QString(value).remove(QLatin1Char('.')).trimmed().toInt(&ok);
                ASSERT_TRUE(ok) << show(line);
            }
            words.insert(word, key);
        }
        // Exactly one line must carry each word: a count of 0 means a value that was lost or
        // changed, and 2 means a register written twice.
        for (int r = 0; r < ParameterRegisterCount; ++r)
            EXPECT_EQ(words.count(image[std::size_t(r)]), 1) << "register " << r << " language " << language;
    }
}

// The list writes LPAd and uPAd while a reader asks for LPAD and UPAD, so the lookup has to ignore
// case. The value comes back just as it was written, padding included, and a caller that wants a
// number has to deal with the blanks itself.
TEST(ParameterListBuild, ReadersFindTheKeysInTheirOwnSpelling)
{
    ParameterImage image{};
    image[0] = 250;
    image[181] = 1;
    image[182] = 2;
    image[84] = 65535;
    const QStringList lines = build(image, {.technician = true, .deviceVersion = 16});
    EXPECT_EQ(listValue(lines, QStringLiteral("PSEt")), QStringLiteral(" 250"));
    EXPECT_EQ(listValue(lines, QStringLiteral("ldEF")), QStringLiteral("1"));
    EXPECT_EQ(listValue(lines, QStringLiteral("aflt")), QStringLiteral("2"));
    EXPECT_EQ(listValue(lines, QStringLiteral("LPAD")), QStringLiteral("   0"));
    EXPECT_EQ(listValue(lines, QStringLiteral("UPAD")), QStringLiteral("   0"));
    EXPECT_EQ(listValue(lines, QStringLiteral("ar")), QStringLiteral("ot.Ar"));
    EXPECT_TRUE(lines.contains(QStringLiteral("AR=ot.Ar")));
}

TEST(ParameterListBuild, SameBytesWhateverTheLocale)
{
    const SimulatedList sim;
    // Built before the locale changes, so that it can serve as the reference for the files built
    // under the other locales.
    const QByteArray reference = sim.file(true, true, 1);
    ParameterImage image{};
    image[0] = 25;
    // Kept as a string because the pointer setlocale returns may refer to storage that the next
    // call overwrites.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    int tried = 0;
    // Both locales write a decimal comma, so a conversion that followed the C locale would give
    // 2,5 instead of 2.5.
    for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        // A null result means that the locale is not installed and that the current one is
        // unchanged; the name is passed over without a failure.
        if (!std::setlocale(LC_ALL, name))
            continue;
        ++tried;
        const QStringList lines = build(image, {}, {.pvDecimals = 1});
        EXPECT_TRUE(lines.contains(QStringLiteral("PSET=2.5"))) << name;
        EXPECT_EQ(sim.file(true, true, 1), reference) << name;
    }
    // The locale belongs to the whole process, so it is put back before the test can end in a
    // skip; later tests would otherwise run under it.
    std::setlocale(LC_ALL, saved.c_str());
    if (tried == 0)
        GTEST_SKIP() << "neither de_DE.UTF-8 nor tr_TR.UTF-8 is installed";
}

TEST(ParameterListBuild, SimulatedControllerGivesTheExpectedFiles)
{
    const SimulatedList sim;
    ASSERT_TRUE(sim.readsOk);
    // The settings started with 3 for both decimals, so 0 and 1 prove that the reads replaced
    // them.
    EXPECT_EQ(sim.settings.pvDecimals, 0);
    EXPECT_EQ(sim.settings.moduleDecimals, 1);
    struct Case {
        const char* file;
        bool technician;
        bool writeAccess;
        int language;
    };
    // clang-format off
    const Case cases[] = {
        {"operator-tr.txt", false, false, 0},        {"operator-en.txt", false, false, 1},
        {"operator-de.txt", false, false, 2},        {"technician-tr.txt", true, false, 0},
        {"technician-en.txt", true, false, 1},       {"technician-de.txt", true, false, 2},
        {"technician-write-tr.txt", true, true, 0}, {"technician-write-en.txt", true, true, 1},
        {"technician-write-de.txt", true, true, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QByteArray expected = expectedFile(c.file);
        const QByteArray actual = sim.file(c.technician, c.writeAccess, c.language);
        // An expectation and not an assertion, so that one differing file does not hide the state
        // of the others.
        EXPECT_EQ(actual, expected) << c.file << ": " << firstDifference(actual, expected);
    }
}

// A page row pairs a key with a register. The value is looked up by the key and compared with the
// word of the register; since all words differ, a row whose key belongs to another register's line
// fails.
TEST(ParameterListBuild, EveryPageRowReadsItsOwnValueBack)
{
    // Distinct words that are valid packed times too.
    ParameterImage image{};
    for (int r = 0; r < ParameterRegisterCount; ++r)
        image[std::size_t(r)] = std::uint16_t((r % 50 + 1) * 256 + r % 60);
    const ListSettings settings{.pvDecimals = 2, .moduleDecimals = 1, .alarmDecimals = {0, 1, 3}};
    const QStringList built = build(image, {.technician = true, .writeAccess = true, .deviceVersion = 16}, settings);
    const std::optional<QStringList> lines = decodeListFile(encodeListFile(built).value_or(QByteArray()));
    ASSERT_TRUE(lines);
    struct Page {
        const char* name;
        const std::vector<RowSpec>& rows;
    };
    // clang-format off
    const Page pages[] = {
        {"set", SetPageRules::rows()},
        {"input", InputPageRules::rows()},
        {"general", GennPageRules::rows()},
        {"PID", PidPageRules::rows()},
        {"IO1", SlotPageRules::io1Rows()},
        {"IO2", SlotPageRules::io2Rows()},
    };
    // clang-format on
    for (const Page& page : pages)
        for (const RowSpec& row : page.rows) {
            const QString value = listValue(*lines, QString::fromLatin1(row.key));
            // A key that is not in the list would give an empty value; stopping here names the
            // page and the row.
            ASSERT_FALSE(value.isEmpty()) << page.name << " " << row.key;
            int word = 0;
            if (row.value == RowValue::Time) {
                const QStringList parts = value.split(QLatin1Char('.'));
                ASSERT_EQ(parts.size(), 2) << row.key;
                word = parts[0].toInt() * 256 + parts[1].toInt();
            } else {
                // The conversion is not checked on its own: a text that is no number gives 0, and
                // the smallest word in the image is 256, so the comparison below fails.
                word = QString(value).remove(QLatin1Char('.')).trimmed().toInt();
            }
            EXPECT_EQ(word, image[std::size_t(row.reg)]) << page.name << " " << row.key << " " << show(value);
        }
}

TEST(ParameterListTexts, QuestionsWrongFileAndUnusedEntries)
{
    EXPECT_STREQ(ParameterListTexts[1][ReadAllQuestion],
                 "All parameters will be uploaded from the controller.Continue?");
    EXPECT_STREQ(ParameterListTexts[0][WriteAllQuestion], "Cihaza tüm parametreler yazılacak. Eminmisiniz?");
    EXPECT_STREQ(ParameterListTexts[2][ReadAllQuestion],
                 "Alle Einstellungen / Parameter werden vom Gerät ausgelesen. Weiter ?");
    EXPECT_STREQ(WrongFileTexts[0][0], "Yanlış dosya");
    EXPECT_STREQ(WrongFileTexts[1][0], "Wrong File");
    EXPECT_STREQ(WrongFileTexts[2][0], "Falsche Datei");
    for (int language = 0; language < 3; ++language) {
        // Empty entries keep their place in the tables, because the texts are addressed by index:
        // removing one would shift all entries after it.
        EXPECT_STREQ(Io1ListTexts[language][29], "");
        EXPECT_STREQ(Io2ListTexts[language][29], "");
        EXPECT_STREQ(GennListTexts[language][0], "");
    }
    // Every text the list can write is code page text.
    for (int language = 0; language < 3; ++language) {
        QStringList all;
        for (int e = 0; e < ParameterListTextCount; ++e)
            all.append(QString::fromUtf8(ParameterListTexts[language][e]));
        for (int e = 0; e < PidListTextCount; ++e)
            all.append(QString::fromUtf8(PidListTexts[language][e]));
        // Io2ListTexts is indexed with the count of Io1ListTexts, so the two tables must have the
        // same number of entries.
        for (int e = 0; e < Io1ListTextCount; ++e)
            all.append(QString::fromUtf8(Io1ListTexts[language][e]) + QString::fromUtf8(Io2ListTexts[language][e]));
        for (int e = 0; e < Io3ListTextCount; ++e)
            all.append(QString::fromUtf8(Io3ListTexts[language][e]));
        for (int e = 0; e < GennListTextCount; ++e)
            all.append(QString::fromUtf8(GennListTexts[language][e]));
        all.append(QString::fromUtf8(WrongFileTexts[language][0]));
        // The texts of a language are encoded in one go, so a failure tells the language but not
        // which text caused it.
        EXPECT_TRUE(encodeListFile(all)) << language;
        // An equals sign within a text would make its line look like a KEY=value entry to code
        // that splits lines at that sign.
        for (const QString& text : all)
            EXPECT_FALSE(text.contains(QLatin1Char('='))) << show(text);
    }
}
