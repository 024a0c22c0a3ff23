#include "pages/Io3Page.h"

Tio3_page::Tio3_page(QWidget* parent) : TParameterPage(QStringLiteral("io3_page"), parent) {}
