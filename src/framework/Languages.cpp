/*
 * Maps the branding in Data to a language name, keeps it in currentLanguage and hands it to the
 * localisation, so Data::branding must be set before Init runs.
 */
#include "framework/Languages.h"

#include "framework/Data.h"
#include "framework/Debug.h"
#include "platform/ui/Localization.h"

namespace tabbyvale {
void Languages::Init() {
    Debug::Log("Languages: Branding is: " + Data::branding);
    std::string language;
    if (Data::branding == "Pemko") {
        language = "English (US) Pemko";
    } else if (Data::branding == "PemkoGames") {
        language = "English (US) PemkoGames";
    } else if (Data::branding == "None") {
        language = "English (US)";
        // An unbranded build has no maker's pages to open.
        Data::clickLinks = false;
    } else {
        // An unknown branding, an empty one included, logs an error but still gets a language.
        language = "English (US) Pemko";
        Debug::LogError("Unknown branding! Using language: English (US) Pemko");
    }
    currentLanguage = language;
    pApplyLanguage(language);
}

void Languages::pApplyLanguage(const std::string& aLanguage) {
    tv::Localization::Main().SetLanguage(aLanguage);
}
}  // namespace tabbyvale
