#pragma once
// Outcomes of the master's transactions, and the operations that the user
// starts (a page read or write, read all, write all): what failed in them,
// named by the row or page that was at work, for one report at the end.
#include "link/LinkStatus.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

enum class TransactionResult {
    Ok,
    NoReply,     // no reply, a cut reply, or the request could not be sent
    Crc,         // the reply's CRC was wrong
    Exception,   // the controller refused the request
    PortNotOpen, // nothing was sent: no port, or the device is gone
};

struct TransactionOutcome {
    TransactionResult result = TransactionResult::Ok;
    int exceptionCode = 0;
    bool silent = false; // not a single byte came back

    bool failed() const { return result != TransactionResult::Ok; }
};

struct FailedTransaction {
    int function = 0; // 3, 4 or 6
    int address = 0;  // first register
    TransactionOutcome outcome;
    std::string label; // the row or page at work; empty when none was named
};

// A write the controller confirmed: its echo came back whole with a right CRC.
struct ConfirmedWrite {
    int address = 0;
    int value = 0; // the word sent, 0..65535
    std::string label;
};

// Operations nest: read all holds the pages' reads, a page write its rows'
// writes; only the outermost one ends the operation. While one is open the
// master records every failed transaction and every confirmed write here,
// with the innermost label.
class OperationLog {
public:
    void begin();
    // True when this ended the outermost operation.
    bool end();
    bool active() const { return depth_ > 0; }

    void pushLabel(std::string label);
    void popLabel();

    // A failed transaction is kept; a confirmed write (function 6) too.
    void note(int function, int address, const TransactionOutcome& outcome, int value = 0);
    const std::vector<FailedTransaction>& failures() const { return failures_; }
    std::vector<FailedTransaction> takeFailures();
    const std::vector<ConfirmedWrite>& confirmedWrites() const { return confirmed_; }
    std::vector<ConfirmedWrite> takeConfirmedWrites();

private:
    int depth_ = 0;
    std::vector<std::string> labels_;
    std::vector<FailedTransaction> failures_;
    std::vector<ConfirmedWrite> confirmed_;
};

// What the report of a failed operation says.
enum class OperationKind {
    Write,  // the parameters whose writes the controller did not confirm
    Read,   // the pages whose values could not be read
    Silent, // no report: the start-up's own reads
};

// The text of the one box that ends an operation with failures: a heading and,
// per reason, the rows or pages it met, each named once; registers by number
// where nothing was named. Empty when there is nothing to report.
// A write names a row only when its own write was not confirmed: a failed
// read of its range check that the check got over is not reported once the
// write was confirmed, and a row whose write failed is named by the write's
// reason. A row whose write was never sent is named by its first failure.
std::string operationReport(OperationKind kind, const std::vector<FailedTransaction>& failures,
                            const std::vector<ConfirmedWrite>& confirmed, int language);
std::string operationReport(OperationKind kind, const std::vector<FailedTransaction>& failures, int language);

// How far the operation the user started is, in parameters, shown through the
// link's status. Only the outermost operation counts: a page's write inside
// write all adds to the count of write all. The count goes in parts (a page's
// rows); each parameter of a part counts once, and the end of a part counts
// all of it, those it passed over too.
class OperationProgress {
public:
    explicit OperationProgress(LinkStatus& status) : status_(status) {}

    // Starts a count over one part of the whole total; false (nothing changes)
    // while a count runs.
    bool start(ProgressKind kind, int total);
    void stop();
    bool running() const { return running_; }

    void beginPart(int count);
    void endPart();
    // One parameter of the part done, named by anything unique to it.
    void mark(const void* parameter);
    // Parameters done that need no name (registers read in a block).
    void advance(int count);

    int done() const { return done_; }
    int total() const { return total_; }

private:
    void show();

    LinkStatus& status_;
    bool running_ = false;
    ProgressKind kind_ = ProgressKind::Download;
    int total_ = 0;
    int done_ = 0;
    int partEnd_ = 0;
    std::set<const void*> marked_;
};

// A count for as long as this lives, when no other runs.
class ProgressScope {
public:
    ProgressScope(OperationProgress& progress, ProgressKind kind, int total)
        : progress_(progress),
          started_(progress.start(kind, total))
    {}
    ~ProgressScope()
    {
        if (started_)
            progress_.stop();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    OperationProgress& progress_;
    bool started_;
};
