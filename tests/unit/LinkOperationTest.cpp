/*
 * Drives a ModbusMaster over a scripted line and checks what an operation records, when it gives
 * up on a silent or vanished device, and how its failures become report text and progress counts.
 * beginOperation opens the record, a failed transaction or a confirmed write is added under the
 * label pushed at that moment, and endOperation returns true when the outermost operation closes.
 * The lists taken afterwards have the form operationReport groups by reason. Time is read from the
 * link's simulated clock, so waits of seconds are checked without being spent.
 */
#include "link/LinkOperation.h"
#include "FakeLink.h"
#include "link/ModbusMaster.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A device at slave 1: echoes writes, answers reads with zeros; the fault
// of a request is chosen by its place among all requests (1-based).
enum class Fault { None, Silent, BadCrc, Exception3, Gone };

// Requests are counted over the whole life of the object, not per operation. If a first operation
// sent three requests, the next one is number 4, so a test that runs a second operation must clear
// faults or use the later numbers.
struct Line : ScriptedLink {
    std::map<int, Fault> faults;
    int seen = 0;

    Line()
    {
        master.setTiming(3);
        master.setSlaveId(1);
        // The handler captures this, so it stays bound to the Line that built it: the count and
        // the fault map it uses are that object's.
        port.device = [this](const std::vector<std::uint8_t>& req) {
            // seen goes up once per request that reaches the device, faulty or not. Asking count
            // first keeps the lookup from adding an entry for each request without a fault.
            const Fault fault = faults.count(++seen) ? faults[seen] : Fault::None;
            std::vector<std::uint8_t> r = req;
            // A write of one register (function 6) is confirmed by its own bytes, checksum
            // included, so the copied request already is the reply. Other functions are answered
            // as reads.
            if (req[1] != 6) {
                // req[5] is the low byte of the register count, and the byte count is twice that.
                // For one register the reply is the slave id, the function, 2, two zero bytes from
                // the resize, then the checksum. The high byte req[4] is ignored, so this holds
                // for up to 127 registers.
                r = {req[0], req[1], std::uint8_t(2 * req[5])};
                r.resize(3 + 2 * req[5]);
                r = withCrc(r);
            }
            switch (fault) {
            case Fault::None: break;
            case Fault::Silent: return Reply{};
            // One flipped bit in the last checksum byte leaves address, function and data intact,
            // so the checksum is the only thing that can reject the reply.
            case Fault::BadCrc: r.back() ^= 0x40; break;
            // Modbus marks an exception by setting the top bit of the function, so 6 comes back as
            // 0x86, followed by the exception code 3.
            case Fault::Exception3: r = withCrc({req[0], std::uint8_t(req[1] | 0x80), 3}); break;
            // The port goes away after the request was taken, so this request still counts as sent
            // and the loss shows while its reply is awaited.
            case Fault::Gone: port.gone = true; return Reply{};
            }
            return pacedReply(r);
        };
    }
    // Writes register 10 + i with i, as a page write of `count` rows, each
    // under its own label.
    std::vector<FailedTransaction> writeRows(int count)
    {
        master.beginOperation();
        for (int i = 0; i < count; ++i) {
            // The label must be in place before the write, since a failure takes its row name from
            // it, and must be popped before the next row pushes its own.
            master.Operation.pushLabel("ROW" + std::to_string(i));
            master.WriteRegister(10 + i, i);
            master.Operation.popLabel();
        }
        // True means the outermost operation has ended, so this helper must not be called while a
        // test holds an operation open itself.
        EXPECT_TRUE(master.endOperation());
        return master.Operation.takeFailures();
    }
};

// Keeps the order of the failures, so a comparison checks both which rows failed and the sequence
// in which they were recorded.
std::vector<std::string> labels(const std::vector<FailedTransaction>& failures)
{
    std::vector<std::string> out;
    for (const auto& f : failures)
        out.push_back(f.label);
    return out;
}

} // namespace

