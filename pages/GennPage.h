#pragma once
#include "pages/PageFrame.h"

// Parameter page window; hidden until a page request opens it.
class Tgenn_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tgenn_page(QWidget* parent = nullptr);
};
