#include "pages/Io1Page.h"

Tio1_page::Tio1_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("io1_page"));
}

void Tio1_page::ReadPageFromDevice() {}
void Tio1_page::WritePageToDevice() {}
void Tio1_page::LoadPageFromList() {}