// One fault of each kind in the middle of a page must cost only its own row. Five requests for
// five rows also show that the failed write is not sent again.
TEST(LinkOperation, EachFailedWriteIsRecordedWithItsRowAndReason)
{
    struct Case {
        const char* name;
        Fault fault;
        TransactionResult result;
        int exceptionCode;
    };
    // clang-format off
    const Case cases[] = {
        {"no reply", Fault::Silent, TransactionResult::NoReply, 0},
        {"crc", Fault::BadCrc, TransactionResult::Crc, 0},
        {"exception 3", Fault::Exception3, TransactionResult::Exception, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        Line line;
        // Request 3 is the write with i = 2, hence the label ROW2 and the address 10 + 2 = 12
        // expected below.
        line.faults[3] = c.fault;
        const auto failures = line.writeRows(5);
        // ASSERT rather than EXPECT, because the checks that follow index element 0 and would read
        // past an empty list.
        ASSERT_EQ(failures.size(), 1u) << c.name;
        EXPECT_EQ(failures[0].label, "ROW2") << c.name;
        EXPECT_EQ(failures[0].function, 6) << c.name;
        EXPECT_EQ(failures[0].address, 12) << c.name;
        EXPECT_EQ(failures[0].outcome.result, c.result) << c.name;
        EXPECT_EQ(failures[0].outcome.exceptionCode, c.exceptionCode) << c.name;
        // Every other write went out and landed.
        EXPECT_EQ(line.port.requests.size(), 5u) << c.name;
    }
}

TEST(LinkOperation, EveryWriteLandedRecordsNothing)
{
    Line line;
    EXPECT_TRUE(line.writeRows(4).empty());
    EXPECT_EQ(line.master.LastOutcome.result, TransactionResult::Ok);
}

// Both writes fail before a byte is sent. They carry PortNotOpen and not NoReply, which lets the
// report tell a closed port from a mute device.
TEST(LinkOperation, WriteOnAPortNotOpenIsRecordedAsSuch)
{
    Line line;
    line.port.close();
    const auto failures = line.writeRows(2);
    ASSERT_EQ(failures.size(), 2u);
    for (const auto& f : failures)
        EXPECT_EQ(f.outcome.result, TransactionResult::PortNotOpen);
}

TEST(LinkOperation, TwoSilentTransactionsInARowEndTheRestAtOnce)
{
    Line line;
    // The silence reaches past the eight writes, so it is the cut, and not a line that has come
    // back, that holds the requests at three.
    for (int n = 2; n <= 10; ++n)
        line.faults[n] = Fault::Silent;
    const std::uint64_t start = line.clock.now;
    const auto failures = line.writeRows(8);
    // Writes 2 and 3 waited for their replies; 4 to 8 were never sent.
    EXPECT_EQ(line.port.requests.size(), 3u);
    // Rows that were cut are recorded like those that timed out, so the caller can name them all:
    // ROW0 landed, ROW1 and ROW2 waited, ROW3 to ROW7 were not sent.
    EXPECT_EQ(labels(failures), (std::vector<std::string>{"ROW1", "ROW2", "ROW3", "ROW4", "ROW5", "ROW6", "ROW7"}));
    for (const auto& f : failures)
        EXPECT_EQ(f.outcome.result, TransactionResult::NoReply);
    // One good write, two silent ones (2 s and 300 ms each), the rest nothing.
    const std::uint64_t spent = line.clock.now - start;
    // Two silent writes cost 2 × 2.3 s = 4.6 s in microseconds. The 200 ms above that leave room
    // for the good write and its pauses, while a third silent write would bring the total to 6.9
    // s.
    EXPECT_GE(spent, 2 * 2'300'000u);
    EXPECT_LT(spent, 2 * 2'300'000u + 200'000u);
    // The next operation starts afresh.
    line.faults.clear();
    // The next requests are numbers 4 and 5, which were still marked silent until faults was
    // cleared. They are sent at all only because the cut ended with its operation.
    EXPECT_TRUE(line.writeRows(2).empty());
}

// The cut needs two silent transactions next to each other, and a reply of whatever quality breaks
// the run.
TEST(LinkOperation, ASilentTransactionBetweenAnsweredOnesCutsNothing)
{
    Line line;
    line.faults[2] = Fault::Silent;
    line.faults[4] = Fault::Silent;
    line.faults[6] = Fault::BadCrc; // a reply came: not silence
    line.faults[7] = Fault::Silent;
    const auto failures = line.writeRows(8);
    // Requests 6 and 7 both fail, but 6 got a damaged reply. Were that counted as silence, the
    // pair would cut the operation and request 8 would be missing here.
    EXPECT_EQ(line.port.requests.size(), 8u);
    EXPECT_EQ(labels(failures), (std::vector<std::string>{"ROW1", "ROW3", "ROW5", "ROW6"}));
}

TEST(LinkOperation, SilenceOutsideAnOperationCutsNothing)
{
    // The poll: each read tries the line again.
    Line line;
    for (int n = 1; n <= 3; ++n)
        line.faults[n] = Fault::Silent;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(line.master.ReadRegisters(4, 0, 0, 0, 24), NoValue);
    EXPECT_EQ(line.port.requests.size(), 3u);
    // Failures are kept only while an operation is open, so three failed reads leave no trace
    // here.
    EXPECT_TRUE(line.master.Operation.failures().empty());
    // The fourth request has no fault. The device sends only zeros, so the 1 is a sign of success
    // and not a register value.
    EXPECT_EQ(line.master.ReadRegisters(4, 0, 0, 0, 24), 1);
}

// The write that meets the loss fails as NoReply, since it was sent. The ones after it find the
// port closed and fail as PortNotOpen without using up the silence time-out.
TEST(LinkOperation, AGoneDeviceIsClosedAndTheRestTakesNoTime)
{
    Line line;
    line.faults[3] = Fault::Gone;
    const auto failures = line.writeRows(6);
    EXPECT_TRUE(line.master.LineLost);
    EXPECT_FALSE(line.port.isOpen());
    // Exactly one close: the three writes after the loss must not close the port again.
    EXPECT_EQ(line.port.closes, 1);
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0].label, "ROW2");
    EXPECT_EQ(failures[0].outcome.result, TransactionResult::NoReply);
    // Row numbers run two ahead of the index, because ROW0 and ROW1 landed: failures[1] is ROW3
    // and failures[3] is ROW5.
    for (std::size_t i = 1; i < failures.size(); ++i) {
        EXPECT_EQ(failures[i].label, "ROW" + std::to_string(i + 2));
        EXPECT_EQ(failures[i].outcome.result, TransactionResult::PortNotOpen);
    }

    // Once gone, a whole page's reads and writes take no time at all.
    const std::uint64_t start = line.clock.now;
    line.master.beginOperation();
    for (int i = 0; i < 20; ++i) {
        line.master.WriteRegister(i, i);
        EXPECT_EQ(line.master.ReadRegisters(3, 0, std::uint16_t(i), 0, 4), NoValue);
    }
    line.master.endOperation();
    // Equality, not a bound: even a short pause between transactions would move the clock and,
    // over 40 calls, make a dead page slow.
    EXPECT_EQ(line.clock.now, start);
    // Each turn fails twice, once for the write and once for the read, so 20 turns leave 40
    // records although nothing is sent.
    EXPECT_EQ(line.master.Operation.takeFailures().size(), 40u);
}

