#include "sim/ControllerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int BaudTable[] = {1200, 2400, 4800, 9600, 19200};

constexpr double Ambient = 25.0;         // engineering units the process cools to
constexpr double LossSeconds = 120.0;    // time constant of the heat loss
constexpr double EndPauseSeconds = 20.0; // a finished ramp/soak program starts again after this
constexpr double DisplaySeconds = 6.0;   // live display modes change this often

std::int16_t s16(std::uint16_t v)
{
    return std::int16_t(v);
}

std::uint16_t word(long v)
{
    return std::uint16_t(std::clamp(v, -32768L, 32767L));
}

// Holding registers of the analog-input module in slot IO1 (base 129) or IO2 (base 144).
constexpr int KindOffset = 0;
constexpr int TcTypeOffset = 1;
constexpr int RtdTypeOffset = 2;
constexpr int PointOffset = 4;
constexpr int LowLimitOffset = 9;   // LOL1 138, LOL2 153
constexpr int HighLimitOffset = 10; // UPL1 139, UPL2 154

int decimalsOf(int kind, int tcType, int rtdType, int point)
{
    switch (kind) {
    case 0: return tcType & 1; // odd thermocouple types carry one decimal
    case 1: return rtdType == 1 ? 1 : 0;
    case 2: return point >= 0 && point <= 3 ? point : 0;
    default: return 0;
    }
}

} // namespace

int ControllerModel::baudForIndex(int index)
{
    return index >= 0 && index < 5 ? BaudTable[index] : 0;
}

int ControllerModel::indexForBaud(int baud)
{
    for (int i = 0; i < 5; ++i)
        if (BaudTable[i] == baud)
            return i;
    return -1;
}

ControllerModel::ControllerModel(const Identity& identity, const Line& line)
{
    input_[3] = std::uint16_t(((identity.io1 & 0xFF) << 8) | (identity.io2 & 0xFF));
    input_[14] = std::uint16_t(((identity.type & 0xFF) << 8) | (identity.version & 0xFF));
    setDefaults(line);
    applyLineRegisters();

    // A cold process just switched on: room temperature, heating towards the set value.
    pv_ = Ambient;
    input_[0] = word(std::lround(pv_ * scale()));
    stepControl(0.0);
    const int slot = moduleIo1() == AnalogInput ? 129 : moduleIo2() == AnalogInput ? 144 : 0;
    if (slot != 0) {
        const int lo = s16(holding_[std::size_t(slot + LowLimitOffset)]);
        const int hi = s16(holding_[std::size_t(slot + HighLimitOffset)]);
        input_[10] = word(lo + (hi - lo) * 45 / 100);
    }
    derive();
}

void ControllerModel::setDefaults(const Line& line)
{
    auto set = [this](int address, int value) { holding_[std::size_t(address)] = word(value); };
    // Set values: process and alarms, inside SU-L..SU-U.
    set(0, 250);
    set(1, 300);
    set(2, 350);
    set(3, 400);
    // Run and display settings (4..10) stay 0: no tuning, automatic, ramp/soak off,
    // top display PV, bottom display SV.
    set(12, 10); // RSTO
    // Ramp/soak program (RSTY 0: segments 1..4): targets and packed times 0.15 and 0.10.
    const int targets[8] = {100, 200, 300, 250, 150, 350, 400, 200};
    for (int n = 0; n < 8; ++n) {
        set(14 + 3 * n, targets[n]);
        set(15 + 3 * n, 15);
        set(16 + 3 * n, 10);
    }
    // Main input: thermocouple K in whole degrees Celsius, working scale 0..800.
    set(38, 0);
    set(39, 4);
    set(41, 4);
    set(45, 1000);
    for (int i = 0; i <= 16; ++i)
        set(46 + i, i * 100);
    set(64, 0);
    set(65, 800);
    set(67, 10);
    set(68, 1);
    // PID for heating and cooling.
    set(69, 100);
    set(70, 100);
    set(71, 25);
    set(72, 10);
    set(74, 1000);
    set(76, 10);
    set(77, 100);
    set(78, 100);
    set(79, 25);
    set(80, 10);
    set(82, 1000);
    set(84, 100);
    set(88, 5);
    // Output 1: PID heating; output 2 and output 3: logic outputs used as alarms.
    set(91, 0);
    set(92, 1);
    set(93, 2);
    set(98, 2);
    set(99, 1);
    set(102, 2);
    set(103, 1);
    set(104, 2);
    set(109, 2);
    set(110, 1);
    set(113, 2);
    set(115, 2);
    set(120, 2);
    // Set-value limiters.
    set(121, 0);
    set(122, 800);
    // The controller's own line.
    set(123, line.slaveId);
    set(124, line.baudIndex);
    set(125, line.parityIndex);
    set(126, line.stopIndex);
    // Passwords 127, 128: 0, none.
    // Analog-input modules: 4..20 mA with one decimal, scale 0.0..100.0.
    for (int base : {129, 144}) {
        set(base + KindOffset, 2);
        set(base + TcTypeOffset, 4);
        set(base + 3, 1);
        set(base + PointOffset, 1);
        set(base + 7, 1000);
        set(base + LowLimitOffset, 0);
        set(base + HighLimitOffset, 1000);
        set(base + 12, 10);
    }
    set(164, 0);
    set(165, 1000);
    // Valve, coefficient, CT ratios.
    set(167, 60);
    set(168, 10);
    set(169, 1000);
    set(177, 50);
    set(178, 50);
    // Minimum on-times of the control outputs (0.5 s), minimum off-times of the switching outputs (1.0 s).
    set(75, 5);
    set(83, 5);
    set(95, 10);
    set(106, 10);
    set(117, 10);
    // Alarm types; alarm 3 follows the second sensor when a module measures one.
    set(108, 1);
    set(119, 2);
    set(163, 1);
    // Alarm delays in seconds; AOF2 9999 latches alarm 2.
    set(173, 2);
    set(174, 9999);
    set(175, 1);
    set(176, 3);
    // Low and high point adjustments of the main input, analog filter level medium.
    set(179, -5);
    set(180, 12);
    set(182, 1);
}

