#include "pages/Io2Page.h"

Tio2_page::Tio2_page(QWidget* parent) : TParameterPage(QStringLiteral("io2_page"), parent) {}
