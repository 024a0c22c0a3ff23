#include "pages/InputPage.h"

Tinput_page::Tinput_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("input_page"));
}

void Tinput_page::ReadPageFromDevice() {}
void Tinput_page::WritePageToDevice() {}
void Tinput_page::LoadPageFromList() {}
