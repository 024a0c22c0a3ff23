#pragma once
// The box after a write that moved the controller's own line: which setting
// it now uses, and that the program's communication settings must follow.
#include "link/LinkOperation.h"
#include "link/LinkSettings.h"

#include <string>
#include <vector>

// For the confirmed writes of an operation: the "Warning" text naming each of
// the controller's serial settings (SADR, BAUD, PRTY, STPB) that a confirmed
// write set to a value other than the one the program's own link uses, with
// that value as the communication settings show it. Empty when there is none.
// The program's link settings are not changed.
std::string serialSettingNotice(const std::vector<ConfirmedWrite>& confirmed, const LinkSettings& link, int language);
