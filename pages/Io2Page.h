#pragma once
#include "pages/SlotPage.h"

// The page of the module in slot IO2.
class Tio2_page : public TSlotPage {
    Q_OBJECT
public:
    Tio2_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);
};
