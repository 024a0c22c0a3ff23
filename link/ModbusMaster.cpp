#include "link/ModbusMaster.h"

#include "link/Crc.h"
#include "link/LinkTables.h"

#include <algorithm>

const char* exceptionText(int code)
{
    switch (code) {
    case 1: return "ILLEGAL FUNCTION";
    case 2: return "ILLEGAL DATA ADDRESS";
    case 3: return "ILLEGAL DATA VALUE";
    case 5: return "ACKNOWLEDGE";
    case 8: return "MEMORY PARITY ERROR";
    default: return nullptr;
    }
}

ModbusMaster::ModbusMaster(SerialPort& port, Clock& clock, SendThreadRunner& threads, LinkStatus& status)
    : Progress(status),
      port_(port),
      clock_(clock),
      threads_(threads),
      status_(status)
{}

void ModbusMaster::setTiming(int baudIndex)
{
    if (!validBaudIndex(baudIndex))
        return; // no entry to copy: the port was not opened either
    BaudIndex = baudIndex;
    CurrentReplyDelay = Timing.replyDelay[std::size_t(baudIndex)];
    // Comes straight from the table, so changes to Timing do not affect the echo time-out.
    CurrentEchoByteTimeout = EchoByteTimeout[std::size_t(baudIndex)];
}

bool ModbusMaster::PurgePort()
{
    return port_.purge();
}

bool ModbusMaster::WriteByte(std::uint32_t byte)
{
    const std::uint8_t b = std::uint8_t(byte & 0xFF);
    std::size_t written = 0;
    const bool ok = port_.write(&b, 1, written);
    BytesWritten = std::uint32_t(written);
    return ok && written == 1;
}

// A received zero and no byte at all both leave ReceivedByte at 0; the return value tells them
// apart.
std::int32_t ModbusMaster::ReadByte()
{
    std::uint8_t b = 0;
    std::size_t got = 0;
    ReceivedByte = 0;
    if (!port_.read(&b, 1, got) || got == 0)
        return NoByte;
    ReceivedByte = b;
    return b;
}

// Waits for the whole block before a single port read: at baud index 3, six bytes wait 6 * 1260 =
// 7560 µs. The result only says that the port read succeeded, so the caller must compare BytesRead
// with the count it wanted.
bool ModbusMaster::ReadBytes(std::uint32_t count)
{
    if (validBaudIndex(BaudIndex))
        WaitMicroseconds(Timing.byteTime[std::size_t(BaudIndex)] * count);
    // Bytes further on may still hold an earlier reply; only the first BytesRead are valid after
    // the read.
    ReceiveBuffer[0] = ReceiveBuffer[1] = ReceiveBuffer[2] = ReceiveBuffer[3] = 0;
    if (count > ReceiveBuffer.size())
        count = std::uint32_t(ReceiveBuffer.size());
    std::size_t got = 0;
    const bool ok = port_.read(ReceiveBuffer.data(), count, got);
    BytesRead = std::uint32_t(got);
    return ok;
}

void ModbusMaster::buildFrame(std::uint32_t b1, std::uint32_t b2, std::uint32_t b3, std::uint32_t b4, std::uint32_t b5)
{
    RequestFrame = {std::uint32_t(std::uint8_t(SlaveId)), b1 & 0xFF, b2 & 0xFF, b3 & 0xFF, b4 & 0xFF, b5 & 0xFF, 0, 0};
    std::uint8_t bytes[6];
    for (int i = 0; i < 6; ++i)
        bytes[i] = std::uint8_t(RequestFrame[std::size_t(i)]);
    const std::uint16_t crc = modbusCrc(bytes, 6);
    // The low CRC byte goes first: slave 1, function 3, address 0 and count 10 give 0xCDC5, so the
    // frame ends with C5 CD.
    RequestFrame[6] = crc & 0xFF;
    RequestFrame[7] = crc >> 8;
    RequestSent.fill(0);
}

bool ModbusMaster::sendFrameBytes(std::uint64_t sendStart, bool useSendBuffer)
{
    // The bytes not taken yet go to the port in one write, repeated until all
    // are taken. A write per byte reaches the line as a transfer of its own
    // (a pseudo-terminal or a USB adapter sends each call apart), and the
    // gaps between them would break the frame.
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < 8; ++i)
        bytes[i] = std::uint8_t(useSendBuffer ? SendBuffer[i] : RequestFrame[i]);
    std::size_t sent = 0;
    while (sent < 8) {
        std::size_t written = 0;
        port_.write(bytes + sent, 8 - sent, written);
        written = std::min(written, 8 - sent);
        BytesWritten = std::uint32_t(written);
        if (!useSendBuffer)
            for (std::size_t i = sent; i < sent + written; ++i)
                RequestSent[i] = 1;
        sent += written;
        if (sent < 8 && (port_.lost() || clock_.nowMicros() - sendStart >= Timing.sendGiveUp))
            return false;
    }
    return true;
}

