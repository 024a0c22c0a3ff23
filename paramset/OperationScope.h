#pragma once
// An operation the user started on the controller (a page read or write, a
// row's write, read all, write all). While it runs the master ends its
// remaining transactions at once on a dead line, and the windows repaint but
// take no input (the start-up's silent reads too); when the outermost one
// ends with failed transactions, one "Warning" box names what failed, and when
// the controller confirmed a new serial setting of its own, one more says that
// the program's communication settings must follow.
#include "link/LinkOperation.h"
#include "platform/BusyWindows.h"

#include <QString>

class Controller;
class QWidget;

class OperationScope {
public:
    OperationScope(Controller& controller, OperationKind kind, QWidget* parent);
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    Controller& controller_;
    OperationKind kind_;
    QWidget* parent_;
    // Begins before the operation and ends after the box: the input made
    // before the box is dropped, not its answer.
    BusyScope busy_;
};

// What a failed transaction is named by while this lives: the row being
// written or the page being read.
class OperationLabel {
public:
    OperationLabel(Controller& controller, const QString& label);
    ~OperationLabel();
    OperationLabel(const OperationLabel&) = delete;
    OperationLabel& operator=(const OperationLabel&) = delete;

private:
    Controller& controller_;
};
