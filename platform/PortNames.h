#pragma once
#include <string>

// The device behind "COM1".."COM9": the environment variable ZUL_COM1..ZUL_COM9
// when set, else /dev/ttyS0../dev/ttyS8. Any other name has no device.
std::string deviceForPort(const std::string& portName);