std::int32_t ModbusMaster::awaitByte(std::uint64_t timeoutMicros)
{
    const std::uint64_t start = clock_.nowMicros();
    for (;;) {
        const std::int32_t b = ReadByte();
        if (b < 256)
            return b;
        if (port_.lost() || clock_.nowMicros() - start > timeoutMicros)
            return NoByte;
    }
}

// A code without a text, such as 4, leaves the port text as it was.
void ModbusMaster::showException(std::uint32_t code)
{
    if (const char* text = exceptionText(int(code)))
        status_.showPortText(text);
}

void ModbusMaster::beginOperation()
{
    if (!Operation.active()) {
        silentRun_ = 0;
        cut_ = false;
    }
    Operation.begin();
}

bool ModbusMaster::endOperation()
{
    const bool outermost = Operation.end();
    if (outermost) {
        silentRun_ = 0;
        cut_ = false;
    }
    return outermost;
}

void ModbusMaster::pause(std::uint32_t micros)
{
    if (port_.lost())
        return;
    // The windows repaint meanwhile; the pause ends when it is due, not earlier.
    const std::uint64_t due = clock_.nowMicros() + micros;
    status_.idle();
    clock_.waitUntil(due);
}

bool ModbusMaster::endsAtOnce(TransactionOutcome& outcome) const
{
    if (!port_.isOpen())
        outcome = {.result = TransactionResult::PortNotOpen};
    else if (cut_)
        outcome = {.result = TransactionResult::NoReply, .silent = true};
    else
        return false;
    return true;
}

void ModbusMaster::finish(int function, int address, TransactionOutcome outcome)
{
    if (port_.isOpen() && port_.lost()) {
        // Unplugged, or the other end of the line closed: nothing more to
        // wait for on this device.
        port_.close();
        LineLost = true;
        status_.showLineLost();
    }
    LastOutcome = outcome;
    if (Operation.active() && outcome.result != TransactionResult::PortNotOpen) {
        silentRun_ = outcome.silent ? silentRun_ + 1 : 0;
        if (silentRun_ >= 2)
            cut_ = true;
    }
    // A write's value as its frame holds it.
    const int value = function == 6 ? int(RequestFrame[4] * 256 + RequestFrame[5]) : 0;
    Operation.note(function, address, outcome, value);
}

std::int32_t ModbusMaster::ReadRegisters(std::uint16_t function, std::uint16_t addressHigh, std::uint16_t addressLow,
                                         std::uint16_t countHigh, std::uint16_t countLow)
{
    const std::uint32_t n = countLow & 0xFF;
    const int address = addressHigh * 256 + addressLow;
    buildFrame(function, addressHigh, addressLow, countHigh, countLow);
    TransactionOutcome atOnce;
    if (endsAtOnce(atOnce)) { // nothing to send on: no reply, without waiting
        status_.showLineText(LinkStatus::LineText::Timeout);
        finish(function, address, atOnce);
        return NoValue;
    }
    const auto failed = [&](TransactionResult result, bool silent = false, int code = 0) {
        finish(function, address, {.result = result, .exceptionCode = code, .silent = silent});
        return NoValue;
    };

    PurgePort();
    const std::uint64_t sendStart = clock_.nowMicros();

    for (std::size_t i = 0; i < 8; ++i)
        SendBuffer[i] = std::uint8_t(RequestFrame[i]);
    bool gaveUp = false;
    const ThreadOutcome outcome = threads_.run([&] { gaveUp = !sendFrameBytes(sendStart, true); });
    if (outcome.kind == ThreadOutcome::NotCreated)
        status_.setCaption("thread yok " + std::to_string(outcome.error));
    else if (outcome.kind == ThreadOutcome::PriorityFailed)
        status_.appendCaption(" priority problem " + std::to_string(outcome.error));
    RequestSent[0] = 1;
    clock_.waitUntil(sendStart + CurrentReplyDelay);

    if (gaveUp) { // the port would not take the request: no reply
        status_.showLineText(LinkStatus::LineText::Timeout);
        pause(Timing.pauseAfterFailure);
        return failed(TransactionResult::NoReply, true);
    }

    const std::int32_t first = awaitByte(Timing.firstByteTimeout);
    if (first >= 256) {
        status_.showLineText(LinkStatus::LineText::Timeout);
        pause(Timing.pauseAfterFailure);
        return failed(TransactionResult::NoReply, true);
    }

    status_.showLineText(LinkStatus::LineText::Empty);
    const std::uint32_t rest = 2 * n + 4;
    const bool ok = ReadBytes(rest);
    ReplyBytes[0] = std::uint32_t(first);
    for (std::uint32_t i = 0; i < BytesRead; ++i)
        ReplyBytes[i + 1] = ReceiveBuffer[i];

    if (ok && BytesRead == rest) {
        status_.showPortText("");
        std::uint8_t bytes[MaxReply];
        for (std::uint32_t i = 0; i <= 2 * n + 2; ++i)
            bytes[i] = std::uint8_t(ReplyBytes[i]);
        const std::uint16_t crc = modbusCrc(bytes, 2 * n + 3);
        if ((crc & 0xFF) != ReplyBytes[2 * n + 3] || (crc >> 8) != ReplyBytes[2 * n + 4]) {
            status_.showLineText(LinkStatus::LineText::Crc);
            pause(Timing.pauseAfterFailure);
            return failed(TransactionResult::Crc);
        }
        status_.showLineText(LinkStatus::LineText::Empty);
        for (std::uint32_t i = 0; i < n; ++i)
            Values[i] = std::uint16_t(ReplyBytes[3 + 2 * i] * 256 + ReplyBytes[4 + 2 * i]);
        pause(Timing.pauseAfterSuccess);
        finish(function, address, {});
        return 1;
    }
    if (ok && BytesRead == 4) {
        if (ReplyBytes[1] > 127) {
            showException(ReplyBytes[2]);
            return failed(TransactionResult::Exception, false, int(ReplyBytes[2]));
        }
        return failed(TransactionResult::NoReply);
    }
    status_.showLineText(LinkStatus::LineText::Timeout);
    return failed(TransactionResult::NoReply);
}

