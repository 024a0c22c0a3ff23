#include "pages/InputPage.h"

#include "pages/PageClose.h"

#include <QCloseEvent>

Tinput_page::Tinput_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("input_page"));
}

void Tinput_page::ReadPageFromDevice() {}
void Tinput_page::WritePageToDevice() {}
void Tinput_page::LoadPageFromList() {}

void Tinput_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
