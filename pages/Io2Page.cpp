#include "pages/Io2Page.h"

Tio2_page::Tio2_page(Controller& controller, PageHost& host, QWidget* parent)
    : TSlotPage(controller, host, SlotPageRules::io2Slot(), parent)
{}
