#include "pages/Io1Page.h"

Tio1_page::Tio1_page(Controller& controller, PageHost& host, QWidget* parent)
    : TSlotPage(controller, host, SlotPageRules::io1Slot(), parent)
{}
