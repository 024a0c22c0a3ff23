#include "pages/GennPage.h"

Tgenn_page::Tgenn_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("genn_page"));
}

void Tgenn_page::ReadPageFromDevice() {}
void Tgenn_page::WritePageToDevice() {}
void Tgenn_page::LoadPageFromList() {}
