#include "pages/Io3Page.h"

#include "pages/PageClose.h"

#include <QCloseEvent>

Tio3_page::Tio3_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("io3_page"));
}

void Tio3_page::ReadPageFromDevice() {}
void Tio3_page::WritePageToDevice() {}
void Tio3_page::LoadPageFromList() {}

void Tio3_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
