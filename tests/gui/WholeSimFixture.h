#pragma once
// Read all, write all and the parameter file's save, open and print against
// the simulated controller, with the dialogs answered by the test: the pages
// in order, their editors' state, list lines by key and the operations.
#include "ModuleCodeNames.h"
#include "PageFixture.h"

#include "main/Forms.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "paramset/ListFile.h"
#include "paramset/ParameterImage.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

inline const QString WriteAllQuestion = QStringLiteral("All parameters will be downloaded to the controller.Continue?");
inline const QString ReadAllQuestion = QStringLiteral("All parameters will be uploaded from the controller.Continue?");
inline constexpr int PrintLeftEdge = 500; // printer units
inline const QString UnreadText =
    QStringLiteral("The parameters could not be read from the controller. Nothing was saved or printed.");

// The pages in the order of their forms' creation.
inline std::vector<TParameterPage*> allPages()
{
    return {input_page, set_page, io2_page, io1_page, io3_page, pid_page, genn_page};
}

inline const char* pageName(const TParameterPage* page)
{
    // clang-format off
    const std::pair<const TParameterPage*, const char*> names[] = {
        {input_page, "input"}, {set_page, "set"}, {genn_page, "general"},   {pid_page, "PID"},
        {io1_page, "IO1"},     {io2_page, "IO2"}, {io3_page, "output 3"},
    };
    // clang-format on
    for (const auto& [each, name] : names)
        if (each == page)
            return name;
    return "?";
}

// What every editor of every page holds: an edit's text, a combo's index,
// a companion box's state.
inline std::vector<QString> editorState()
{
    std::vector<QString> state;
    for (TParameterPage* page : allPages())
        for (const ParameterRow& row : page->Rows) {
            const QString name = QString::fromLatin1(pageName(page)) + QLatin1Char(' ') + row.mnemonic->text();
            if (row.edit)
                state.push_back(name + QStringLiteral(" text ") + row.edit->text());
            else
                state.push_back(name + QStringLiteral(" index ") + QString::number(row.box->currentIndex()));
            if (row.check)
                state.push_back(name + QStringLiteral(" check ") + QString::number(row.check->isChecked()));
        }
    return state;
}

// The value of a key=value line, or nothing.
inline std::optional<QString> valueOf(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines)
        if (line.section(QLatin1Char('='), 0, 0).compare(key, Qt::CaseInsensitive) == 0 && line.contains('='))
            return line.section(QLatin1Char('='), 1);
    return std::nullopt;
}

inline QStringList withValue(QStringList lines, const QString& key, const QString& value)
{
    for (QString& line : lines)
        if (line.contains('=') && line.section(QLatin1Char('='), 0, 0).compare(key, Qt::CaseInsensitive) == 0)
            line = line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + value;
    return lines;
}

inline QStringList withoutKeys(QStringList lines, const QStringList& keys)
{
    lines.removeIf([&](const QString& line) {
        return line.contains('=') && keys.contains(line.section(QLatin1Char('='), 0, 0), Qt::CaseInsensitive);
    });
    return lines;
}

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
};

inline ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    ToolRun r;
    if (!p.waitForFinished(20000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    return r;
}

class WholeSim : public PageTest {
protected:
    void startTechnician(SimOptions options, std::function<void(const SimRequest&)> listener = {})
    {
        startLinked(options, std::move(listener));
        Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(true);
    }
    void loginAsOperator()
    {
        PasswordDlg->AcceptedLevel = TPasswordDlg::OperatorLevel;
        Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(false);
    }
    // Upload all, answered Yes; the log and the messages emptied after it.
    void readAll()
    {
        dialogs.answer = MsgResult::Yes;
        Whole->ReadAllPagesFromDevice(input_page);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        dialogs.messages.clear();
        sim->clearRequests();
    }
    void writeAll()
    {
        dialogs.answer = MsgResult::Yes;
        Whole->WriteAllPagesToDevice(input_page);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        dialogs.messages.clear();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void save(const char* name)
    {
        dialogs.fileName = path(name);
        Whole->SaveParameterFile(input_page);
    }
    void open(const char* name)
    {
        dialogs.fileName = path(name);
        Whole->OpenParameterFile(input_page);
    }
    QStringList fileLines(const char* name) const
    {
        return decodeListFile(readFile(name)).value_or(QStringList{QStringLiteral("<not decoded>")});
    }
    void writeLines(const char* name, const QStringList& lines)
    {
        writeFile(name, encodeListFile(lines).value_or(QByteArray()));
    }
    std::array<std::uint16_t, ParameterRegisterCount> controllerWords() const
    {
        std::array<std::uint16_t, ParameterRegisterCount> words{};
        for (int a = 0; a < ParameterRegisterCount; ++a)
            words[std::size_t(a)] = sim->holding(a);
        return words;
    }
    // The page whose row holds the register; nullptr for none.
    static TParameterPage* pageOfRegister(int reg)
    {
        TParameterPage* found = nullptr;
        for (TParameterPage* page : allPages())
            for (const ParameterRow& row : page->Rows)
                if (row.def->reg == reg) {
                    EXPECT_TRUE(found == nullptr || found == page) << reg << " on two pages";
                    found = page;
                }
        return found;
    }
    // A linear input with one decimal, and a set value the page shows as 30.0.
    void oneDecimalAndSetValue300()
    {
        sim->setHolding(Holding::ISSL, 2);
        sim->setHolding(Holding::DPNT, 1);
        sim->setHolding(Holding::PSEt, 300);
        ASSERT_EQ(sim->input(Input::PvDecimals), 1);
    }
    // The requests of the log as bytes, in order.
    std::vector<std::vector<std::uint8_t>> requestBytes() const
    {
        std::vector<std::vector<std::uint8_t>> out;
        for (const SimRequest& r : sim->requests())
            out.push_back(r.bytes);
        return out;
    }
};
