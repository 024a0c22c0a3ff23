/*
 * Binds the shared slot page to slot IO2 through its rules.
 */
#include "pages/Io2Page.h"

Tio2_page::Tio2_page(QWidget* parent) : TSlotPage(SlotPageRules::io2Slot(), parent) {}
