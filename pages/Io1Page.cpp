/*
 * Binds the shared slot page to slot IO1 through its rules.
 */
#include "pages/Io1Page.h"

Tio1_page::Tio1_page(QWidget* parent) : TSlotPage(SlotPageRules::io1Slot(), parent) {}