void ModbusMaster::WriteRegister(std::int32_t address, std::int32_t value)
{
    status_.setBusyCursor(true);
    const std::uint32_t v = std::uint32_t(value) & 0xFFFF;
    const std::uint32_t a = std::uint32_t(address) & 0xFFFF;
    buildFrame(6, a / 256, a % 256, v / 256, v % 256);
    EchoTimedOut = false;
    TransactionOutcome atOnce;
    if (endsAtOnce(atOnce)) { // nothing to send on: no echo, without waiting
        std::fill_n(ReplyBytes.begin(), 8, 0u);
        status_.showLineText(LinkStatus::LineText::Timeout);
        finish(6, int(a), atOnce);
        status_.setBusyCursor(false);
        return;
    }

    PurgePort();
    const std::uint64_t sendStart = clock_.nowMicros();
    const bool sent = sendFrameBytes(sendStart, false);
    clock_.waitUntil(sendStart + CurrentReplyDelay);

    std::uint32_t pauseAfter = Timing.pauseAfterSuccess;
    TransactionOutcome outcome;
    std::array<std::uint32_t, 8> echo{};
    const std::int32_t first = sent ? awaitByte(Timing.firstByteTimeout) : NoByte;
    if (first >= 256) {
        status_.showLineText(LinkStatus::LineText::Timeout);
        pauseAfter = Timing.pauseAfterFailure;
        outcome = {.result = TransactionResult::NoReply, .silent = true};
    } else {
        status_.showLineText(LinkStatus::LineText::Empty);
        echo[0] = std::uint32_t(first);
        bool exception = false;
        std::size_t i = 1;
        for (; i < 8; ++i) {
            const std::int32_t b = awaitByte(CurrentEchoByteTimeout);
            if (b >= 256) {
                status_.showLineText(LinkStatus::LineText::Timeout);
                EchoTimedOut = true;
                outcome = {.result = TransactionResult::NoReply};
                break;
            }
            echo[i] = std::uint32_t(b);
            if (i == 4 && echo[1] > 127) {
                showException(echo[2]);
                exception = true;
                outcome = {.result = TransactionResult::Exception, .exceptionCode = int(echo[2])};
                break;
            }
        }
        if (!exception && i == 8) {
            std::uint8_t bytes[6];
            for (std::size_t k = 0; k < 6; ++k)
                bytes[k] = std::uint8_t(echo[k]);
            const std::uint16_t crc = modbusCrc(bytes, 6);
            if ((crc & 0xFF) != echo[6] || (crc >> 8) != echo[7]) {
                status_.showLineText(LinkStatus::LineText::Crc);
                outcome = {.result = TransactionResult::Crc};
            }
        }
    }
    for (std::size_t k = 0; k < 8; ++k)
        ReplyBytes[k] = echo[k];
    pause(pauseAfter);
    finish(6, int(a), outcome);
    status_.setBusyCursor(false);
}
