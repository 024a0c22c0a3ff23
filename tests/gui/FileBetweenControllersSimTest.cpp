// A parameter file opened over another controller: the open names every
// key=value line that write all then leaves out, which the simulator's
// request log shows; a value the open refuses is named by key, line and value.
#include "WholeSimFixture.h"

#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "paramset/ListFile.h"
#include "rules/Registers.h"
#include "tests/support/LeftOutBox.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include <unistd.h>

namespace {

// The register of the row whose key the line's key is, on any of the pages;
// -1 for none.
int registerOfKey(const QString& key, const std::vector<TParameterPage*>& pages)
{
    for (TParameterPage* page : pages)
        for (const ParameterRow& row : page->Rows)
            if (row.mnemonic->text().compare(key, Qt::CaseInsensitive) == 0)
                return row.def->reg;
    return -1;
}

// The keys that the box names, whatever its group, sorted.
QStringList namedKeys(const QString& box)
{
    QStringList keys = leftOutItems(box, NotSentGroup);
    static const QRegularExpression quoted(QStringLiteral("^\"(.*)\" \\(line \\d+\\)$"));
    for (const QString& item : leftOutItems(box, NotTakenGroup)) {
        const QRegularExpressionMatch m = quoted.match(item);
        EXPECT_TRUE(m.hasMatch()) << item.toStdString();
        keys << m.captured(1);
    }
    for (const QString& item : leftOutItems(box, NoValueGroup))
        keys << item.section(QStringLiteral(" (line "), 0, 0);
    keys.sort();
    return keys;
}

// The keys of the file's key=value lines whose value the write did not send:
// a key of no row, an empty value, or a row whose register it did not write.
QStringList unsentKeys(const QStringList& lines, const std::set<int>& written,
                       const std::vector<TParameterPage*>& pages)
{
    QStringList keys;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const int reg = registerOfKey(line.left(equals), pages);
        if (reg < 0 || equals + 1 == line.size() || !written.count(reg))
            keys << line.left(equals);
    }
    keys.sort();
    return keys;
}

QStringList replaced(QStringList lines, const QString& key, const std::optional<QString>& line)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].section(QLatin1Char('='), 0, 0) == key && lines[i].contains(QLatin1Char('='))) {
            if (line)
                lines[i] = *line;
            else
                lines.removeAt(i);
            break;
        }
    return lines;
}

class FileBetweenControllers : public WholeSim {
protected:
    // Controller A: IO1 a switching output on PID heating, IO2 an analog
    // output that cools, output 3 an alarm. Saved to a.txt.
    void saveOnA()
    {
        startLinked(controller(16, Switching, AnalogOut));
        Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(true);
        PasswordDlg->ModuleCodeIO1 = Switching;
        PasswordDlg->ModuleCodeIO2 = AnalogOut;
        for (const auto& [reg, value] : {std::pair{Holding::OUT1, 0},
                                         {Holding::CON1, 1},
                                         {Holding::OUA2, 1},
                                         {Holding::OUT3, 2},
                                         {Holding::LOU3, 0}})
            sim->setHolding(reg, std::uint16_t(value));
        readAll();
        save("a.txt");
        ASSERT_TRUE(dialogs.messages.empty());
    }
    // Controller B: IO1 an analog output that heats, IO2 a switching output
    // used as an alarm; read, as the start-up reads it.
    void becomeB()
    {
        sim->setInput(Input::ModuleCodes, std::uint16_t(AnalogOut << 8 | Switching));
        Controller1->setModuleCodes({.io1 = AnalogOut, .io2 = Switching});
        PasswordDlg->ModuleCodeIO1 = AnalogOut;
        PasswordDlg->ModuleCodeIO2 = Switching;
        for (const auto& [reg, value] : {std::pair{Holding::OUA1, 0}, {Holding::OUT2, 2}, {Holding::LOU2, 0}})
            sim->setHolding(reg, std::uint16_t(value));
        readAll();
    }
    void readAll()
    {
        dialogs.answer = MsgResult::Yes;
        Whole->ReadAllPagesFromDevice(input_page);
        dialogs.messages.clear();
        sim->clearRequests();
    }
    // The open; the box it showed, and no other.
    QString open(const char* name)
    {
        dialogs.fileName = path(name);
        Whole->OpenParameterFile(input_page);
        const QString box = takeLeftOutBox(dialogs);
        for (const FakeDialogs::Message& m : dialogs.messages)
            ADD_FAILURE() << "open: " << m.text.toStdString();
        dialogs.messages.clear();
        return box;
    }
    // Write all, answered Yes: the registers written. Nothing refused.
    std::set<int> writeAll()
    {
        sim->clearRequests();
        dialogs.answer = MsgResult::Yes;
        Whole->WriteAllPagesToDevice(input_page);
        for (const FakeDialogs::Message& m : dialogs.messages)
            if (m.buttons != MsgButtons::YesNo)
                ADD_FAILURE() << "write all: " << m.text.toStdString();
        dialogs.messages.clear();
        const std::vector<int> regs = writtenRegisters();
        return {regs.begin(), regs.end()};
    }
};

} // namespace

