#pragma once
// What a parameter page needs of the program around it: the main window to
// dock at and to disable while the page is open, the login's state, the
// parameter list and the whole-controller operations.
#include "rules/Registers.h"

#include <QRect>
#include <QStringList>

class WholeOperations;

class PageHost {
public:
    virtual ~PageHost() = default;

    // The main window's frame and client rectangles; a page docks at the
    // frame's right edge.
    virtual QRect mainWindowFrame() const = 0;
    virtual QRect mainWindowGeometry() const = 0;
    // A page was shown: the main window's menus and panel are disabled. It
    // closed: they are enabled again, and so is the poll.
    virtual void pageShown() = 0;
    virtual void pageClosed() = 0;

    // The login: write access, the operator level, whether the technician's
    // menu items are enabled, and the modules the technician's login found.
    virtual bool writeAccess() const = 0;
    virtual bool operatorLevel() const = 0;
    virtual bool technicianMenus() const = 0;
    virtual ModuleCodes loginModuleCodes() const = 0;

    // The parameter list that every page loads from (the set page's Memo1).
    virtual QStringList listLines() const = 0;
    // Read all, write all, open, save and print.
    virtual WholeOperations& wholeOperations() = 0;
};
