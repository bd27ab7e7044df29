#pragma once

#include <string>

#include "platform/core/ClassMacros.h"
#include "services/HTMLHelper.h"

namespace tabbyvale {
// The bridge of the browser build: every operation is the hosting page's (platform/app/HostPage),
// made only while calls are allowed (a web player); the page's answers come back into the state.
// Each answer must be exactly "true" or "false"; anything else is logged and changes nothing.
class HTMLHelperWebGL : public HTMLHelper {
    TV_CLASS(HTMLHelperWebGL, HTMLHelper)

public:
    void AdBlockerActiveCallback(const std::string& aResult) override;
    void PageVisibilityCallback(const std::string& aResult) override;
    void IsIncognitoCallback(const std::string& aResult) override;
    void MessageFromBrowser(const std::string& aResult) override;

protected:
    void mCheckCallsAllowed() override;
    void mShowDiv(const std::string& aDivName) override;
    void mHideDiv(const std::string& aDivName) override;
    void mFadeDivIn(const std::string& aDivName) override;
    void mFadeDivOut(const std::string& aDivName) override;
    void mLoadContentDiv(const std::string& aDivName, const std::string& aContentURL) override;
    void mOpenWindow(const std::string& anURL, bool aPopUnder) override;
    void mCopyToClipboard(const std::string& aString) override;
    void mAdBlockerActive() override;
    void mShowNoAdsImages() override;
    void mHideNoAdsImages() override;
    bool mCheckPageVisibility() override;
    void mAddPageVisibilityListener() override;
    std::string mGetDivDisplay(const std::string& aDivName) override;
    std::string mGetBrowser() override;
    void mSyncFiles() override;
    void mShowMemoryUsage() override;
    void mSetCursorVisibility(bool aState) override;
    void mReloadPage(bool aForceGet) override;
    void mRegisterWebsocketError() override;
    void mLogWebSockets() override;
    void mReferenceWebSockets() override;
    void mAddErrorEventListener() override;
    std::string mGetPlaylistURL() override;
    void mHidePlaylist() override;
    void mShowPlaylist(const std::string& anURL) override;

private:
    static bool pTakeFlag(const char* aCallback, const std::string& aResult, bool& aField);
};
}  // namespace tabbyvale
