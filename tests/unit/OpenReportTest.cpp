// What an opened parameter file says back: the refusal of a value and the
// lines a write leaves out.
#include "paramset/OpenReport.h"
#include "paramset/ListFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Rows of two pages: PSEt and ALr1 edits, TUNN a combo, AON1 a row the load
// does not fill (its version has no delays).
const std::vector<ListedRow> Rows = {
    {.key = QStringLiteral("PSEt"), .reg = 0},
    {.key = QStringLiteral("ALr1"), .reg = 1},
    {.key = QStringLiteral("ALr2"), .reg = 2},
    {.key = QStringLiteral("TUNN"), .reg = 4},
    {.key = QStringLiteral("AON1"), .reg = 171, .loaded = false},
};

FileEntry at(const char* key, int line)
{
    return {.key = QString::fromLatin1(key), .line = line};
}

} // namespace

// Runs one list through every outcome a line can have and checks that each lands in one group at
// most. Keys match rows without regard to case, but blanks count: "pset" finds PSEt, " PSET" finds
// nothing.
TEST(LeftOut, EachLineOfTheFileThatTheWriteLeavesOutIsNamedOnce)
{
    const QStringList lines = {
        QStringLiteral("Technician Parameters"), // 1
        QString(),                               // 2
        QStringLiteral("1 - Process Set Value"), // 3: no entry
        QStringLiteral(" PSET=36.5"),            // 4: indented, no row's key
        QStringLiteral("pset=36.5"),             // 5: PSEt's line, sent
        QStringLiteral("PSET=40"),               // 6: the key again; the first line counts
        QStringLiteral("ALR1=25"),               // 7: a row the write does not send
        QStringLiteral("ALR2="),                 // 8: no value
        QStringLiteral("TUNN="),                 // 9: no value: the combo keeps its selection and is sent
        QStringLiteral("PSTE=1"),                // 10: misspelt
        QStringLiteral("AON1=5"),                // 11: a row the load does not fill
        QStringLiteral("=7"),                    // 12: no key at all
    };
    // The last argument holds the registers the write sends: 0 is PSEt and 4 is TUNN. ALr1 and
    // ALr2, at 1 and 2, are known rows outside it.
    const LeftOut out = leftOutOfWrite(lines, Rows, {0, 4});
    // Both keys have a row and a value, so they are told apart from misspelt ones. AON1 belongs
    // here even though its row is not loaded.
    EXPECT_EQ(out.notSent, (std::vector<FileEntry>{at("ALR1", 7), at("AON1", 11)}));
    EXPECT_EQ(out.notTaken, (std::vector<FileEntry>{at(" PSET", 4), at("PSET", 6), at("PSTE", 10), at("", 12)}));
    // A missing value decides before the sent registers do: ALR2 is not sent and TUNN is, yet both
    // land here and neither appears in another group.
    EXPECT_EQ(out.noValue, (std::vector<FileEntry>{at("ALR2", 8), at("TUNN", 9)}));

    // Everything sent: nothing named, no box. A deleted line is no line of the file.
    const LeftOut none = leftOutOfWrite({lines[0], QStringLiteral("PSET=1"), QStringLiteral("TUNN=2")}, Rows, {0, 4});
    // ALr1 and ALr2 are absent from this list and stay unreported: the groups come from the file's
    // lines, not from the rows.
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(leftOutText(none, 1).isEmpty());
}

// The language index is 0 for Turkish, 1 for English and 2 for German, and the expected texts
// stand in that order.
TEST(LeftOut, TheBoxInEachLanguage)
{
    const LeftOut out{
        .notSent = {at("CCOE", 90), at("P-CL", 92)}, .notTaken = {at(" PSET", 5)}, .noValue = {at("ALR1", 7)}};
    const char* expected[] = {
        "Dosyanın şu parametreleri bu cihaza yazılmayacak:\n\n"
        "Bu cihazın sayfalarının yazmadığı parametreler: CCOE, P-CL\n\n"
        "Hiçbir sayfanın almadığı satırlar: \" PSET\" (satır 5)\n\n"
        "Değeri olmayanlar: ALR1 (satır 7)",
        "These parameters of the file will not be written to this controller:\n\n"
        "Not written by this controller's pages: CCOE, P-CL\n\n"
        "Lines that no page takes: \" PSET\" (line 5)\n\n"
        "Without a value: ALR1 (line 7)",
        "Diese Parameter der Datei werden nicht in dieses Gerät geschrieben:\n\n"
        "Von den Seiten dieses Geräts nicht geschrieben: CCOE, P-CL\n\n"
        "Zeilen, die keine Seite übernimmt: „ PSET“ (Zeile 5)\n\n"
        "Ohne Wert: ALR1 (Zeile 7)",
    };
    for (int language = 0; language < 3; ++language)
        EXPECT_EQ(leftOutText(out, language), QString::fromUtf8(expected[language])) << language;
    // A group without lines is left out of the box.
    EXPECT_EQ(leftOutText({.noValue = {at("PSET", 4)}}, 1),
              QStringLiteral("These parameters of the file will not be written to this controller:\n\n"
                             "Without a value: PSET (line 4)"));
}

