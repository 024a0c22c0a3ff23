#pragma once
// Texts of the parameter list and of the whole-controller operations, by
// [language][entry] (0 Turkish, 1 English, 2 German), UTF-8. Trailing blanks
// belong to the texts. Entries that no line uses are empty.
//
// The input section takes its title and descriptions from InputPageTexts and
// the general section its title and two descriptions from GennPageTexts: the
// input and general pages own those tables.
#include "platform/Language.h"

inline constexpr int ParameterListTextCount = 46;
inline constexpr int PidListTextCount = 23;
inline constexpr int Io1ListTextCount = 33;
inline constexpr int Io2ListTextCount = 33;
inline constexpr int Io3ListTextCount = 12;
inline constexpr int GennListTextCount = 15;

// Titles and descriptions of the set, run, display and ramp/soak sections
// (0..43) and the questions of read all (44) and write all (45).
extern const char* const ParameterListTexts[LanguageCount][ParameterListTextCount];
inline constexpr int ReadAllQuestion = 44;
inline constexpr int WriteAllQuestion = 45;

// Title (0) and descriptions of the PID, IO1, IO2 and output 3 sections.
extern const char* const PidListTexts[LanguageCount][PidListTextCount];
extern const char* const Io1ListTexts[LanguageCount][Io1ListTextCount];
extern const char* const Io2ListTexts[LanguageCount][Io2ListTextCount];
extern const char* const Io3ListTexts[LanguageCount][Io3ListTextCount];
// Descriptions of the general section, title and descriptions of the
// communication (5..9) and password (10..12) sections.
extern const char* const GennListTexts[LanguageCount][GennListTextCount];

// The message of a refused parameter file.
extern const char* const WrongFileTexts[LanguageCount][1];
// The message of a parameter file cut short (its last line without a line
// end) or holding no line that a page takes.
extern const char* const IncompleteFileTexts[LanguageCount];

// The message of a save or a print refused because a read of the controller
// failed: the list would hold stale words or wrong decimals, unmarked.
extern const char* const UnreadControllerTexts[LanguageCount];

// The box of a list value that its row does not take: entry 0 for a combo
// row, 1 for an edit row; %1 the line number, %2 the key, %3 the value.
extern const char* const ListRefusalTexts[LanguageCount][2];
inline constexpr int ComboRefusal = 0;
inline constexpr int EditRefusal = 1;

// The box after an open naming what the write will not send: the first line,
// the three groups (%1 their items), and the items of the groups that give a
// line (%1 the key, %2 the line number).
enum LeftOutText : int {
    LeftOutHeader,
    LeftOutNotSent,
    LeftOutNotTaken,
    LeftOutNoValue,
    LeftOutQuotedLine,
    LeftOutLine,
    LeftOutTextCount
};
extern const char* const LeftOutTexts[LanguageCount][LeftOutTextCount];

// Why a parameter file cannot be read or written (%1 and %2 as each says).
enum ListFileError : int {
    NotRegularFile,   // a device, a pipe, a folder, ...
    LinkLeadsNowhere, // a link to no file
    FileTooLarge,     // the file read is over the limit
    NotCodePageText,  // %1 the byte in hex, %2 its offset
    NoCodePageConversion,
    LineHoldsLineEnd,     // %1 the line
    LineHoldsForeignChar, // %1 the line
    ListTooLarge,         // the list to write is over the limit
    ListFileErrorCount
};
extern const char* const ListFileErrorTexts[LanguageCount][ListFileErrorCount];

// The list's first line: the access level.
extern const char* const TechnicianListHeaders[LanguageCount];
extern const char* const OperatorListHeaders[LanguageCount];
