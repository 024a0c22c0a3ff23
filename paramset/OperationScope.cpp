/*
 * Ties an operation on the controller to an object's lifetime: the constructor begins it, and the
 * destructor ends it and shows what the log gathered. OperationLabel pushes and pops a label on
 * the same log, so labels nest as their objects do.
 */
#include "paramset/OperationScope.h"

#include "paramset/SerialSettingNotice.h"
#include "platform/Dialogs.h"
#include "rules/Controller.h"

OperationScope::OperationScope(Controller& controller, OperationKind kind, QWidget* parent)
    : controller_(controller),
      kind_(kind),
      parent_(parent)
{
    controller_.beginOperation();
}

OperationScope::~OperationScope()
{
    // On false the log is not emptied here, so what it holds stays for a later end.
    if (!controller_.endOperation())
        return;
    OperationLog& log = controller_.operationLog();
    // Taken once and kept, since both the report and the serial notice need it.
    const std::vector<ConfirmedWrite> confirmed = log.takeConfirmedWrites();
    const std::string report = operationReport(kind_, log.takeFailures(), confirmed, controller_.state().Language);
    if (!report.empty())
        showWarning(parent_, QString::fromStdString(report));
    // The controller moved its own line: the program's settings must follow.
    const std::string notice = serialSettingNotice(confirmed, controller_.linkSettings(), controller_.state().Language);
    if (!notice.empty())
        showWarning(parent_, QString::fromStdString(notice));
}

OperationLabel::OperationLabel(Controller& controller, const QString& label) : controller_(controller)
{
    controller_.operationLog().pushLabel(label.toStdString());
}

OperationLabel::~OperationLabel()
{
    controller_.operationLog().popLabel();
}
