#pragma once
#include <string>

// Where the link reports: the main window's status bars, caption and cursor.
class LinkStatus {
public:
    enum class LineText { Empty, Timeout, Crc };

    virtual ~LinkStatus() = default;
    // StatusBar2 panel 1, in the current language.
    virtual void showLineText(LineText text) = 0;
    // StatusBar1 panel 1: port set-up and exception texts, the same in every language.
    virtual void showPortText(const std::string& text) = 0;
    // The main window's caption (the sender thread's failures).
    virtual void setCaption(const std::string& text) = 0;
    virtual void appendCaption(const std::string& text) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    // The device reported itself gone and its port was closed.
    virtual void showLineLost() {}
};

// Modbus exception texts; nullptr for a code that shows none.
const char* exceptionText(int code);