TEST_F(FileBetweenControllers, TheOpenNamesExactlyWhatWriteAllLeavesOut)
{
    saveOnA();
    becomeB();
    const QStringList lines = fileLines("a.txt");
    const QString box = open("a.txt");
    EXPECT_TRUE(sim->requests().empty()); // the open sends nothing
    ASSERT_FALSE(box.isEmpty());
    const std::set<int> written = writeAll();
    ASSERT_FALSE(written.empty());

    EXPECT_EQ(namedKeys(box), unsentKeys(lines, written, allPages()));
    // Every line is a row's and has its value: all are named as not written.
    EXPECT_TRUE(leftOutItems(box, NotTakenGroup).isEmpty());
    EXPECT_TRUE(leftOutItems(box, NoValueGroup).isEmpty());
    // What was found lost without a word on such a pair: the cooling PID
    // terms, IO1's switching rows, IO2's analog function, output 3's on/off
    // rows, the valve times and the two general settings no page write sends.
    const QStringList named = leftOutItems(box, NotSentGroup);
    for (const char* key : {"CCOE", "P-CL", "I-CL", "D-CL", "CT-C", "OLLC", "OULC", "OLTC", "CON1", "HYS1", "HYN1",
                            "TM1", "OUA2", "HYS3", "TM3", "ULTT", "ULHY", "LDEF", "AFLT"})
        EXPECT_TRUE(named.contains(QString::fromLatin1(key))) << key;
    // The rows that B shows are not named.
    for (const char* key : {"PSET", "OUA1", "OUT2", "P-HT", "SU-L"})
        EXPECT_FALSE(named.contains(QString::fromLatin1(key))) << key;

    // The box follows the program's language.
    for (int language : {0, 2}) {
        Controller1->setLanguage(language);
        const QString translated = open("a.txt");
        EXPECT_TRUE(translated.startsWith(QString::fromUtf8(LeftOutHeaders[language]))) << language;
        EXPECT_NE(translated, box);
    }
}

