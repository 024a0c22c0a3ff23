#pragma once
#include "pages/PageFrame.h"

// Parameter page window; hidden until a page request opens it. Its
// whole-controller operations serve the tool bars of every page.
class Tinput_page : public TParameterPage {
    Q_OBJECT
public:
    explicit Tinput_page(QWidget* parent = nullptr);

    // Whole-controller operations.
    void ReadAllPagesFromDevice();
    void WriteAllPagesToDevice();
    void OpenParameterFile();
    void SaveParameterFile();
    void PrintParameterList();
};
