/*
 * Brackets an operation on Form1's Master by object lifetime: when endOperation returns true, the
 * destructor takes the gathered failures and shows them in one warning. Labels are pushed and
 * popped the same way, and without Form1 nothing happens.
 */
#include "main/OperationScope.h"

#include "main/Forms.h"
#include "main/TForm1.h"
#include "platform/Dialogs.h"

OperationScope::OperationScope(OperationKind kind, QWidget* parent) : Kind(kind), Parent(parent)
{
    if (Form1)
        Form1->Master.beginOperation();
}

OperationScope::~OperationScope()
{
    if (!Form1 || !Form1->Master.endOperation())
        return;
    const std::string report = operationReport(Kind, Form1->Master.Operation.takeFailures(), Form1->Language);
    if (!report.empty())
        showWarning(Parent, QString::fromStdString(report));
}

OperationLabel::OperationLabel(const QString& label)
{
    if (Form1)
        Form1->Master.Operation.pushLabel(label.toStdString());
}

OperationLabel::~OperationLabel()
{
    if (Form1)
        Form1->Master.Operation.popLabel();
}
