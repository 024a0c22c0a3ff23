#pragma once
// The guarded block of the program entry.
#include <functional>

// Runs the body and gives its exit code: 0 after a normal end. A fatal
// exception that reaches it is shown in an error box and gives 1.
int runGuarded(const std::function<void()>& body);
