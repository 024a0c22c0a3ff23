#include "pages/Io1Page.h"

Tio1_page::Tio1_page(QWidget* parent) : TParameterPage(QStringLiteral("io1_page"), parent) {}
