#include "paramset/OperationScope.h"

#include "platform/Dialogs.h"
#include "rules/Controller.h"

OperationScope::OperationScope(Controller& controller, OperationKind kind, QWidget* parent)
    : controller_(controller),
      kind_(kind),
      parent_(parent)
{
    if (kind != OperationKind::Silent)
        busy_.emplace();
    controller_.Master.beginOperation();
}

OperationScope::~OperationScope()
{
    if (!controller_.Master.endOperation())
        return;
    const std::string report =
        operationReport(kind_, controller_.Master.Operation.takeFailures(), controller_.Language);
    if (!report.empty())
        showWarning(parent_, QString::fromStdString(report));
}

OperationLabel::OperationLabel(Controller& controller, const QString& label) : controller_(controller)
{
    controller_.Master.Operation.pushLabel(label.toStdString());
}

OperationLabel::~OperationLabel()
{
    controller_.Master.Operation.popLabel();
}
