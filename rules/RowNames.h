#pragma once
// Object names of a parameter row's four controls, from the row's key.
#include <string>
#include <string_view>

struct RowNames {
    std::string base;     // the key with '-' as '_', or the row's older name
    std::string caption;  // caption label
    std::string mnemonic; // mnemonic label: base + "_"
    std::string edit;     // base + "_TEXT"
    std::string box;      // base + "_BOX"
    std::string button;   // write button: base + "_YAZ"
};

RowNames rowNames(std::string_view key);