TEST(LinkOperation, GoneWhileWaitingForTheReplyEndsThatTransactionAtOnce)
{
    Line line;
    line.faults[1] = Fault::Gone;
    const std::uint64_t start = line.clock.now;
    EXPECT_EQ(line.master.ReadRegisters(4, 0, 0, 0, 24), NoValue);
    // No 2 s wait for a first byte, no pause after it.
    EXPECT_LT(line.clock.now - start, 100'000u);
    EXPECT_TRUE(line.master.LineLost);
    EXPECT_EQ(line.master.LastOutcome.result, TransactionResult::NoReply);
    // A new open clears the port's state; the master's flag is its owner's to clear.
    EXPECT_TRUE(line.port.open("again"));
    line.master.clearLineLost();
    EXPECT_FALSE(line.master.LineLost);
    // Request 2 has no fault, so the read succeeds once the port is open and the flag is down.
    EXPECT_EQ(line.master.ReadRegisters(4, 0, 0, 0, 24), 1);
}

// An inner begin and end pair must change nothing for the outer operation: the run of silent
// transactions, the cut and the failures all belong to the outermost one.
TEST(LinkOperation, NestedOperationsEndWithTheOutermost)
{
    Line line;
    line.faults[1] = Fault::Silent;
    line.master.beginOperation();
    line.master.beginOperation();
    line.master.WriteRegister(1, 1);
    // False says that an outer operation is still open. The first silence is remembered across
    // this end; if it were forgotten, the next one would only start a new run and not cut.
    EXPECT_FALSE(line.master.endOperation());
    line.faults[2] = Fault::Silent;
    line.master.WriteRegister(2, 2); // the second silent one of the outer operation
    EXPECT_TRUE(line.master.operationCut());
    line.master.WriteRegister(3, 3);
    EXPECT_TRUE(line.master.endOperation());
    EXPECT_FALSE(line.master.operationCut());
    // The third write comes after the cut, so it is recorded as a failure but not sent: two
    // requests, three failures.
    EXPECT_EQ(line.port.requests.size(), 2u);
    EXPECT_EQ(line.master.Operation.takeFailures().size(), 3u);
}

// Rows are grouped by reason and joined by commas. AL-1 has a failed read and a failed write with
// different reasons, and appears only under the write's. A failure without a label is named by its
// register, as with 140.
TEST(OperationReport, NamesEachRowOnceUnderItsReason)
{
    const TransactionOutcome noReply{.result = TransactionResult::NoReply};
    const TransactionOutcome crc{.result = TransactionResult::Crc};
    const TransactionOutcome refused{.result = TransactionResult::Exception, .exceptionCode = 2};
    const TransactionOutcome notOpen{.result = TransactionResult::PortNotOpen};
    // clang-format off
    const std::vector<FailedTransaction> failures = {
        {.function = 6, .address = 0, .outcome = noReply, .label = "PSEt"},
        // A read of the range check failed, then the row's own write: named by the write.
        {.function = 4, .address = 8, .outcome = crc, .label = "AL-1"},
        {.function = 6, .address = 1, .outcome = noReply, .label = "AL-1"},
        {.function = 6, .address = 2, .outcome = crc, .label = "AL-2"},
        {.function = 6, .address = 95, .outcome = refused, .label = "OUT1"},
        {.function = 6, .address = 140, .outcome = notOpen, .label = ""},
        {.function = 6, .address = 141, .outcome = notOpen, .label = "TCPS"},
    };
    // clang-format on
    EXPECT_EQ(operationReport(OperationKind::Write, failures, 1),
              "The controller did not confirm these parameters (a write whose reply was lost may still have been "
              "applied):\n"
              "\nno reply: PSEt, AL-1"
              "\nCRC error: AL-2"
              "\nexception 2 (ILLEGAL DATA ADDRESS): OUT1"
              "\nport not open: register 140, TCPS");
    // The last argument picks the language: 1 English, 2 German, 0 Turkish. The Modbus name of the
    // exception stays English in each of them.
    EXPECT_EQ(operationReport(OperationKind::Write, failures, 2),
              "Das Gerät hat diese Parameter nicht bestätigt (ein Schreibvorgang, dessen Antwort verloren ging, kann "
              "dennoch übernommen worden sein):\n"
              "\nkeine Antwort: PSEt, AL-1"
              "\nCRC-Fehler: AL-2"
              "\nAusnahme 2 (ILLEGAL DATA ADDRESS): OUT1"
              "\nPort nicht geöffnet: Register 140, TCPS");
    EXPECT_EQ(operationReport(OperationKind::Write, failures, 0),
              "Cihaz bu parametreleri onaylamadı (cevabı kaybolan bir yazma işlemi yine de uygulanmış olabilir):\n"
              "\ncevap yok: PSEt, AL-1"
              "\nCRC hatası: AL-2"
              "\nistisna 2 (ILLEGAL DATA ADDRESS): OUT1"
              "\nport açık değil: register 140, TCPS");
}

// In a write report, a row is left out when its write was confirmed and only its reads failed,
// because its value did reach the controller. Rows are matched by label, and an empty label
// matches nothing: register 20 is still named even though a confirmed write to it is on the list.
TEST(OperationReport, ARowWhoseWriteWasConfirmedIsNotNamed)
{
    // The silent flag does not alter the text: the reason reads "no reply" here as it does in the
    // tests that leave the flag unset.
    const TransactionOutcome noReply{.result = TransactionResult::NoReply, .silent = true};
    const TransactionOutcome refused{.result = TransactionResult::Exception, .exceptionCode = 2};
    const TransactionOutcome crc{.result = TransactionResult::Crc};
    struct Case {
        const char* name;
        std::vector<FailedTransaction> failures;
        std::vector<ConfirmedWrite> confirmed;
        const char* lines; // the report after its heading; nullptr: no report
    };
    // clang-format off
    const Case cases[] = {
        {"limit read refused, write confirmed",
         {{.function = 4, .address = 14, .outcome = refused, .label = "ULTT"}},
         {{.address = 167, .value = 30, .label = "ULTT"}}, nullptr},
        {"limit read timed out, write confirmed",
         {{.function = 4, .address = 14, .outcome = noReply, .label = "ULTT"}},
         {{.address = 167, .value = 30, .label = "ULTT"}}, nullptr},
        {"alarm configuration reads failed, write confirmed",
         {{.function = 3, .address = 91, .outcome = refused, .label = "AL-1"},
          {.function = 3, .address = 97, .outcome = crc, .label = "AL-1"}},
         {{.address = 1, .value = 100, .label = "AL-1"}}, nullptr},
        {"another row's write confirmed",
         {{.function = 4, .address = 14, .outcome = refused, .label = "ULTT"}},
         {{.address = 168, .value = 10, .label = "ULHY"}}, "exception 2 (ILLEGAL DATA ADDRESS): ULTT"},
        {"read failed, nothing sent",
         {{.function = 4, .address = 3, .outcome = noReply, .label = "AL-1"}},
         {}, "no reply: AL-1"},
        {"read failed, write lost",
         {{.function = 4, .address = 14, .outcome = refused, .label = "ULTT"},
          {.function = 6, .address = 167, .outcome = noReply, .label = "ULTT"}},
         {}, "no reply: ULTT"},
        {"an unnamed write confirmed",
         {{.function = 6, .address = 20, .outcome = crc, .label = ""}},
         {{.address = 20, .value = 1, .label = ""}, {.address = 21, .value = 1, .label = ""}}, "CRC error: register 20"},
        {"only the others",
         {{.function = 4, .address = 14, .outcome = refused, .label = "ULTT"},
          {.function = 6, .address = 0, .outcome = crc, .label = "PSEt"}},
         {{.address = 167, .value = 30, .label = "ULTT"}}, "CRC error: PSEt"},
    };
    // clang-format on
    const std::string heading =
        "The controller did not confirm these parameters (a write whose reply was lost may still have been "
        "applied):\n\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where no row is left to name, the whole report is empty, heading included, so a caller
        // can test for an empty string.
        EXPECT_EQ(operationReport(OperationKind::Write, c.failures, c.confirmed, 1),
                  c.lines ? heading + c.lines : std::string());
    }
    // A read names its pages whatever was written.
    const std::vector<FailedTransaction> pageRead = {
        {.function = 3, .address = 0, .outcome = noReply, .label = "Set Page"}};
    // The confirmed write bears the same label as the failed read. In a write report that would
    // drop the row; here the page must still be named.
    EXPECT_EQ(operationReport(OperationKind::Read, pageRead, {{.address = 0, .value = 1, .label = "Set Page"}}, 1),
              "The values of these pages could not be read from the controller; the pages may show old values:\n"
              "\nno reply: Set Page");
}

