#pragma once
#include "pages/PageFrame.h"

class QCheckBox;
class QLineEdit;

// Parameter page window; hidden until a page request opens it.
class Tpid_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tpid_page(QWidget* parent = nullptr);

    void HideAllRows();

    QCheckBox* AUTOMATIC_AR_CHECK = nullptr;
    QLineEdit* AR_TEXT = nullptr;
    QLineEdit* OLTC_TEXT = nullptr;
};
