#pragma once
// Register addresses of the controller by name. Holding registers (function 3
// read, function 6 write) carry the parameters and are named by their
// mnemonic ("-" written "_"); input registers (function 4) carry the state.
#include <cstdint>

namespace Holding {
// Set page
inline constexpr int PSEt = 0;
inline constexpr int ALr1 = 1, ALr2 = 2, ALr3 = 3;
inline constexpr int TUNN = 4, ATTN = 5, AUTO = 6, RSSL = 7, BPLT = 8;
inline constexpr int TDSP = 9, BDSP = 10;
inline constexpr int STRA = 11, RSTO = 12, RSTY = 13;
inline constexpr int PU_1 = 14; // then TR-1, TS-1, PU-2 ... TS-8
// Main input
inline constexpr int ISSL = 38, TCSL = 39, RTDS = 40; // kind, thermocouple type, RTD type
inline constexpr int UASL = 41, DPNT = 42;            // signal range and point of a linear signal
inline constexpr int UCAL = 43;                       // calibration, then its two points
inline constexpr int TPOL = 44, TPOH = 45;
inline constexpr int PO00 = 46, PO16 = 62; // first and last multi-point value
inline constexpr int UNIT = 63;
inline constexpr int LOL = 64, UPL = 65, PUOF = 66, IFLT = 67, CJNC = 68;
inline constexpr int COEF = 169, LPAd = 179, uPAd = 180; // the main input's extension block
// PID terms
inline constexpr int P_HT = 69, I_HT = 70, D_HT = 71, CT_H = 72, OLLH = 73, OULH = 74, OLTH = 75;
inline constexpr int CCOE = 76, P_CL = 77, I_CL = 78, D_CL = 79, CT_C = 80, OLLC = 81, OULC = 82, OLTC = 83;
inline constexpr int AR = 84, SUOF = 85, POFS = 86, POSS = 87, STRN = 88, O_DB = 89, SBOU = 90;
// Outputs and alarms
inline constexpr int OUT1 = 91, CON1 = 92, LOU1 = 96, ALT1 = 97, ALH1 = 98, OUA1 = 100;
inline constexpr int OUT2 = 102, CON2 = 103, LOU2 = 107, ALT2 = 108, ALH2 = 109, OUA2 = 111;
inline constexpr int OUT3 = 113, CON3 = 114, LOU3 = 118, ALT3 = 119, ALH3 = 120;
inline constexpr int SU_L = 121, SU_U = 122;
// Serial settings of the controller
inline constexpr int SADR = 123, BAUD = 124, PRTY = 125, STPB = 126;
// Passwords
inline constexpr int OPPS = 127, TCPS = 128;
// Module inputs of slots IO1 and IO2
inline constexpr int ISL1 = 129, ICA1 = 134, UNT1 = 137, LOL1 = 138, UPL1 = 139, IPU1 = 140;
inline constexpr int ISL2 = 144, ICA2 = 149, UNT2 = 152, LOL2 = 153, UPL2 = 154, IPU2 = 155;
inline constexpr int ALS1 = 161, ALS2 = 162, ALS3 = 163;
// Rows of the module slot pages and of output 3, besides those above
inline constexpr int HYS1 = 93, HYN1 = 94, TM1 = 95, OAT1 = 99, RET1 = 101;
inline constexpr int HYS2 = 104, HYN2 = 105, TM2 = 106, OAT2 = 110, RET2 = 112;
inline constexpr int HYS3 = 115, HYN3 = 116, TM3 = 117;
inline constexpr int TSL1 = 130, RTS1 = 131, UAS1 = 132, DPN1 = 133, ICL1 = 135, ICH1 = 136;
inline constexpr int IFL1 = 141, CJN1 = 142, RES1 = 143;
inline constexpr int TSL2 = 145, RTS2 = 146, UAS2 = 147, DPN2 = 148, ICL2 = 150, ICH2 = 151;
inline constexpr int IFL2 = 156, CJN2 = 157, RES2 = 158;
inline constexpr int LIN1 = 159, LIN2 = 160;
inline constexpr int AON1 = 171, AOF1 = 172, AON2 = 173, AOF2 = 174, AON3 = 175, AOF3 = 176;
inline constexpr int CTR1 = 177, CTR2 = 178;
inline constexpr int SUL2 = 164, SUU2 = 165;
inline constexpr int ULSL = 166;
inline constexpr int ULTT = 167, ULHY = 168;
inline constexpr int LTCC = 170;
// Start-up defaults and the analog filter
inline constexpr int ldEF = 181, aflt = 182;
} // namespace Holding

namespace Input {
inline constexpr int ProcessValue = 0, OutputPower = 1, SetValueInUse = 2;
inline constexpr int ModuleCodes = 3; // high byte IO1, low byte IO2
inline constexpr int LedStatus = 6;   // high and low LED status byte
inline constexpr int DisplayWord = 7;
inline constexpr int PvDecimals = 8;
inline constexpr int RampSoakState = 9, SecondSensorValue = 10;
inline constexpr int TopDisplayMode = 11, BottomDisplayMode = 12;
inline constexpr int ModuleDecimals = 13;
inline constexpr int TypeVersion = 14;  // high byte type code, low byte software version
inline constexpr int OutputConfig = 15; // 15 to 22
inline constexpr int CtCurrent = 23;    // read by versions 10 to 18 only
} // namespace Input

// The module codes of slots IO1 and IO2 in input register 3.
struct ModuleCodes {
    int io1 = 0;
    int io2 = 0;
};
inline constexpr ModuleCodes decodeModuleCodes(std::uint16_t word)
{
    return {word >> 8, word & 0xFF};
}

// Register values with a meaning of their own.
inline constexpr int AlarmLatchValue = 9999; // a latching alarm (holding 172, 174, 176)
inline constexpr int AutomaticAr = 65535;    // automatic anti-reset windup in AR (-1 as a signed word)