void ControllerModel::writeHolding(int address, std::uint16_t value)
{
    holding_[std::size_t(address)] = value;
    if (address >= 123 && address <= 126)
        applyLineRegisters();
    if (address == 7 && value != 1 && value != 2) { // ramp/soak off: the program stops
        phase_ = Phase::Idle;
        input_[9] = 0;
    }
    derive();
}

void ControllerModel::setInput(int address, std::uint16_t value)
{
    input_[std::size_t(address)] = value;
    if (address == 0)
        pv_ = s16(value) / scale();
    else if (address == 1)
        power_ = s16(value);
}

void ControllerModel::applyLineRegisters()
{
    const int id = s16(holding_[123]);
    if (id >= 1 && id <= 247)
        line_.slaveId = id;
    const int baud = s16(holding_[124]);
    if (baud >= 0 && baud <= 4)
        line_.baudIndex = baud;
    const int parity = s16(holding_[125]);
    if (parity >= 0 && parity <= 2)
        line_.parityIndex = parity;
    const int stop = s16(holding_[126]);
    if (stop == 0 || stop == 1)
        line_.stopIndex = stop;
}

int ControllerModel::pvDecimals() const
{
    return decimalsOf(s16(holding_[38]), s16(holding_[39]), s16(holding_[40]), s16(holding_[42]));
}

int ControllerModel::moduleDecimals() const
{
    const int base = moduleIo1() == AnalogInput ? 129 : moduleIo2() == AnalogInput ? 144 : 0;
    if (base == 0)
        return 0;
    auto at = [this, base](int offset) { return s16(holding_[std::size_t(base + offset)]); };
    return decimalsOf(at(KindOffset), at(TcTypeOffset), at(RtdTypeOffset), at(PointOffset));
}

double ControllerModel::scale() const
{
    return std::pow(10.0, pvDecimals());
}

std::int16_t ControllerModel::setValueInUse() const
{
    if (phase_ == Phase::Ramp || phase_ == Phase::Soak)
        return s16(word(std::lround(rampSv_)));
    return s16(holding_[0]);
}

ControllerModel::Output ControllerModel::output(int n) const
{
    Output o;
    auto switching = [&](int out, int con, int lou, int alarm) {
        o.pid = s16(holding_[std::size_t(con)]) != 0;
        switch (s16(holding_[std::size_t(out)])) {
        case 0: o.role = Role::Heat; break;
        case 1: o.role = Role::Cool; break;
        case 2:
            o.role = s16(holding_[std::size_t(lou)]) == 0 ? Role::Alarm : Role::Other;
            o.alarm = alarm;
            break;
        default: o.role = Role::Other; break;
        }
    };
    if (n == 2) {
        switching(113, 114, 118, 3);
        return o;
    }
    const int code = n == 0 ? moduleIo1() : moduleIo2();
    const int out = n == 0 ? 91 : 102;
    if (code == SwitchingOutput || code == SwitchingOutputB) {
        switching(out, out + 1, out + 5, n + 1);
    } else if (code == AnalogOutput) {
        o.analog = true;
        o.pid = true;
        const int function = s16(holding_[std::size_t(n == 0 ? 100 : 111)]);
        o.role = function == 0 ? Role::Heat : function == 1 ? Role::Cool : Role::Other;
    }
    return o;
}

