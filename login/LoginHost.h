#pragma once
// What the login dialog needs of the main window: its Parameters menu items,
// their requests and its poll.
#include "login/LoginRules.h"

#include <array>

class LoginHost {
public:
    virtual ~LoginHost() = default;
    // The twelve page items in menu order, each enabled by its own flag.
    virtual void setPageItemsEnabled(const std::array<bool, LoginPageItems>& enabled) = 0;
    // Pending page requests dropped.
    virtual void clearPageRequests() = 0;
    // io1page, io2page and io3page as the fitted modules and holding register 166 call for.
    virtual void updateIoPageItems(int moduleIO1, int moduleIO2, int ulsl) = 0;
    // The dialog closed: the poll runs again.
    virtual void loginDialogClosed() = 0;
};
