#pragma once
#include "pages/SlotPage.h"

// The page of the module in slot IO1.
class Tio1_page : public TSlotPage {
    Q_OBJECT
public:
    explicit Tio1_page(QWidget* parent = nullptr);
};
