#pragma once
// The program's command line, read before the application object is built:
// -h/--help and --version answer without a display, anything else is
// refused, and without a display the program says so instead of starting.
#include <cstdio>
#include <optional>
#include <string>

// The exit code when the command line or the missing display ends the
// program here (what it says is written to out or err), nothing when the
// window is to start. The texts are in the language of the working folder's
// lang.dat (English without one); nothing is written to the folder.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
