#pragma once
#include "pages/PageFrame.h"

// Parameter page window; hidden until a page request opens it.
class Tio3_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tio3_page(QWidget* parent = nullptr);
};