bool ControllerModel::outputOn(int n) const
{
    const Output o = output(n);
    const int pv = s16(input_[0]);
    const int sv = setValueInUse();
    // A PID switching output is on for its share of the cycle time.
    auto share = [this](int cycleRegister, double fraction) {
        const double cycle = std::max(1, int(s16(holding_[std::size_t(cycleRegister)])));
        return fraction > 0.0 && std::fmod(time_, cycle) / cycle < fraction;
    };
    switch (o.role) {
    case Role::Heat:
        if (o.analog)
            return power_ > 0;
        return o.pid ? share(72, power_ / 1000.0) : pv < sv;
    case Role::Cool:
        if (o.analog)
            return power_ < 0;
        return o.pid ? share(80, -power_ / 1000.0) : pv > sv;
    case Role::Alarm: return pv >= s16(holding_[std::size_t(o.alarm)]);
    default: return false;
    }
}

std::uint16_t ControllerModel::ledWord() const
{
    const int type = input_[14] >> 8;
    const int version = input_[14] & 0xFF;
    const bool older = (type == 4 || type == 10) && version <= 11;
    const int unit = s16(holding_[63]);
    const bool manual = s16(holding_[6]) == 1;
    struct Led {
        bool on;
        int olderBit; // bit of the word: 0..7 low byte, 8..15 high byte
        int newerBit;
    };
    // clang-format off
    const Led leds[] = {
        {false, 0, 8},                                          // rem
        {outputOn(2), 1, 0},                                    // o3
        {outputOn(1), 2, 3},                                    // o2
        {s16(holding_[10]) == 0, 3, 15},                        // sv
        {phase_ == Phase::Ramp || phase_ == Phase::Soak, 4, 11}, // ramp
        {outputOn(0), 5, 2},                                    // o1
        {s16(holding_[5]) == 1, 6, 13},                         // at
        {unit == 2, 7, 1},                                      // value
        {unit == 1, 8, 5},                                      // fahr
        {unit == 0, 9, 6},                                      // derece
        {!manual, 12, 9},                                       // auto
        {manual, 15, 10},                                       // man
    };
    // clang-format on
    std::uint16_t w = 0;
    for (const Led& led : leds)
        if (led.on)
            w |= std::uint16_t(1u << (older ? led.olderBit : led.newerBit));
    return w;
}

void ControllerModel::derive()
{
    input_[2] = std::uint16_t(setValueInUse());
    input_[6] = ledWord();
    input_[8] = std::uint16_t(pvDecimals());
    input_[11] = holding_[9];
    input_[12] = holding_[10];
    input_[13] = std::uint16_t(moduleDecimals());
    const int mirrored[] = {91, 92, 100, 102, 103, 111, 113, 114};
    for (int i = 0; i < 8; ++i)
        input_[std::size_t(15 + i)] = holding_[std::size_t(mirrored[i])];
    const bool ct = moduleIo1() == CtInput || moduleIo2() == CtInput;
    bool heating = false;
    for (int n = 0; n < 3; ++n)
        heating = heating || (output(n).role == Role::Heat && outputOn(n));
    input_[23] = ct && heating ? 52 : 0; // 5.2 A through the heater while it is on
}

void ControllerModel::step(double dt)
{
    time_ += dt;
    stepRampSoak(dt);
    stepControl(dt);
    const int slot = moduleIo1() == AnalogInput ? 129 : moduleIo2() == AnalogInput ? 144 : 0;
    if (slot != 0) {
        secondPhase_ += dt;
        const int lo = s16(holding_[std::size_t(slot + LowLimitOffset)]);
        const int hi = s16(holding_[std::size_t(slot + HighLimitOffset)]);
        const double wave = 0.45 + 0.15 * std::sin(2.0 * std::numbers::pi * secondPhase_ / 90.0);
        input_[10] = word(std::lround(lo + (hi - lo) * wave));
    }
    stepDisplayModes();
    derive();
}

