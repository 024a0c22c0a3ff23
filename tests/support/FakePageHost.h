#pragma once
// A host for pages built without the main window or the login dialog: the
// dock, the login's state and the list held here, the calls counted.
#include "pages/PageHost.h"
#include "paramset/WholeOperations.h"

#include <QRect>
#include <QStringList>
#include <memory>

class FakePageHost final : public PageHost, public WholeHost {
public:
    QRect frame{100, 50, 240, 300};
    QRect client{104, 80, 232, 266};
    int shown = 0;
    int closed = 0;
    bool access = true;
    bool operatorOnly = false;
    bool technician = true;
    ModuleCodes modules{14, 14};
    int headerLanguage = 1;
    QStringList lines;
    // Set by the test once the pages exist.
    std::unique_ptr<WholeOperations> whole;

    QRect mainWindowFrame() const override { return frame; }
    QRect mainWindowGeometry() const override { return client; }
    void pageShown() override { ++shown; }
    void pageClosed() override { ++closed; }
    bool writeAccess() const override { return access; }
    bool operatorLevel() const override { return operatorOnly; }
    bool technicianMenus() const override { return technician; }
    ModuleCodes loginModuleCodes() const override { return modules; }
    QStringList listLines() const override { return lines; }
    void setListLines(const QStringList& l) override { lines = l; }
    int menuLanguage() const override { return headerLanguage; }
    WholeOperations& wholeOperations() override { return *whole; }
};