// Only a write whose echo arrived intact counts as confirmed. Faults 2, 3 and 4 hit ROW1 to ROW3,
// leaving ROW0 and ROW4. The exception after the silence is a reply, so the operation is not cut
// and ROW4 is still sent.
TEST(LinkOperation, ConfirmedWritesAreRecordedWithTheirValueAndRow)
{
    Line line;
    line.faults[2] = Fault::Silent; // the echo is lost
    line.faults[3] = Fault::Exception3;
    line.faults[4] = Fault::BadCrc;
    line.master.beginOperation();
    for (int i = 0; i < 5; ++i) {
        line.master.Operation.pushLabel("ROW" + std::to_string(i));
        // Negative values show how the record stores them, as unsigned 16 bits: -1 becomes 0xFFFF,
        // and -1 - 4 = -5 becomes 0xFFFB.
        line.master.WriteRegister(10 + i, -1 - i);
        line.master.Operation.popLabel();
    }
    // A read is no write, however it ends.
    EXPECT_EQ(line.master.ReadRegisters(3, 0, 10, 0, 2), 1);
    EXPECT_TRUE(line.master.endOperation());
    const std::vector<ConfirmedWrite> confirmed = line.master.Operation.takeConfirmedWrites();
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(confirmed[0].address, 10);
    EXPECT_EQ(confirmed[0].value, 0xFFFF);
    EXPECT_EQ(confirmed[0].label, "ROW0");
    EXPECT_EQ(confirmed[1].address, 14);
    EXPECT_EQ(confirmed[1].value, 0xFFFB);
    EXPECT_EQ(confirmed[1].label, "ROW4");
    EXPECT_EQ(line.master.Operation.takeFailures().size(), 3u);

    // Outside an operation nothing is kept; the next operation starts afresh.
    line.master.WriteRegister(1, 1);
    // This also relies on takeConfirmedWrites having emptied the list above; the two rows taken
    // there must not show up again.
    EXPECT_TRUE(line.master.Operation.confirmedWrites().empty());
    line.master.beginOperation();
    line.master.WriteRegister(1, 1);
    line.master.endOperation();
    // The end keeps the list so that it can still be read or taken; it is the next begin that
    // drops it.
    EXPECT_EQ(line.master.Operation.confirmedWrites().size(), 1u);
    line.master.beginOperation();
    EXPECT_TRUE(line.master.Operation.confirmedWrites().empty());
    line.master.endOperation();
}