// The combo flag picks the wording: an edit takes a decimal number, so its text explains the
// separator, while a combo needs a whole number.
TEST(ListRefusal, NamesTheKeyTheLineAndTheValueInEachLanguage)
{
    const ListRefusal edit{.key = QStringLiteral("PSET"), .line = 5, .value = QStringLiteral("35,5"), .combo = false};
    // The value looks like a QString::arg placeholder. If it were filled in before a later arg
    // call, that call would replace its %1, so the text must show "%1x" unchanged.
    const ListRefusal combo{.key = QStringLiteral("TUNN"), .line = 9, .value = QStringLiteral("%1x"), .combo = true};
    // The first index is the language, the second is 0 for the edit and 1 for the combo.
    const char* expected[3][2] = {
        {"Dosyanın 5. satırı: PSET parametresinin değeri \"35,5\" bir sayı değil (ondalık ayırıcı noktadır). "
         "Hiçbir şey yüklenmedi.",
         "Dosyanın 9. satırı: TUNN parametresinin değeri \"%1x\" bir tam sayı değil. Hiçbir şey yüklenmedi."},
        {"Line 5 of the file: the value \"35,5\" of PSET is not a number (the decimal separator is a point). "
         "Nothing was loaded.",
         "Line 9 of the file: the value \"%1x\" of TUNN is not a whole number. Nothing was loaded."},
        {"Zeile 5 der Datei: Der Wert „35,5“ von PSET ist keine Zahl (das Dezimaltrennzeichen ist ein Punkt). "
         "Es wurde nichts geladen.",
         "Zeile 9 der Datei: Der Wert „%1x“ von TUNN ist keine ganze Zahl. Es wurde nichts geladen."},
    };
    for (int language = 0; language < 3; ++language) {
        EXPECT_EQ(listRefusalText(edit, language), QString::fromUtf8(expected[language][0])) << language;
        EXPECT_EQ(listRefusalText(combo, language), QString::fromUtf8(expected[language][1])) << language;
    }
}

TEST(ListFileErrors, TheReasonsInEachLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory with a list file's extension, so only the kind of file can cause the refusal,
    // not the name.
    const QString folder = dir.filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString dangling = dir.filePath(QStringLiteral("dangling.txt"));
    // The link can be made without its target. The relative name is resolved in the temporary
    // directory, where no nowhere.txt exists.
    ASSERT_EQ(::symlink("nowhere.txt", QFile::encodeName(dangling).constData()), 0);

    struct Expected {
        const char* notRegular;
        const char* noFile;
        const char* tooLarge;
        const char* codePage;
        const char* foreignChar;
    };
    const Expected expected[] = {
        {"Bu normal bir dosya değil.", "Bağlantı hiçbir dosyaya gitmiyor.",
         "Dosya 1 MiB'tan büyük; bir parametre dosyası değil.",
         "Dosya 1254 kod sayfasında bir metin değil (2 konumunda 0x81 baytı).",
         "Listenin 2. satırı 1254 kod sayfasında olmayan bir karakter içeriyor."},
        {"This is not a regular file.", "The link leads to no file.",
         "The file is larger than 1 MiB; it is no parameter file.",
         "The file is not text in code page 1254 (byte 0x81 at offset 2).",
         "Line 2 of the list holds a character that code page 1254 lacks."},
        {"Dies ist keine reguläre Datei.", "Die Verknüpfung führt zu keiner Datei.",
         "Die Datei ist größer als 1 MiB; sie ist keine Parameterdatei.",
         "Die Datei ist kein Text in Codepage 1254 (Byte 0x81 an Position 2).",
         "Zeile 2 der Liste enthält ein Zeichen, das Codepage 1254 nicht hat."},
    };
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        const Expected& e = expected[language];
        // Shared by all six calls of a pass. Neighbouring calls expect different texts, so a call
        // that failed without setting its reason would leave the previous one and be noticed.
        QString error;
        EXPECT_FALSE(readListFile(folder, &error, nullptr, language));
        EXPECT_EQ(error, QString::fromUtf8(e.notRegular));
        // One byte over the limit, and all plain letters, so that nothing but the size can be
        // refused.
        EXPECT_FALSE(decodeListFile(QByteArray(MaxListFileBytes + 1, 'a'), &error, nullptr, language));
        EXPECT_EQ(error, QString::fromUtf8(e.tooLarge));
        EXPECT_FALSE(decodeListFile(QByteArray("ab\x81\r\n"), &error, nullptr, language));
        EXPECT_EQ(error, QString::fromUtf8(e.codePage));
        // The save's refusals.
        EXPECT_FALSE(listFileSaveTarget(folder, &error, language));
        EXPECT_EQ(error, QString::fromUtf8(e.notRegular));
        // The refusal must not create the target: a nowhere.txt left behind would make the link
        // valid and change the result for the next language.
        EXPECT_FALSE(writeListFile(dangling, {QStringLiteral("x")}, &error, language));
        EXPECT_EQ(error, QString::fromUtf8(e.noFile));
        // The first string encodes, so the reported line has to come from the second. Its Ł and ź
        // are outside code page 1254, while ó is in it.
        EXPECT_FALSE(encodeListFile({QStringLiteral("ok"), QString::fromUtf8("Łódź")}, &error, language));
        EXPECT_EQ(error, QString::fromUtf8(e.foreignChar));
    }
}
