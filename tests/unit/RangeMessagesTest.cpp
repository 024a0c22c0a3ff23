// The range messages: complete in three languages, and each naming the same numbers.
#include "rules/RangeMessages.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <set>

namespace {

// The values are the first index into RangeMessages, so their order has to follow the table's. The
// enum is unscoped so that they convert to int for the loops and for the pairs below.
enum Language { Turkish, English, German };

bool comboRegister(int entry)
{
    // Built once, on the first call. The pairs are ranges with both ends included: {4, 10} adds
    // seven entries.
    static const std::set<int> combos = [] {
        std::set<int> s = {13, 63, 68, 91, 92, 94, 96, 97, 105, 107, 108, 116, 118, 119, 137, 152};
        for (auto [a, b] :
             {std::pair{4, 10}, {38, 43}, {99, 103}, {110, 114}, {124, 126}, {129, 134}, {142, 149}, {157, 163}})
            for (int i = a; i <= b; ++i)
                s.insert(i);
        return s;
    }();
    return combos.count(entry) != 0;
}

TEST(RangeMessageTable, EveryEntryButTheComboRegistersHasATextInEachLanguage)
{
    // Counts the entries without a text; the bool added at the end of each turn is 1 for a combo
    // register.
    int empty = 0;
    for (int e = 0; e < RangeMessageCount; ++e) {
        SCOPED_TRACE(e);
        for (int language : {Turkish, English, German}) {
            const char* text = RangeMessages[language][e];
            if (comboRegister(e)) {
                EXPECT_EQ(text, nullptr);
            } else {
                // ASSERT and not EXPECT: strlen on a null pointer would crash the run, so the test
                // stops here. The length is in UTF-8 bytes, not letters.
                ASSERT_NE(text, nullptr);
                EXPECT_GT(std::strlen(text), 10u);
            }
        }
        empty += comboRegister(e);
    }
    // Guards the list of combo registers itself: 16 single entries and 47 from the ranges make 63.
    // An entry named twice, or one at or beyond RangeMessageCount, would lower the sum.
    EXPECT_EQ(empty, 63);
}

TEST(RangeMessageTable, TextsGivenInAllThreeLanguages)
{
    // These texts are pinned to the byte, spacing included, so a change of wording in the table
    // needs the same change here. 242 and 244 are the two ULTT texts, with the minimum 15 and 5.
    struct Given {
        int entry;
        const char* turkish;
        const char* english;
        const char* german;
    };
    // clang-format off
    const Given given[] = {
        {12, "Ramp-soak tolerans 0-%50 FS arasında olmalıdır", "Ramp-Soak Tolerance must be between 0-%50 FS",
         "Toleranz Rampen-Funktion muss zwischen 0...50% des Skalenendwertes liegen"},
        {44, "2 nokta kalib.min.skala değeri -1999-9999 arasında olmalıdır",
         "Two Point Low Point Value must be between -1999-9999",
         "Zweipunktkalibrierung; Min. Skalenwert muss zwischen -1999...9999 liegen"},
        {166, "Alarm-1 SV SUL2 ile SUu2 arasında olmalıdır", "Alarm-1 SV must be between SUL2 ile SUu2",
         "SV Alarmsollwert-1 muss zwischen SUL2...SUu2 liegen"},
        {226, "Alarm histeresis 0-50%FS2 arasında olmalıdır", "Alarm histeresis must be between 0-50%FS2",
         "Alarm Hysteresewert muss zwischen 0...50% des Skalenendwertes2 liegen"},
        {242, "ULTT 15-600 arasında olmalıdır", "ULTT must be between 15-600",
         "ULTT (Motor-Ventilöffnungs-/Schliesszeit) muss zwischen 15...600s liegen"},
        // The German text names the range of version 8, 5 to 600.
        {244, "ULTT 5-600 arasında olmalıdır", "ULTT must be between 5-600",
         "ULTT (Motor-Ventilöffnungs-/Schliesszeit) muss zwischen 5...600s liegen"},
        {233, "Alarm histeresis 0-50%FS1 arasında olmalıdır", "Alarm histeresis must be between 0-50%FS1",
         "Alarm Hysteresewert muss zwischen 0...50% des Skalenendwertes1 liegen"},
        {254, "Alarm-1 Set Değeri 0.0-100.0 arasında olmalıdır", "Alarm-1 Set Value must be between 0.0-100.0",
         "Alarmsollwert-1 muss zwischen 0,0...100,0 liegen"},
    };
    // clang-format on
    for (const Given& g : given) {
        SCOPED_TRACE(g.entry);
        EXPECT_STREQ(RangeMessages[Turkish][g.entry], g.turkish);
        EXPECT_STREQ(RangeMessages[English][g.entry], g.english);
        EXPECT_STREQ(RangeMessages[German][g.entry], g.german);
    }
    EXPECT_STREQ(RangeMessages[English][17], "2.target SV must be between SU-L-SU-u ");
    EXPECT_STREQ(RangeMessages[English][232],
                 "For analog input1 Two Point High Point Value must be between  -1.999-9.999");
    EXPECT_STREQ(RangeMessages[English][155], "For analog input2 PV offset must be between (-10 - 10)%FS");
}

TEST(RangeMessageTable, EnglishTextsAreEnglish)
{
    // The alarm 2 hysteresis of a module in slot IO1 reads as alarm 3's of that slot.
    EXPECT_STREQ(RangeMessages[English][233], RangeMessages[English][240]);
    // Combo registers have no text and are passed over. The three words looked for are ones the
    // Turkish range texts use, as in "0-%50 FS arasında olmalıdır".
    for (int e = 0; e < RangeMessageCount; ++e) {
        const char* text = RangeMessages[English][e];
        if (!text)
            continue;
        const QString english = QString::fromUtf8(text);
        for (const char* turkish : {"arasında", "olmalıdır", "değeri"})
            EXPECT_FALSE(english.contains(QString::fromUtf8(turkish))) << "entry " << e << ": " << text;
    }
}

// The numbers a text names, signs and the decimal separator aside.
std::set<double> numbers(QString text)
{
    // The English says "Two Point" in words, so the Turkish digit has to go first: entry 44 would
    // otherwise give {2, 1999, 9999} against {1999, 9999}.
    text.replace(QStringLiteral("2 nokta "), QString()); // "Two Point"
    std::set<double> found;
    // A separator counts only between digits, and just one of them, so "-1999...9999" splits into
    // 1999 and 9999, and "0,0...100,0" gives 0 and 100. Digits attached to names count as well:
    // "0-50%FS1" gives 0, 50 and 1. As the result is a set, order and repeats play no part.
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    return found;
}

TEST(RangeMessageTable, TurkishAndGermanNameTheNumbersOfTheEnglishText)
{
    // 153 and 154 name UPL1 and LOL1 in English where the other languages name the
    // second input's own limits; Turkish 260 names FS1.
    const std::set<std::pair<int, int>> differ = {
        {Turkish, 153}, {German, 153}, {Turkish, 154}, {German, 154}, {Turkish, 260}};
    for (int e = 0; e < RangeMessageCount; ++e) {
        if (comboRegister(e))
            continue;
        // English is the reference; the other two are each held against it, not against one
        // another.
        const std::set<double> english = numbers(QString::fromUtf8(RangeMessages[English][e]));
        for (int language : {Turkish, German}) {
            // The pair is language first, entry second, as in the list above. Only the named
            // language is let off: for entry 260 the German text is still compared.
            if (differ.count({language, e}))
                continue;
            SCOPED_TRACE(testing::Message() << "entry " << e << " language " << language);
            EXPECT_EQ(numbers(QString::fromUtf8(RangeMessages[language][e])), english) << RangeMessages[language][e];
        }
    }
}

} // namespace
