#pragma once
// What the closing of any parameter page does: the main window is enabled
// again and the poll timer restarts.
void pageWindowClosed();
