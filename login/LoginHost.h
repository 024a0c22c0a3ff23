#pragma once
// What the login dialog needs of the main window: its Parameters menu items,
// their requests, its poll and the page it has open.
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
    // The access changed (a login accepted, or the login ended): the page that
    // is open takes it at once, or closes when the new access may not open it.
    virtual void loginChanged() = 0;
};
