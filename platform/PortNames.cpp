/*
 * Turns a port name into a device path without checking that the device exists.
 */
#include "platform/PortNames.h"

#include <cstdlib>

std::string deviceForPort(const std::string& portName)
{
    if (portName.size() != 4 || portName.compare(0, 3, "COM") != 0 || portName[3] < '1' || portName[3] > '9')
        return {};
    const std::string variable = "ZUL_" + portName;
    // A variable set to an empty text counts as unset.
    if (const char* value = std::getenv(variable.c_str()); value && *value)
        return value;
    // COM3 gives /dev/ttyS2.
    return "/dev/ttyS" + std::string(1, char(portName[3] - 1));
}
