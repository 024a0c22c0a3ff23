// What a write's box says: only the rows whose own write the controller did
// not confirm, and, after a confirmed new serial setting of the controller,
// that the program's communication settings must follow.
#include "PageFixture.h"

#include "pages/GennPage.h"
#include "pages/SetPage.h"
#include "rules/Registers.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <atomic>
#include <optional>

namespace {

constexpr int None = ControllerModel::NoModule;
constexpr int Switching = ControllerModel::SwitchingOutput;
constexpr int AnalogIn = ControllerModel::AnalogInput;

const QString WriteHeading = QStringLiteral(
    "The controller did not confirm these parameters (a write whose reply was lost may still have been applied):\n\n");

QString notice(const char* setting)
{
    return QStringLiteral(
               "The controller confirmed the new setting and now uses it: %1.\n"
               "To reach the controller again, set Setting > Communication to the same value.")
        .arg(QString::fromLatin1(setting));
}

class WriteReport : public PageTest {
protected:
    void start(SimOptions options)
    {
        startLinked(options, [this](const SimRequest& r) {
            int key = r.bytes.size() >= 4 ? (r.bytes[1] << 16 | r.bytes[2] << 8 | r.bytes[3]) : -2;
            if (armed.compare_exchange_strong(key, -1))
                sim->addFault(pending);
        });
    }
    // The request after the next one with this function at this register
    // meets the fault, once.
    void failAfter(int function, int reg, SimFault fault)
    {
        fault.count = 1;
        pending = fault;
        armed = function << 16 | reg;
    }
    // The next request meets the fault, once.
    void failNext(SimFault fault)
    {
        fault.count = 1;
        sim->addFault(fault);
    }
    // The requests the simulator did not answer normally: function, register and outcome.
    struct Failed {
        int function, reg;
        SimOutcome outcome;
        bool operator==(const Failed&) const = default;
    };
    std::vector<Failed> unanswered() const
    {
        std::vector<Failed> out;
        for (const SimRequest& r : sim->requests())
            if (r.outcome != SimOutcome::Answered || (r.reply.size() > 1 && (r.reply[1] & 0x80)))
                out.push_back({r.bytes[1], r.bytes[2] << 8 | r.bytes[3], r.outcome});
            else if (r.reply.size() != (r.bytes[1] == 6 ? 8u : std::size_t(5 + 2 * r.bytes[5])))
                out.push_back({r.bytes[1], r.bytes[2] << 8 | r.bytes[3], SimOutcome::Fragment});
        return out;
    }
    // The texts of the boxes shown, without the questions.
    std::vector<QString> boxes() const
    {
        std::vector<QString> texts;
        for (const FakeDialogs::Message& m : dialogs.messages) {
            EXPECT_EQ(m.title, QStringLiteral("Warning"));
            if (m.buttons == MsgButtons::Ok)
                texts.push_back(m.text);
        }
        return texts;
    }

    SimFault pending;
    std::atomic<int> armed{-1};
};

const SimFault Refused{.kind = SimFaultKind::Exception, .scope = SimFaultScope::Reads, .value = 2};
const SimFault TimedOut{.kind = SimFaultKind::Silent, .scope = SimFaultScope::Reads};

// The two ways a read the range check needs can fail, and how the simulator logs each.
struct ReadFailure {
    const char* name;
    SimFault fault;
    SimOutcome outcome;
};
const ReadFailure ReadFailures[] = {{"exception 2", Refused, SimOutcome::Exception},
                                    {"time-out", TimedOut, SimOutcome::Silenced}};

} // namespace

