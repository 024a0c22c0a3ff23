#pragma once
// The controller's parameter registers (holding registers 0..182) read in
// three blocks for the parameter list.
#include "link/LinkOperation.h"
#include "link/RegisterIo.h"
#include "rules/ParameterLimits.h"

#include <array>
#include <cstdint>

// Words as the controller sent them; readers take them as signed.
using ParameterImage = std::array<std::uint16_t, ParameterRegisterCount>;

// Each block is read only after the one before succeeded; a failed block
// leaves its words and those of the blocks after it as they were. True when
// every block was read. Each block read counts its registers on the progress.
bool readParameterImage(RegisterIo& io, ParameterImage& image, OperationProgress* progress = nullptr);
