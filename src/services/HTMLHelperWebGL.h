#pragma once

#include <string>

#include "platform/core/ClassMacros.h"
#include "services/HTMLHelper.h"

// The bridge of the browser build: takes the page's answers into the state. Each answer must
// be exactly "true" or "false"; anything else is logged and changes nothing.
class HTMLHelperWebGL : public HTMLHelper {
    TV_CLASS(HTMLHelperWebGL, HTMLHelper)

public:
    void AdBlockerActiveCallback(const std::string& aResult) override;
    void PageVisibilityCallback(const std::string& aResult) override;
    void IsIncognitoCallback(const std::string& aResult) override;
    void MessageFromBrowser(const std::string& aResult) override;

private:
    static bool pTakeFlag(const char* aCallback, const std::string& aResult, bool& aField);
};
