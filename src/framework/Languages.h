#pragma once

#include <string>

namespace tabbyvale {
// Picks the column of the localisation table from the branding.
class Languages {
public:
    static void Init();

    // The language Init chose, "" before it ran.
    static inline std::string currentLanguage;

private:
    static void pApplyLanguage(const std::string& aLanguage);
};
}  // namespace tabbyvale
