#include "pages/GennPage.h"

Tgenn_page::Tgenn_page(QWidget* parent) : TParameterPage(QStringLiteral("genn_page"), parent) {}
