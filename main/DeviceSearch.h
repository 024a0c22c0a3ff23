#pragma once
// After the device was lost, the start-up is tried again once a tick until
// one identifies the controller. A box of the start-up shows once while the
// search lasts, however many tries meet the same cause.
#include <set>
#include <string>

class DeviceSearch {
public:
    bool active() const { return active_; }
    void begin()
    {
        if (!active_)
            shown_.clear();
        active_ = true;
    }
    void end()
    {
        active_ = false;
        shown_.clear();
    }
    // Whether a box with this text is due: always outside a search, the
    // first time within one.
    bool boxDue(const std::string& text) { return !active_ || shown_.insert(text).second; }

private:
    bool active_ = false;
    std::set<std::string> shown_;
};
