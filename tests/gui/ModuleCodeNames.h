#pragma once
// The module codes the page tests fit, by name.
#include "sim/ControllerModel.h"

constexpr int None = ControllerModel::NoModule;
constexpr int Switching = ControllerModel::SwitchingOutput;
constexpr int SwitchingB = ControllerModel::SwitchingOutputB;
constexpr int AnalogOut = ControllerModel::AnalogOutput;
constexpr int AnalogIn = ControllerModel::AnalogInput;
constexpr int LogicIn = ControllerModel::LogicInput;
constexpr int Ct = ControllerModel::CtInput;
