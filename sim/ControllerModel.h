#pragma once
// The register image of one simulated controller and the rules that tie its
// input registers to its holding registers. Plain data: no locking, no time
// source of its own (the caller passes the elapsed time to step()).
#include <array>
#include <cstdint>
#include <random>

class ControllerModel {
public:
    static constexpr int HoldingCount = 183; // holding registers 0..182
    static constexpr int InputCount = 24;    // input registers 0..23

    // Module codes of the two slots (input register 3).
    static constexpr int NoModule = 14;
    static constexpr int SwitchingOutput = 0;
    static constexpr int SwitchingOutputB = 8;
    static constexpr int AnalogOutput = 4;
    static constexpr int AnalogInput = 10;
    static constexpr int LogicInput = 12;
    static constexpr int CtInput = 2;

    struct Identity {
        int type = 5;     // high byte of input register 14
        int version = 12; // low byte of input register 14
        int io1 = SwitchingOutput;
        int io2 = NoModule;
    };

    // The controller's own serial settings, holding registers 123..126.
    struct Line {
        int slaveId = 1;
        int baudIndex = 3;   // 0..4 = 1200, 2400, 4800, 9600, 19200
        int parityIndex = 0; // 0 none, 1 odd, 2 even
        int stopIndex = 0;   // 0 one stop bit, 1 two
    };

    ControllerModel(const Identity& identity, const Line& line);

    // Raw 16-bit words; the address must be inside the map.
    std::uint16_t holding(int address) const { return holding_[std::size_t(address)]; }
    std::uint16_t input(int address) const { return input_[std::size_t(address)]; }

    // A write of a holding register (function 6 or a test): the image takes
    // the value and the input registers derived from the image follow.
    void writeHolding(int address, std::uint16_t value);
    // Sets an input register as it is. Process value, output power, ramp/soak
    // state and second sensor are the model's state and stay as set until the
    // process moves them; the others hold until the next write re-derives them.
    void setInput(int address, std::uint16_t value);

    // Lets the process run for dt seconds: process value, output power,
    // ramp/soak program, output LEDs and the display modes move.
    void step(double dt);

    // The line settings that registers 123..126 give. A register holding a
    // value outside its range leaves the setting it last had.
    Line line() const { return line_; }

    int moduleIo1() const { return std::int16_t(input_[3]) / 256; }
    int moduleIo2() const { return std::int16_t(input_[3]) % 256; }
    int pvDecimals() const;
    int moduleDecimals() const;

    static int baudForIndex(int index); // 0 for an index outside the table
    static int indexForBaud(int baud);  // -1 for a speed outside the table

private:
    enum class Role { None, Heat, Cool, Alarm, Other };
    struct Output {
        Role role = Role::None;
        bool pid = false;
        bool analog = false;
        int alarm = 0; // 1..3 for an alarm output
    };

    void setDefaults(const Line& line);
    void derive();
    void applyLineRegisters();
    Output output(int n) const; // n = 0, 1, 2 for outputs 1, 2, 3
    bool outputOn(int n) const;
    std::uint16_t ledWord() const;
    std::int16_t setValueInUse() const; // register units
    double scale() const;               // 10 to the PV decimals
    void stepRampSoak(double dt);
    void stepControl(double dt);
    void stepDisplayModes();
    int firstSegment() const;
    int lastSegment() const;
    static double packedSeconds(std::uint16_t packed);

    std::array<std::uint16_t, HoldingCount> holding_{};
    std::array<std::uint16_t, InputCount> input_{};
    Line line_;

    // Process state.
    double pv_ = 25.0;      // engineering units
    double integral_ = 0.0; // tenths of a percent
    int power_ = 0;         // tenths of a percent
    double time_ = 0.0;     // seconds the process has run
    double secondPhase_ = 0.0;
    std::minstd_rand noise_{12345};

    // Ramp/soak program.
    enum class Phase { Idle, Ramp, Soak, End };
    Phase phase_ = Phase::Idle;
    int segment_ = 0;
    double phaseTime_ = 0.0;
    double rampFrom_ = 0.0; // register units
    double rampSv_ = 0.0;   // register units
};
