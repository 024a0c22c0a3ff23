#pragma once
// Simulated controller: a Modbus RTU slave on a pseudo-terminal, serving the
// controller's register map on its own thread, or in process, one request at
// a time, without either. A test fixture: tests embed it, the zulsim program
// wraps it for scripts and the demo.
#include "sim/ControllerModel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class SimParity { None, Odd, Even };

struct SimOptions {
    std::string linkPath{}; // symlink to the pty slave, replaced if present; empty: none
    int type = 5;           // type code and software version (input register 14)
    int version = 12;
    int io1 = ControllerModel::SwitchingOutput; // module codes (input register 3)
    int io2 = ControllerModel::NoModule;
    int slaveId = 1;                    // 1..247
    int baud = 9600;                    // the controller's own line: 1200..19200
    int stopBits = 1;                   // 1 or 2
    SimParity parity = SimParity::None; // counts toward the character time only
    bool live = false;                  // the process moves; false keeps every value as it is
    bool paced = true;                  // reply bytes at the line's speed; false sends each reply at once
};

// clang-format off
enum class SimFaultKind {
    Silent,    // no reply; the request is lost
    BadCrc,    // the reply with its CRC inverted
    Exception, // exception reply with code `value`; the request is not carried out
    Truncate,  // only the first `value` bytes of the reply
    Slow,      // `value` extra microseconds between reply bytes
    CloseLine, // no reply: the pty closes (and a new one takes the link if `reopen`)
};
// clang-format on

enum class SimFaultScope { All, Reads, Writes };

struct SimFault {
    SimFaultKind kind = SimFaultKind::Silent;
    int count = 0; // requests it lasts; 0 until cleared
    SimFaultScope scope = SimFaultScope::All;
    int value = 0;
    bool reopen = true;
};

// clang-format off
enum class SimOutcome {
    Answered,     // normal reply (faults may have damaged it: see reply)
    Exception,    // exception reply, of the map or injected
    OtherSlave,   // addressed to another slave: silence
    BadCrc,       // request CRC wrong: silence
    LineMismatch, // the master's baud or stop bits differ from ours: silence
    Fragment,     // fewer than 8 bytes before a gap: dropped
    Silenced,     // a Silent fault swallowed it
    LineClosed,   // a CloseLine fault dropped the line
};
// clang-format on

struct SimRequest {
    std::uint64_t micros = 0;        // monotonic clock (CLOCK_MONOTONIC), its last byte
    std::vector<std::uint8_t> bytes; // as received
    SimOutcome outcome = SimOutcome::Answered;
    std::vector<std::uint8_t> reply; // as sent
    std::uint64_t byteGapMicros = 0; // largest gap between two of its bytes as they came
};

// The line as a master in the same process set up its port: it must match
// the simulator's own, as on the pty.
struct SimMasterLine {
    int baud = 9600;
    int stopBits = 1; // 1 or 2
};

// What exchange() sends back to one request.
struct SimExchange {
    std::vector<std::uint8_t> reply; // empty: silence
    double charMicros = 0;           // one character's time when paced, else 0
    int extraMicros = 0;             // Slow faults: added between reply bytes
    bool lineClosed = false;         // a CloseLine fault took the request: silence
};

class Simulator {
public:
    explicit Simulator(SimOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pty, publishes the link and starts serving.
    bool start(std::string* error = nullptr);
    // Ends serving. A reply just written is given up to 500 ms to be read
    // (until the other side hangs up) before the pty closes; the link is removed.
    void stop();

    std::string slavePath() const;                         // the current pty slave; empty while the line is closed
    const SimOptions& options() const { return options_; } // as constructed
    std::uint64_t startedMicros() const { return startedMicros_; } // monotonic time of start()

    // Register image. setHolding acts as a write from the line (mirrors follow,
    // 123..126 change the line); setInput sets the word as it is.
    std::uint16_t holding(int address) const;
    std::uint16_t input(int address) const;
    void setHolding(int address, std::uint16_t value);
    void setInput(int address, std::uint16_t value);

    void setLive(bool live);
    bool live() const;
    // Reply pacing from the next request on (see SimOptions::paced).
    void setPaced(bool paced);
    bool paced() const;

    // Request log, oldest first.
    std::vector<SimRequest> requests() const;
    void clearRequests();
    // True once the log holds at least `count` entries.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // Called on the serving thread for every log entry; set before start().
    void setRequestListener(std::function<void(const SimRequest&)> listener);

    // Largest gap between two bytes of one request (fragments aside) since
    // the start or the last clear, in microseconds as the pty delivered them.
    std::uint64_t largestByteGap() const;
    void clearByteGap();

    void addFault(const SimFault& fault);
    void clearFaults();
    // Opens a new pty for the link after a CloseLine fault without reopen.
    bool reopenLine(std::string* error = nullptr);

    // In process, without start(): one request as the master wrote it, at
    // `atMicros` on the master's clock, served as on the pty (line, CRC, slave
    // id, faults, the log and the listener), the reply handed back instead of
    // written. A CloseLine fault only silences the request; the model does
    // not move while live.
    SimExchange exchange(const std::vector<std::uint8_t>& frame, const SimMasterLine& master, std::uint64_t atMicros);

    // Microseconds of one character: start bit, 8 data bits, parity bit, stop bits.
    static double charMicros(int baud, int stopBits, SimParity parity);

private:
    struct Effects {
        bool silent = false;
        bool close = false;
        bool reopen = true;
        int exception = 0;
        bool badCrc = false;
        int keep = -1;
        int extraMicros = 0;
    };

    void serve();
    struct Served {
        std::vector<std::uint8_t> reply; // empty: none
        Effects effects;
        double charTime = 0;
    };
    // The request checked, answered and logged; lineMatch tells whether the
    // master's line is the model's.
    Served serveFrame(const std::vector<std::uint8_t>& frame, std::uint64_t at, std::uint64_t byteGap,
                      const std::function<bool(const ControllerModel::Line&)>& lineMatch);
    void handleFrame(const std::vector<std::uint8_t>& frame, std::uint64_t at, std::uint64_t byteGap);
    void logFragment(const std::vector<std::uint8_t>& bytes, std::uint64_t at);
    void record(SimRequest request);
    std::vector<std::uint8_t> answer(const std::vector<std::uint8_t>& frame);
    Effects takeFaults(std::uint8_t function);
    bool lineMatches(const ControllerModel::Line& line) const; // the pty's termios against it
    void sendPaced(const std::vector<std::uint8_t>& reply, std::uint64_t after, double charTime, int extraMicros);
    bool openLine(std::string* error);
    void closeLine();
    void waitForHangUp();
    bool pause(std::uint64_t deadline); // false when stopping cut it short

    SimOptions options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    ControllerModel model_;
    bool live_;
    bool paced_;
    std::vector<SimRequest> log_;
    std::uint64_t largestByteGap_ = 0;
    std::vector<SimFault> faults_;
    std::function<void(const SimRequest&)> listener_;
    std::string slavePath_;
    bool reopenWanted_ = false;
    std::uint64_t reopenDone_ = 0; // count of lines opened

    int master_ = -1; // owned by the serving thread while it runs
    std::uint64_t lastWrite_ = 0;
    std::uint64_t startedMicros_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> stopAt_{0};
};
