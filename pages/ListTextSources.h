#pragma once
// The pages' own texts that the parameter list borrows: the input page's
// title and captions for the input section, the general page's title and
// two captions for the general section.
#include "paramset/ListBuilder.h"

PageTextSources listTextSources();
