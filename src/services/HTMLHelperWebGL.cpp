#include "services/HTMLHelperWebGL.h"

#include "framework/Debug.h"
#include "platform/core/Reflection.h"

TV_DEFINE_CLASS(HTMLHelperWebGL) {
    c.Method("AdBlockerActiveCallback", &HTMLHelperWebGL::AdBlockerActiveCallback);
    c.Method("PageVisibilityCallback", &HTMLHelperWebGL::PageVisibilityCallback);
    c.Method("IsIncognitoCallback", &HTMLHelperWebGL::IsIncognitoCallback);
    c.Method("MessageFromBrowser", &HTMLHelperWebGL::MessageFromBrowser);
}

bool HTMLHelperWebGL::pTakeFlag(const char* aCallback, const std::string& aResult, bool& aField) {
    const std::optional<bool> flag = ParsePageFlag(aResult);
    if (!flag) {
        Debug::LogWarning("[HTMLHelper] " + std::string(aCallback) +
                          "(). Ignoring an answer that is neither true nor false: \"" + aResult +
                          "\"");
        return false;
    }
    aField = *flag;
    return true;
}

void HTMLHelperWebGL::AdBlockerActiveCallback(const std::string& aResult) {
    pTakeFlag("AdBlockerActiveCallback", aResult, IsAdBlockerActive);
}

void HTMLHelperWebGL::PageVisibilityCallback(const std::string& aResult) {
    pTakeFlag("PageVisibilityCallback", aResult, PageVisibility);
}

void HTMLHelperWebGL::IsIncognitoCallback(const std::string& aResult) {
    pTakeFlag("IsIncognitoCallback", aResult, Incognito);
}

void HTMLHelperWebGL::MessageFromBrowser(const std::string& aResult) {
    // Shown as text only: the page's message never becomes a command.
    Debug::Log("[HTMLHelper] MessageFromBrowser: " + aResult);
}
