#pragma once
// While the program works on the controller (an operation the user started),
// its windows repaint between the transactions, and the mouse and key input
// made meanwhile is dropped: neither handled during the work nor delivered
// once it ends.
class BusyWindows {
public:
    // Works nest; the outermost begin starts dropping input, the outermost end
    // drops what was queued meanwhile and stops.
    static void begin();
    static void end();
    static bool active();
    // Paints and the other window events that are no user input, and no
    // timer; nothing outside a work or while a box is shown.
    static void repaint();
    // Around a modal box: the input queued before it is dropped, and the box
    // takes input while it is shown.
    static void beginModal();
    static void endModal();
};

class BusyScope {
public:
    BusyScope() { BusyWindows::begin(); }
    ~BusyScope() { BusyWindows::end(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
