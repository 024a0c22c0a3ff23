// libFuzzer target: the parameter file reader and codec on any bytes.
// Seeds: corpus/list_file (real lists in each language and level).
#include "ListFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkListFileInput(data, size);
    return 0;
}