TEST_F(WriteReport, AValveTimeWrittenAfterItsLimitReadFailedIsNamedNowhere)
{
    // Valve control on, a switching output in IO1: the page shows ULTT.
    start(controller(16, Switching, None));
    sim->setHolding(Holding::ULSL, 1);
    genn_page->ReadPageFromDevice();
    ASSERT_TRUE(genn_page->row(GennPageRules::ULTT).shown());

    int value = 30;
    for (const ReadFailure& c : ReadFailures) {
        SCOPED_TRACE(c.name);
        ParameterRow& ultt = genn_page->row(GennPageRules::ULTT);

        // The row's own button: the limit read (input register 14) fails,
        // the check falls back, the write is confirmed.
        ultt.edit->setText(QString::number(++value));
        sim->clearRequests();
        dialogs.messages.clear();
        failNext(c.fault);
        ultt.write->click();
        EXPECT_EQ(unanswered(), (std::vector<Failed>{{4, Input::TypeVersion, c.outcome}}));
        EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{Holding::ULTT, value}}));
        EXPECT_EQ(sim->holding(Holding::ULTT), value);
        EXPECT_EQ(boxes(), std::vector<QString>{});

        // The genn tab's write: the same, and the others are not named either.
        ultt.edit->setText(QString::number(++value));
        sim->clearRequests();
        dialogs.messages.clear();
        failAfter(6, Holding::SU_U, c.fault); // the request after SU-U's write: ULTT's limit read
        genn_page->PageControl1->setCurrentIndex(GennPageRules::GennTab);
        genn_page->download_current->click();
        EXPECT_EQ(unanswered(), (std::vector<Failed>{{4, Input::TypeVersion, c.outcome}}));
        EXPECT_EQ(sim->holding(Holding::ULTT), value);
        EXPECT_EQ(boxes(), std::vector<QString>{});

        // Download all.
        ultt.edit->setText(QString::number(++value));
        sim->clearRequests();
        dialogs.messages.clear();
        dialogs.answer = MsgResult::Yes;
        failAfter(6, Holding::SU_U, c.fault);
        genn_page->download_all->click();
        EXPECT_EQ(unanswered(), (std::vector<Failed>{{4, Input::TypeVersion, c.outcome}}));
        EXPECT_EQ(sim->holding(Holding::ULTT), value);
        EXPECT_EQ(dialogs.messages.size(), 1u) << "the question only";
        EXPECT_EQ(boxes(), std::vector<QString>{});

        // The write itself lost: named by its own reason.
        ultt.edit->setText(QString::number(++value));
        sim->clearRequests();
        dialogs.messages.clear();
        failNext(c.fault);
        failAfter(4, Input::TypeVersion, {.kind = SimFaultKind::Silent, .scope = SimFaultScope::Writes});
        ultt.write->click();
        EXPECT_EQ(boxes(), std::vector<QString>{WriteHeading + QStringLiteral("no reply: ULTT")});
    }
}

TEST_F(WriteReport, AnAlarmSetValueWrittenAfterItsConfigurationReadFailedIsNamedNowhere)
{
    // Alarm 1 on a logic output, measuring the process input; the analog
    // input module in IO2 makes the check read the alarm's configuration.
    start(controller(16, Switching, AnalogIn));
    sim->setHolding(Holding::OUT1, 2); // a logic output
    sim->setHolding(Holding::LOU1, 0); // an alarm
    sim->setHolding(Holding::ALS1, 0); // on the process input
    set_page->ReadPageFromDevice();
    ParameterRow& alarm = set_page->row(SetPageRules::ALr1);
    ASSERT_TRUE(alarm.shown());

    int value = 100;
    for (const ReadFailure& c : ReadFailures) {
        SCOPED_TRACE(c.name);
        // The read of OUT1 after the module codes fails: the fallback limits
        // SU-L .. SU-U decide, and the write is confirmed.
        alarm.edit->setText(QString::number(++value));
        sim->clearRequests();
        dialogs.messages.clear();
        failAfter(4, Input::ModuleCodes, c.fault);
        alarm.write->click();
        EXPECT_EQ(unanswered(), (std::vector<Failed>{{3, Holding::OUT1, c.outcome}}));
        EXPECT_EQ(writtenRegisters(), (std::vector<int>{Holding::ALr1}));
        EXPECT_EQ(boxes(), std::vector<QString>{});
        const int landed = sim->holding(Holding::ALr1);

        // The module codes' read fails: the check cannot decide, nothing is
        // sent, and the row is named by that read.
        alarm.edit->setText(QString::number(value + 50));
        sim->clearRequests();
        dialogs.messages.clear();
        failAfter(4, Input::PvDecimals, c.fault);
        alarm.write->click();
        EXPECT_EQ(unanswered(), (std::vector<Failed>{{4, Input::ModuleCodes, c.outcome}}));
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(sim->holding(Holding::ALr1), landed);
        EXPECT_EQ(boxes(), std::vector<QString>{WriteHeading + (c.outcome == SimOutcome::Exception
                                                                    ? QStringLiteral("exception 2 (ILLEGAL DATA "
                                                                                     "ADDRESS): ALr1")
                                                                    : QStringLiteral("no reply: ALr1"))});
    }
}

