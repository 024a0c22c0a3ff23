#pragma once
#include "pages/PageFrame.h"

// Parameter page window; hidden until a page request opens it.
class Tio1_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tio1_page(QWidget* parent = nullptr);
};
