#pragma once
// A fake clock and a scripted serial line for the Modbus master's tests.
#include "link/Crc.h"
#include "link/LinkStatus.h"
#include "link/ModbusMaster.h"
#include "platform/Clock.h"
#include "platform/SenderThread.h"
#include "platform/SerialPort.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class FakeClock final : public Clock {
public:
    std::uint64_t nowMicros() override { return now; }
    void waitUntil(std::uint64_t deadline) override { now = std::max(now, deadline); }
    void advance(std::uint64_t micros) { now += micros; }
    std::uint64_t now = 1'000'000;
};

// What the device answers to a request: the bytes, and when each arrives,
// in µs after the request's last byte was written.
struct Reply {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> arrival;
};

// Evenly paced reply starting after `first` µs, `gap` µs between bytes.
inline Reply pacedReply(std::vector<std::uint8_t> bytes, std::uint64_t first = 3000, std::uint64_t gap = 1040)
{
    Reply r;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        r.arrival.push_back(first + i * gap);
    r.bytes = std::move(bytes);
    return r;
}

inline std::vector<std::uint8_t> withCrc(std::vector<std::uint8_t> bytes)
{
    const std::uint16_t crc = modbusCrc(bytes.data(), bytes.size());
    bytes.push_back(std::uint8_t(crc & 0xFF));
    bytes.push_back(std::uint8_t(crc >> 8));
    return bytes;
}

// A serial line on the fake clock. Reads block in fake time with the port's
// time-outs: a read of k bytes waits at most readTotalConstant + k ms.
class ScriptedPort final : public SerialPort {
public:
    explicit ScriptedPort(FakeClock& clock) : clock_(clock) {}

    std::function<Reply(const std::vector<std::uint8_t>& request)> device;
    int failWrites = 0; // the next n writes fail
    bool writesAlwaysFail = false;
    std::size_t takesAtMost = 0;         // bytes a write takes; 0: all
    bool gone = false;                   // the device vanished: reads and writes fail at once
    std::vector<std::size_t> writeSizes; // bytes taken by each successful write

    std::vector<std::uint8_t> written; // every byte written
    std::vector<std::vector<std::uint8_t>> requests;
    std::uint64_t purgeTime = 0;
    std::uint64_t firstReadCall = 0;                              // first read after the request
    std::vector<std::pair<std::uint64_t, std::size_t>> readCalls; // (time, size)
    std::uint64_t lastOpEnd = 0;

    bool refusesOpen = false; // an open fails, as of a device that is not there
    bool open(const std::string&) override
    {
        if (refusesOpen)
            return false;
        gone = false;
        return open_ = true;
    }
    void close() override
    {
        open_ = false;
        ++closes;
    }
    bool isOpen() const override { return open_; }
    bool lost() const override { return gone; }
    int closes = 0;
    bool setupQueues(std::size_t, std::size_t) override { return true; }
    bool getState(PortState& s) override
    {
        s = state_;
        return true;
    }
    bool setState(const PortState& s) override
    {
        state_ = s;
        return true;
    }
    bool getTimeouts(PortTimeouts& t) override
    {
        t = timeouts_;
        return true;
    }
    bool setTimeouts(const PortTimeouts& t) override
    {
        timeouts_ = t;
        return true;
    }

    bool purge() override
    {
        purgeTime = clock_.now;
        pending_.clear();
        frame_.clear();
        firstReadCall = 0;
        return true;
    }

    bool write(const std::uint8_t* data, std::size_t size, std::size_t& n) override
    {
        n = 0;
        if (gone)
            return false;
        if (!open_) { // a closed port refuses every byte, like the real one
            clock_.advance(10);
            return false;
        }
        if (writesAlwaysFail || failWrites > 0) {
            if (failWrites > 0)
                --failWrites;
            clock_.advance(10);
            lastOpEnd = clock_.now;
            return false;
        }
        if (takesAtMost > 0)
            size = std::min(size, takesAtMost);
        for (std::size_t i = 0; i < size; ++i) {
            written.push_back(data[i]);
            frame_.push_back(data[i]);
        }
        n = size;
        writeSizes.push_back(size);
        lastOpEnd = clock_.now;
        if (frame_.size() == 8) {
            requests.push_back(frame_);
            if (device) {
                const Reply r = device(frame_);
                for (std::size_t i = 0; i < r.bytes.size(); ++i)
                    pending_.push_back({clock_.now + r.arrival[i], r.bytes[i]});
            }
            frame_.clear();
        }
        return true;
    }

    bool read(std::uint8_t* data, std::size_t size, std::size_t& got) override
    {
        got = 0;
        if (!open_ || gone)
            return false;
        if (firstReadCall == 0)
            firstReadCall = clock_.now;
        readCalls.push_back({clock_.now, size});
        const std::uint64_t deadline =
            clock_.now + (timeouts_.readTotalConstant + size * timeouts_.readTotalMultiplier) * 1000;
        while (got < size && !pending_.empty() && pending_.front().first <= deadline) {
            clock_.now = std::max(clock_.now, pending_.front().first);
            data[got++] = pending_.front().second;
            pending_.pop_front();
        }
        if (got < size)
            clock_.now = deadline;
        lastOpEnd = clock_.now;
        return true;
    }

    PortTimeouts timeouts_{0, 1, 100, 1, 100};

private:
    FakeClock& clock_;
    bool open_ = true;
    PortState state_{};
    std::vector<std::uint8_t> frame_;
    std::deque<std::pair<std::uint64_t, std::uint8_t>> pending_;
};

class InlineThreads final : public SendThreadRunner {
public:
    ThreadOutcome outcome{ThreadOutcome::Ran, 0};
    int runs = 0; // jobs handed over
    ThreadOutcome run(const std::function<void()>& job) override
    {
        ++runs;
        if (outcome.kind == ThreadOutcome::Ran)
            job();
        return outcome;
    }
};

class RecordingStatus final : public LinkStatus {
public:
    std::string line = "(unset)"; // StatusBar2 panel 1
    std::string port = "(unset)"; // StatusBar1 panel 1
    std::string caption = "caption";
    bool busy = false;
    int busyCalls = 0;

    void showLineText(LineText t) override
    {
        line = t == LineText::Timeout ? "Timeout Error" : t == LineText::Crc ? "CRC Error" : "";
    }
    void showPortText(const std::string& t) override { port = t; }
    void setCaption(const std::string& t) override { caption = t; }
    void appendCaption(const std::string& t) override { caption += t; }
    void setBusyCursor(bool b) override
    {
        busy = b;
        ++busyCalls;
    }
};

// A master over the scripted port, the fake clock and jobs run inline.
struct ScriptedLink {
    FakeClock clock;
    ScriptedPort port{clock};
    InlineThreads threads;
    RecordingStatus status;
    ModbusMaster master{port, clock, threads, status};
};