// Two failed reads of one page give its name once. Code 7 is reported by number alone, without a
// name in brackets. The silent kind yields no text even with failures present.
TEST(OperationReport, ReadsNameThePagesAndSilentOperationsReportNothing)
{
    const TransactionOutcome noReply{.result = TransactionResult::NoReply};
    const TransactionOutcome odd{.result = TransactionResult::Exception, .exceptionCode = 7};
    const std::vector<FailedTransaction> failures = {
        {.function = 3, .address = 0, .outcome = noReply, .label = "Set Page"},
        {.function = 3, .address = 4, .outcome = noReply, .label = "Set Page"},
        {.function = 4, .address = 8, .outcome = odd, .label = "PID Parameters Page"},
    };
    EXPECT_EQ(operationReport(OperationKind::Read, failures, 1),
              "The values of these pages could not be read from the controller; the pages may show old values:\n"
              "\nno reply: Set Page"
              "\nexception 7: PID Parameters Page");
    EXPECT_EQ(operationReport(OperationKind::Silent, failures, 1), "");
    EXPECT_EQ(operationReport(OperationKind::Write, {}, 1), "");
}

namespace {

// Records what the progress shows.
struct ProgressSeen final : LinkStatus {
    // Holds each pair of done and total in order, so a test can check the latest one and also that
    // nothing new was shown.
    std::vector<std::pair<int, int>> shown;
    int cleared = 0;
    void showLineText(LineText) override {}
    void showPortText(const std::string&) override {}
    void setCaption(const std::string&) override {}
    void appendCaption(const std::string&) override {}
    void setBusyCursor(bool) override {}
    void showProgress(ProgressKind, int done, int total) override { shown.emplace_back(done, total); }
    void clearProgress() override { ++cleared; }
    // The pair of -1 stands for nothing shown yet; calling back() on an empty vector would be
    // undefined.
    std::pair<int, int> last() const { return shown.empty() ? std::pair{-1, -1} : shown.back(); }
};

} // namespace