void ControllerModel::stepControl(double dt)
{
    bool heat = false;
    bool cool = false;
    for (int n = 0; n < 3; ++n) {
        const Role role = output(n).role;
        heat = heat || role == Role::Heat;
        cool = cool || role == Role::Cool;
    }
    const double high = heat ? 1000.0 : 0.0;
    const double low = cool ? -1000.0 : 0.0;
    const double k = scale();
    const double span = std::max(1.0, (s16(holding_[65]) - s16(holding_[64])) / k);

    if (s16(holding_[6]) != 1) { // automatic; in manual the power stays as it is
        const double error = setValueInUse() / k - pv_;
        const int band = s16(holding_[69]); // tenths of a percent of the span
        double u;
        if (band <= 0) {
            u = error > 0 ? high : error < 0 ? low : 0.0;
        } else {
            const double p = 1000.0 * error / (span * band / 1000.0);
            const int integralTime = s16(holding_[70]);
            if (integralTime > 0 && dt > 0.0) {
                // No winding up while the output is saturated.
                const double next = integral_ + dt * p / integralTime;
                const bool saturated = (p + next > high && next > integral_) || (p + next < low && next < integral_);
                if (!saturated)
                    integral_ = std::clamp(next, low, high);
            }
            u = p + integral_;
        }
        power_ = int(std::lround(std::clamp(u, low, high)));
    }

    // The process: heating power against the loss to the surroundings.
    const double top = std::max(s16(holding_[65]) / k, Ambient + 100.0);
    const double gain = 2.0 * (top - Ambient) / LossSeconds;
    pv_ += dt * (power_ / 1000.0 * gain - (pv_ - Ambient) / LossSeconds);
    std::uniform_real_distribution<double> jitter(-0.45, 0.45);
    const double measured = pv_ * k + (dt > 0.0 ? jitter(noise_) : 0.0);
    input_[0] = word(std::lround(measured));
    input_[1] = word(power_);
}

int ControllerModel::firstSegment() const
{
    return s16(holding_[13]) == 1 ? 5 : 1;
}

int ControllerModel::lastSegment() const
{
    return s16(holding_[13]) == 0 ? 4 : 8;
}

double ControllerModel::packedSeconds(std::uint16_t packed)
{
    // The controller counts hours.minutes; the simulator runs its program
    // sixty times faster, as minutes.seconds, so that a demo sees it move.
    return (packed >> 8) * 60.0 + (packed & 0xFF);
}

void ControllerModel::stepRampSoak(double dt)
{
    const int run = s16(holding_[7]);
    if (run != 1 && run != 2) {
        phase_ = Phase::Idle;
        input_[9] = 0;
        return;
    }
    auto target = [this](int segment) { return double(s16(holding_[std::size_t(14 + 3 * (segment - 1))])); };
    if (phase_ == Phase::Idle) {
        segment_ = firstSegment();
        phase_ = Phase::Ramp;
        phaseTime_ = 0.0;
        rampFrom_ = s16(input_[0]);
        rampSv_ = rampFrom_;
    }
    if (run == 1)
        phaseTime_ += dt;
    for (;;) {
        if (phase_ == Phase::Ramp) {
            const double d = packedSeconds(holding_[std::size_t(15 + 3 * (segment_ - 1))]);
            if (phaseTime_ < d) {
                rampSv_ = rampFrom_ + (target(segment_) - rampFrom_) * phaseTime_ / d;
                break;
            }
            phaseTime_ -= d;
            phase_ = Phase::Soak;
        } else if (phase_ == Phase::Soak) {
            rampSv_ = target(segment_);
            const double d = packedSeconds(holding_[std::size_t(16 + 3 * (segment_ - 1))]);
            if (phaseTime_ < d)
                break;
            phaseTime_ -= d;
            if (segment_ >= lastSegment()) {
                phase_ = Phase::End;
            } else {
                rampFrom_ = target(segment_);
                ++segment_;
                phase_ = Phase::Ramp;
            }
        } else { // End: wait, then run the program again from the process value
            if (phaseTime_ < EndPauseSeconds)
                break;
            phaseTime_ -= EndPauseSeconds;
            segment_ = firstSegment();
            phase_ = Phase::Ramp;
            rampFrom_ = s16(input_[0]);
        }
    }
    int state = 0; // program end
    if (phase_ == Phase::Ramp)
        state = segment_;
    else if (phase_ == Phase::Soak)
        state = 0x80 | segment_;
    if (run == 2 && phase_ != Phase::End)
        state |= 0x20;
    input_[9] = std::uint16_t(state);
}

void ControllerModel::stepDisplayModes()
{
    const int version = input_[14] & 0xFF;
    const bool second = moduleIo1() == AnalogInput || moduleIo2() == AnalogInput;
    const bool ct = (moduleIo1() == CtInput || moduleIo2() == CtInput) && version >= 9 && version <= 18;
    int bottom[5] = {0, 1, 2};
    int nb = 3;
    if (second)
        bottom[nb++] = 3;
    if (ct)
        bottom[nb++] = 4;
    int top[4] = {0, 0, 1};
    int nt = 3;
    if (second)
        top[nt++] = 2;
    const long k = long(time_ / DisplaySeconds);
    holding_[10] = std::uint16_t(bottom[k % nb]);
    holding_[9] = std::uint16_t(top[(k / nb) % nt]);
}
