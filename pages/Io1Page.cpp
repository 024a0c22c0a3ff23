#include "pages/Io1Page.h"

#include "pages/PageClose.h"

#include <QCloseEvent>

Tio1_page::Tio1_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("io1_page"));
}

void Tio1_page::ReadPageFromDevice() {}
void Tio1_page::WritePageToDevice() {}
void Tio1_page::LoadPageFromList() {}

void Tio1_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
