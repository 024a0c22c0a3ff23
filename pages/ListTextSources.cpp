#include "pages/ListTextSources.h"

#include "pages/GennPageTexts.h"
#include "pages/InputPageTexts.h"

namespace {

const char* inputPageText(int language, int entry)
{
    using namespace InputPageRules;
    return language >= 0 && language < 3 && entry >= 0 && entry < TextCount ? InputPageTexts[language][entry]
                                                                            : nullptr;
}

const char* gennPageText(int language, int entry)
{
    using namespace GennPageRules;
    return language >= 0 && language < 3 && entry >= 0 && entry < TextCount ? GennPageTexts[language][entry]
                                                                            : nullptr;
}

} // namespace

PageTextSources listTextSources()
{
    return {.inputPage = inputPageText, .gennPage = gennPageText};
}
