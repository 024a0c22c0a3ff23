#include "pages/Io2Page.h"

#include "pages/PageClose.h"

#include <QCloseEvent>

Tio2_page::Tio2_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("io2_page"));
}

void Tio2_page::ReadPageFromDevice() {}
void Tio2_page::WritePageToDevice() {}
void Tio2_page::LoadPageFromList() {}

void Tio2_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
