#include "pages/InputPage.h"

Tinput_page::Tinput_page(QWidget* parent) : TParameterPage(QStringLiteral("input_page"), parent) {}

void Tinput_page::ReadAllPagesFromDevice() {}
void Tinput_page::WriteAllPagesToDevice() {}
void Tinput_page::OpenParameterFile() {}
void Tinput_page::SaveParameterFile() {}
void Tinput_page::PrintParameterList() {}