TEST_F(WriteReport, TheHeadingSaysWhatTheProgramKnowsInItsLanguage)
{
    start(controller(16, Switching, None));
    set_page->ReadPageFromDevice();
    ParameterRow& pset = set_page->row(SetPageRules::PSEt);
    const QString headings[] = {
        QStringLiteral("Cihaz bu parametreleri onaylamadı (cevabı kaybolan bir yazma işlemi yine de uygulanmış "
                       "olabilir):\n\ncevap yok: PSEt"),
        WriteHeading + QStringLiteral("no reply: PSEt"),
        QStringLiteral("Das Gerät hat diese Parameter nicht bestätigt (ein Schreibvorgang, dessen Antwort verloren "
                       "ging, kann dennoch übernommen worden sein):\n\nkeine Antwort: PSEt"),
    };
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        Controller1->setLanguage(language);
        pset.edit->setText(QStringLiteral("12"));
        dialogs.messages.clear();
        // The controller takes the value, its echo is lost.
        sim->clearRequests();
        sim->addFault({.kind = SimFaultKind::Truncate, .count = 1, .scope = SimFaultScope::Writes, .value = 3});
        pset.write->click();
        EXPECT_EQ(writtenRegisters(), (std::vector<int>{Holding::PSEt}));
        EXPECT_EQ(boxes(), std::vector<QString>{headings[language]});
    }
}

TEST_F(WriteReport, AConfirmedAddressTellsTheUserWhatToChange)
{
    SimOptions options = controller(16, Switching, None);
    options.baud = 9600;
    start(options);
    genn_page->ReadPageFromDevice();
    const QByteArray settingsFile = readFile("comcnf.dat");
    ParameterRow& sadr = genn_page->row(GennPageRules::SADR);

    struct Case {
        const char* name;
        std::optional<SimFault> fault;
        const char* failure; // the report's line; nullptr: none
        bool landed;         // the controller took the address
    };
    // clang-format off
    const Case cases[] = {
        {"confirmed", std::nullopt, nullptr, true},
        {"refused", SimFault{.kind = SimFaultKind::Exception, .scope = SimFaultScope::Writes, .value = 3},
         "exception 3 (ILLEGAL DATA VALUE): SADR", false},
        {"echo lost", SimFault{.kind = SimFaultKind::Silent, .scope = SimFaultScope::Writes}, "no reply: SADR", false},
        {"echo cut", SimFault{.kind = SimFaultKind::Truncate, .scope = SimFaultScope::Writes, .value = 5},
         "no reply: SADR", true},
        {"echo damaged", SimFault{.kind = SimFaultKind::BadCrc, .scope = SimFaultScope::Writes}, "CRC error: SADR",
         true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sadr.edit->setText(QStringLiteral("7"));
        sim->clearRequests();
        dialogs.messages.clear();
        if (c.fault)
            failNext(*c.fault);
        sadr.write->click();
        EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{Holding::SADR, 7}}));
        EXPECT_EQ(sim->holding(Holding::SADR), c.landed ? 7 : 1);
        EXPECT_EQ(boxes(), c.failure ? std::vector<QString>{WriteHeading + QString::fromLatin1(c.failure)}
                                     : std::vector<QString>{notice("Slave ID 7")});
        // The program's own line stays as it was.
        EXPECT_EQ(Controller1->linkSettings().SlaveId, 1);
        EXPECT_EQ(readFile("comcnf.dat"), settingsFile);
        sim->setHolding(Holding::SADR, 1);
    }

    // The same address as the program's: nothing to change.
    sadr.edit->setText(QStringLiteral("1"));
    dialogs.messages.clear();
    sadr.write->click();
    EXPECT_EQ(boxes(), std::vector<QString>{});

    // Refused by the range check: nothing sent, its message only.
    sadr.edit->setText(QStringLiteral("300"));
    sim->clearRequests();
    dialogs.messages.clear();
    sadr.write->click();
    EXPECT_TRUE(writes().empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(dialogs.messages[0].text.contains(QStringLiteral("Setting > Communication")));

    // In the program's language.
    Controller1->setLanguage(0);
    sadr.edit->setText(QStringLiteral("12"));
    dialogs.messages.clear();
    sadr.write->click();
    EXPECT_EQ(boxes(), std::vector<QString>{QStringLiteral(
                           "Cihaz yeni ayarı onayladı ve artık bunu kullanıyor: Slave ID 12.\n"
                           "Cihaza yeniden ulaşmak için Ayarlar > Haberleşme ayarını da aynı değere getirin.")});
    sim->setHolding(Holding::SADR, 1);
}

