#include "pages/SetPage.h"

#include "pages/PageClose.h"

#include <QCloseEvent>

Tset_page::Tset_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("set_page"));
}

void Tset_page::ReadPageFromDevice() {}
void Tset_page::WritePageToDevice() {}
void Tset_page::LoadPageFromList() {}

void Tset_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
