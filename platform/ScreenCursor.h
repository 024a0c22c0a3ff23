#pragma once
// The screen cursor as one setting (hourglass or default), not a stack.
void setHourglass();
void setDefaultCursor();
bool hourglassShown();