TEST_F(WriteReport, AConfirmedLineSettingOfATabWriteOrDownloadAllTellsTheUserWhatToChange)
{
    SimOptions options = controller(16, Switching, None);
    options.baud = 9600;
    start(options);
    dialogs.answer = MsgResult::Yes;
    genn_page->upload_all->click();
    dialogs.messages.clear();
    ParameterRow& stpb = genn_page->row(GennPageRules::STPB);
    ParameterRow& prty = genn_page->row(GennPageRules::PRTY);

    enum Write { TabWrite, DownloadAll };
    struct Case {
        const char* name;
        Write write;
        ParameterRow* row;
        int index;
        int reg;
        std::optional<SimFault> fault; // of the changed setting's write, the last request
        QString box;
    };
    const SimFault lost{.kind = SimFaultKind::Silent, .scope = SimFaultScope::Writes};
    const SimFault refused{.kind = SimFaultKind::Exception, .scope = SimFaultScope::Writes, .value = 3};
    // clang-format off
    const Case cases[] = {
        {"tab write, stop bits", TabWrite, &stpb, 1, Holding::STPB, std::nullopt, notice("Stop Bit 2")},
        {"tab write, parity", TabWrite, &prty, 2, Holding::PRTY, std::nullopt, notice("Parity even")},
        {"download all, parity", DownloadAll, &prty, 1, Holding::PRTY, std::nullopt, notice("Parity odd")},
        {"tab write, parity lost", TabWrite, &prty, 1, Holding::PRTY, lost, WriteHeading + "no reply: PRTY"},
        {"download all, parity refused", DownloadAll, &prty, 2, Holding::PRTY, refused,
         WriteHeading + "exception 3 (ILLEGAL DATA VALUE): PRTY"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        genn_page->ReadPageFromDevice();
        c.row->box->setCurrentIndex(c.index);
        sim->clearRequests();
        dialogs.messages.clear();
        // The changed one goes last, after the unchanged STPB or PRTY.
        if (c.fault)
            failAfter(6, c.reg == Holding::STPB ? Holding::PRTY : Holding::STPB, *c.fault);
        if (c.write == TabWrite) {
            genn_page->PageControl1->setCurrentIndex(GennPageRules::CommTab);
            genn_page->download_current->click();
        } else {
            genn_page->download_all->click();
        }
        armed = -1;
        const std::vector<std::pair<int, int>> sent = writes();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), (std::pair<int, int>{c.reg, c.index}));
        EXPECT_EQ(dialogs.messages.size(), c.write == DownloadAll ? 2u : 1u);
        EXPECT_EQ(boxes(), std::vector<QString>{c.box});
        EXPECT_EQ(Controller1->linkSettings().ParityIndex, 0);
        EXPECT_EQ(Controller1->linkSettings().StopBitsIndex, 0);
        sim->setHolding(c.reg, 0);
    }
}
