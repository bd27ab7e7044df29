/*
 * Sets the process-wide C and C++ locales; existing streams keep theirs.
 */
#include "framework/FixCultureRuntime.h"

#include <clocale>
#include <locale>

namespace tabbyvale {
void FixCultureRuntime::FixCulture() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}
}  // namespace tabbyvale
