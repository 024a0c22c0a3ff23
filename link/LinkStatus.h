#pragma once
#include <string>

// What an operation the user started does, as its progress names it.
enum class ProgressKind { Download, Upload, Save, Print };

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
    // How far the operation under way is: done of total parameters.
    virtual void showProgress(ProgressKind /*kind*/, int /*done*/, int /*total*/) {}
    virtual void clearProgress() {}
    // During the pause that ends a transaction: the windows may repaint.
    virtual void idle() {}
    // The device reported itself gone and its port was closed.
    virtual void showLineLost() {}
};

// Modbus exception texts; nullptr for a code that shows none.
const char* exceptionText(int code);