// The total of 10 is split into parts of 4, 2 and 4. A part can add no more than its size, and
// ending it fills up what was not marked, so the count arrives at 10 even when parameters are
// skipped.
TEST(OperationProgress, CountsEachParameterOnceAndAPartsEndCountsWhatItPassedOver)
{
    ProgressSeen seen;
    OperationProgress progress(seen);
    // mark tells parameters apart by address: all three hold 0, yet a and b count separately.
    const int a = 0, b = 0, c = 0;
    {
        const ProgressScope whole(progress, ProgressKind::Download, 10);
        EXPECT_EQ(seen.last(), (std::pair{0, 10}));
        progress.beginPart(4);
        progress.mark(&a);
        progress.mark(&a); // once
        progress.mark(&b);
        EXPECT_EQ(seen.last(), (std::pair{2, 10}));
        progress.endPart(); // the two it passed over
        EXPECT_EQ(seen.last(), (std::pair{4, 10}));
        progress.beginPart(2);
        progress.mark(&a); // a new part: counts again
        progress.mark(&b);
        progress.mark(&c); // beyond the part: not counted
        EXPECT_EQ(seen.last(), (std::pair{6, 10}));
        {
            // A page's own count inside write all starts nothing and ends nothing.
            const ProgressScope inner(progress, ProgressKind::Download, 3);
            // Still 6 of 10 and not 0 of 3: a scope opened while a count is running leaves both
            // its total and its progress alone.
            EXPECT_EQ(seen.last(), (std::pair{6, 10}));
        }
        // The inner scope has just been destroyed; only the scope that started the count may end
        // it.
        EXPECT_TRUE(progress.running());
        progress.endPart();
        progress.beginPart(4);
        progress.advance(3);
        progress.advance(3); // no further than the part
        // The first advance takes the count from 6 to 9, and the second is held to the one step
        // left in the part.
        EXPECT_EQ(seen.last(), (std::pair{10, 10}));
        EXPECT_EQ(seen.cleared, 0);
    }
    // The display is cleared once, by the outer scope's destructor, although two scopes have ended
    // and the last part was not closed.
    EXPECT_EQ(seen.cleared, 1);
    EXPECT_FALSE(progress.running());
    // Without a count, marks show nothing.
    const std::size_t before = seen.shown.size();
    progress.beginPart(3);
    progress.mark(&a);
    progress.endPart();
    EXPECT_EQ(seen.shown.size(), before);
}
