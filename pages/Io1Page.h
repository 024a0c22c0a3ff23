#pragma once
#include "pages/SlotPage.h"

// The page of the module in slot IO1.
class Tio1_page : public TSlotPage {
    Q_OBJECT
public:
    Tio1_page(Controller& controller, PageHost& host, QWidget* parent = nullptr);
};
