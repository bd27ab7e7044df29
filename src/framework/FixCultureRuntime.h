#pragma once

namespace tabbyvale {
// Numbers in the configuration texts and the stored progress use "." as decimal point, so the
// process must not parse or print them in the user's locale.
class FixCultureRuntime {
public:
    // Puts the C library and the C++ streams in the "C" locale. Call it first thing in main,
    // before any text is parsed.
    static void FixCulture();
};
}  // namespace tabbyvale
