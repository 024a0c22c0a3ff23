#pragma once
#include "pages/PageFrame.h"

// Parameter page window; hidden until a page request opens it.
class Tio2_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tio2_page(QWidget* parent = nullptr);
};
