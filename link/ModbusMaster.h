#pragma once
// Modbus RTU master: block reads (functions 3 and 4) and single writes
// (function 6), paced by the baud rate's constants.
#include "link/LinkOperation.h"
#include "link/LinkStatus.h"
#include "link/LinkTiming.h"
#include "link/RegisterIo.h"
#include "platform/Clock.h"
#include "platform/SenderThread.h"
#include "platform/SerialPort.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

class ModbusMaster final : public RegisterIo {
public:
    ModbusMaster(SerialPort& port, Clock& clock, SendThreadRunner& threads, LinkStatus& status);

    // Per-baud members, copied from Timing at every port open.
    void setTiming(int baudIndex);
    void setSlaveId(std::int16_t id) { SlaveId = id; }

    // On a port that is not open both end at once as no reply: nothing is
    // written, nothing waited for. So do the rest of an operation once the
    // controller stayed silent in two transactions of it in a row. A device
    // that reports itself gone is closed at once (LineLost).
    std::int32_t ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                               std::uint16_t countHigh, std::uint16_t countLow) override;
    void WriteRegister(std::int32_t address, std::int32_t value) override;
    const std::array<std::uint16_t, 500>& RegisterValues() const override { return Values; }

    // An operation the user started; they nest, the outermost counts.
    void beginOperation();
    // True when this ended the outermost one.
    bool endOperation();
    // Its remaining transactions end at once: two in a row met silence.
    bool operationCut() const { return cut_; }

    // How the last transaction ended; the operation's failures are in Operation.
    TransactionOutcome LastOutcome;
    OperationLog Operation;
    // How far the operation under way is; shown through the link's status.
    OperationProgress Progress;
    // Set when the device reported itself gone and the port was closed;
    // cleared by the next successful open (clearLineLost).
    bool LineLost = false;
    void clearLineLost() { LineLost = false; }

    // Time-outs, pauses and per-baud schedule of every transaction; the
    // program keeps the defaults.
    LinkTiming Timing;

    // The per-baud members, and what the last transaction sent and met.
    int BaudIndex = 3;
    std::uint32_t CurrentReplyDelay = 0;
    std::uint32_t CurrentEchoByteTimeout = 0;
    std::array<std::uint8_t, 8> RequestSent{};
    bool EchoTimedOut = false;

private:
    // Byte-level operations.
    bool PurgePort();
    bool WriteByte(std::uint32_t byte);
    std::int32_t ReadByte(); // 0..255, or 1000 when no byte came
    bool ReadBytes(std::uint32_t count);
    void WaitMicroseconds(std::uint32_t micros) { clock_.waitMicros(micros); }

    static constexpr std::int32_t NoByte = 1000;

    // Link members, rebuilt by every transaction.
    std::int16_t SlaveId = 0;
    std::array<std::uint32_t, 8> RequestFrame{};
    std::array<std::uint8_t, 8> SendBuffer{};
    // The longest reply a count byte can ask for: 255 registers.
    static constexpr std::size_t MaxReply = 2 * 255 + 5;
    std::array<std::uint32_t, MaxReply> ReplyBytes{};
    std::uint32_t ReceivedByte = 0;
    std::array<std::uint8_t, MaxReply - 1> ReceiveBuffer{};
    std::uint32_t BytesRead = 0;
    std::uint32_t BytesWritten = 0;

    void buildFrame(std::uint32_t b1, std::uint32_t b2, std::uint32_t b3, std::uint32_t b4, std::uint32_t b5);
    // Writes the frame bytes not taken yet in one port write, again until all are taken.
    // False when the port kept refusing until the give-up time.
    bool sendFrameBytes(std::uint64_t sendStart, bool useSendBuffer);
    // Repeats ReadByte until a byte comes or the time has passed since this call.
    std::int32_t awaitByte(std::uint64_t timeoutMicros);
    void showException(std::uint32_t code);
    // The pause that ends a transaction; none once the device is gone.
    void pause(std::uint32_t micros);
    // Records the outcome; closes a port whose device is gone.
    void finish(int function, int address, TransactionOutcome outcome);
    // Whether the transaction is to end at once, without a byte on the line.
    bool endsAtOnce(TransactionOutcome& outcome) const;

    SerialPort& port_;
    Clock& clock_;
    SendThreadRunner& threads_;
    LinkStatus& status_;
    std::array<std::uint16_t, 500> Values{};
    int silentRun_ = 0;
    bool cut_ = false;
};
