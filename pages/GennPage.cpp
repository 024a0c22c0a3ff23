#include "pages/GennPage.h"

#include "pages/PageClose.h"

#include <QCloseEvent>

Tgenn_page::Tgenn_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("genn_page"));
}

void Tgenn_page::ReadPageFromDevice() {}
void Tgenn_page::WritePageToDevice() {}
void Tgenn_page::LoadPageFromList() {}

void Tgenn_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
