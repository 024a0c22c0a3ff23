#include "paramset/OperationScope.h"

#include "paramset/SerialSettingNotice.h"
#include "platform/Dialogs.h"
#include "rules/Controller.h"

OperationScope::OperationScope(Controller& controller, OperationKind kind, QWidget* parent)
    : controller_(controller),
      kind_(kind),
      parent_(parent)
{
    controller_.Master.beginOperation();
}

OperationScope::~OperationScope()
{
    if (!controller_.Master.endOperation())
        return;
    OperationLog& log = controller_.Master.Operation;
    const std::vector<ConfirmedWrite> confirmed = log.takeConfirmedWrites();
    const std::string report = operationReport(kind_, log.takeFailures(), confirmed, controller_.Language);
    if (!report.empty())
        showWarning(parent_, QString::fromStdString(report));
    // The controller moved its own line: the program's settings must follow.
    const std::string notice = serialSettingNotice(confirmed, controller_, controller_.Language);
    if (!notice.empty())
        showWarning(parent_, QString::fromStdString(notice));
}

OperationLabel::OperationLabel(Controller& controller, const QString& label) : controller_(controller)
{
    controller_.Master.Operation.pushLabel(label.toStdString());
}

OperationLabel::~OperationLabel()
{
    controller_.Master.Operation.popLabel();
}