TEST_F(FileBetweenControllers, HandEditedLinesAreNamedAndNothingIsSentForThem)
{
    saveOnA();
    becomeB();
    const QStringList saved = fileLines("a.txt");
    const qsizetype psetLine = saved.indexOf(QRegularExpression(QStringLiteral("PSET=.*")));
    ASSERT_GE(psetLine, 0);
    const QString line = QString::number(psetLine + 1);
    struct Case {
        const char* what;
        std::optional<QString> pset; // the PSET line's new text; none: deleted
        QString group;               // where the box names it; empty: nowhere
        QString item;
    };
    const Case cases[] = {
        {"indented key", QStringLiteral(" PSET=36.5"), NotTakenGroup, QStringLiteral("\" PSET\" (line %1)").arg(line)},
        {"misspelt key", QStringLiteral("PSTE=36.5"), NotTakenGroup, QStringLiteral("\"PSTE\" (line %1)").arg(line)},
        {"empty value", QStringLiteral("PSET="), NoValueGroup, QStringLiteral("PSET (line %1)").arg(line)},
        // A deleted line is not in the file, so there is nothing to name.
        {"deleted line", std::nullopt, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = replaced(saved, QStringLiteral("PSET"), c.pset);
        writeLines("edited.txt", lines);
        const QString box = open("edited.txt");
        EXPECT_TRUE(set_page->row(SetPageRules::PSEt).edit->text().isEmpty());
        const std::set<int> written = writeAll();
        EXPECT_FALSE(written.count(Holding::PSEt)); // no request for it
        EXPECT_EQ(namedKeys(box), unsentKeys(lines, written, allPages()));
        if (c.group.isEmpty()) {
            EXPECT_FALSE(box.contains(QStringLiteral("PSET"), Qt::CaseInsensitive));
        } else {
            EXPECT_EQ(leftOutItems(box, c.group), QStringList{c.item});
        }
    }
}

TEST_F(FileBetweenControllers, TheOperatorsOpenNamesWhatTheSetPagesWriteLeavesOut)
{
    saveOnA();
    PasswordDlg->AcceptedLevel = TPasswordDlg::OperatorLevel;
    Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(false);
    save("op.txt");
    becomeB();
    // B's set page shows no alarm rows: IO2's alarm is the only one, and its set value is ALR2.
    const QStringList lines = fileLines("op.txt");
    dialogs.fileName = path("op.txt");
    set_page->SpeedButton2Click();
    const QString box = takeLeftOutBox(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    sim->clearRequests();
    set_page->download_allClick(); // at operator level: the set page alone
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<int> regs = writtenRegisters();
    const std::set<int> written(regs.begin(), regs.end());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(namedKeys(box), unsentKeys(lines, written, {set_page}));
    EXPECT_FALSE(box.isEmpty());
}

TEST_F(FileBetweenControllers, ARefusedValueIsNamedByKeyLineAndValueInTheProgramsLanguage)
{
    saveOnA();
    const QStringList lines = replaced(fileLines("a.txt"), QStringLiteral("PSET"), QStringLiteral("PSET=35,5"));
    const qsizetype psetLine = lines.indexOf(QStringLiteral("PSET=35,5"));
    ASSERT_GE(psetLine, 0);
    writeLines("comma.txt", lines);
    set_page->row(SetPageRules::PSEt).edit->setText(QStringLiteral("7"));
    const char* expected[] = {
        "Dosyanın %1. satırı: PSET parametresinin değeri \"35,5\" bir sayı değil (ondalık ayırıcı noktadır). "
        "Hiçbir şey yüklenmedi.",
        "Line %1 of the file: the value \"35,5\" of PSET is not a number (the decimal separator is a point). "
        "Nothing was loaded.",
        "Zeile %1 der Datei: Der Wert „35,5“ von PSET ist keine Zahl (das Dezimaltrennzeichen ist ein Punkt). "
        "Es wurde nichts geladen.",
    };
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        Controller1->setLanguage(language);
        dialogs.messages.clear();
        dialogs.fileName = path("comma.txt");
        Whole->OpenParameterFile(input_page);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(expected[language]).arg(psetLine + 1));
        EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), QStringLiteral("7")); // nothing loaded
    }
    EXPECT_TRUE(writes().empty());

    // The reasons of a file that cannot be opened or saved, in the program's language.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    ASSERT_EQ(::symlink("nowhere.txt", QFile::encodeName(path("dangling.txt")).constData()), 0);
    Controller1->setLanguage(0);
    dialogs.messages.clear();
    dialogs.fileName = path("folder.txt");
    Whole->OpenParameterFile(input_page);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Cannot open file \"%1\". ").arg(path("folder.txt")) +
                                            QString::fromUtf8("Bu normal bir dosya değil."));
    Controller1->setLanguage(2);
    dialogs.messages.clear();
    save("dangling.txt");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Cannot create file \"%1\". ").arg(path("dangling.txt")) +
                                            QString::fromUtf8("Die Verknüpfung führt zu keiner Datei."));
}

TEST_F(FileBetweenControllers, APairOfLimitsAboveTheControllersIsNotNamedAndLandsInOneWriteAll)
{
    // The file's heating output limits 5.0 .. 95.0; B's upper limit is 0, so
    // the file's lower limit lies above it until the upper one is written.
    saveOnA();
    QStringList lines = fileLines("a.txt");
    lines = replaced(lines, QStringLiteral("OLLH"), QStringLiteral("OLLH=5.0"));
    lines = replaced(lines, QStringLiteral("OULH"), QStringLiteral("OULH=95.0"));
    writeLines("b.txt", lines);
    becomeB();
    sim->setHolding(Holding::OLLH, 0);
    sim->setHolding(Holding::OULH, 0);
    readAll();

    const QString box = open("b.txt");
    const QStringList named = leftOutItems(box, NotSentGroup);
    EXPECT_FALSE(named.contains(QStringLiteral("OLLH"))) << box.toStdString();
    EXPECT_FALSE(named.contains(QStringLiteral("OULH"))) << box.toStdString();
    const std::set<int> written = writeAll();
    EXPECT_TRUE(written.contains(Holding::OLLH));
    EXPECT_EQ(sim->holding(Holding::OLLH), 50);
    EXPECT_EQ(sim->holding(Holding::OULH), 950);
}
