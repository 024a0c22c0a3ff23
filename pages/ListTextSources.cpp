/*
 * Wraps the text tables of the input and general pages in two plain functions, which are returned
 * together as lookups by language and entry.
 */
#include "pages/ListTextSources.h"

#include "pages/GennPageTexts.h"
#include "pages/InputPageTexts.h"
#include "platform/Language.h"

namespace {

const char* inputPageText(int language, int entry)
{
    return tableText(InputPageRules::InputPageTexts, language, entry);
}

const char* gennPageText(int language, int entry)
{
    return tableText(GennPageRules::GennPageTexts, language, entry);
}

} // namespace

PageTextSources listTextSources()
{
    return {.inputPage = inputPageText, .gennPage = gennPageText};
}
