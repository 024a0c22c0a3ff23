#pragma once
// Register values as the texts of edits and parameter-list lines.
#include <string>

// A register value with 0 to 3 implied decimals ("%4.0f", "%3.1f", "%2.2f",
// "%1.3f" of value / 10^decimals) with a point as decimal separator, whatever
// the C locale. NoValue gives "0"; decimals outside 0..3 are formatted as 0 decimals.
std::string formatValue(int decimals, float value);

// The text an edit row shows for a value read from the controller: the
// formatted value when the row has decimals, the plain integer otherwise.
std::string readValueText(int decimals, int value);

// A packed time (whole units in the high byte, 0..59 in the low byte) as
// units, point and two-digit low byte: 2565 gives "10.05". Both parts are
// truncated toward zero.
std::string packedTimeText(int value);
