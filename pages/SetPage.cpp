#include "pages/SetPage.h"

Tset_page::Tset_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("set_page"));
}

void Tset_page::ReadPageFromDevice() {}
void Tset_page::WritePageToDevice() {}
void Tset_page::LoadPageFromList() {}
