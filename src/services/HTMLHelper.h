#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The bridge to a hosting web page. Every static operation forwards to the virtual one with the
// prefix "m" on the one instance, so a browser build's subclass can make the real page calls
// while the game calls the same names everywhere. This base answers with the defaults: nothing
// happens and the state keeps its defaults (no ad blocker, browser "Offline").
class HTMLHelper : public tv::Behaviour {
    TV_CLASS(HTMLHelper, tv::Behaviour)

public:
    static void Initialize();
    static void Reset() {}

    static HTMLHelper* instance() { return pInstance.get(); }

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<tv::GameObject> parentObject;
        bool initialized = false;
        std::string className;
        bool callsAllowed = false;
        tv::Ref<HTMLHelper> pInstance;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ref<tv::GameObject>& parentObject = pState.value.parentObject;
    static inline constinit bool& initialized = pState.value.initialized;
    static inline constinit std::string& className = pState.value.className;
    // Only a browser (web player) build may call the page.
    static inline constinit bool& callsAllowed = pState.value.callsAllowed;

    // The page's state. Without an instance the getters read the defaults and the setters do
    // nothing.
    static std::string browser();
    static void SetBrowser(const std::string& aValue);
    static std::string domain();
    static void SetDomain(const std::string& aValue);
    static std::string playlistURL();
    static void SetPlaylistURL(const std::string& aValue);
    static bool isAdBlockerActive();
    static void SetIsAdBlockerActive(bool aValue);
    static bool pageVisibility();
    static void SetPageVisibility(bool aValue);
    static bool incognito();
    static void SetIncognito(bool aValue);

    // The static callers; each needs the instance (throws std::logic_error before Initialize).
    static void CheckCallsAllowed();
    static void ShowDiv(const std::string& aDivName);
    static void HideDiv(const std::string& aDivName);
    static void FadeDivIn(const std::string& aDivName);
    static void FadeDivOut(const std::string& aDivName);
    static void LoadContentDiv(const std::string& aDivName, const std::string& aContentURL);
    static void OpenWindow(const std::string& anURL);
    static void OpenWindow(const std::string& anURL, bool aPopUnder);
    static void CopyToClipboard(const std::string& aString);
    static void AdBlockerActive();
    static void ShowNoAdsImages();
    static void HideNoAdsImages();
    static bool CheckPageVisibility();
    static void AddPageVisibilityListener();
    static std::string GetDivDisplay(const std::string& aDivName);
    static std::string GetBrowser();
    static void SyncFiles();
    static void ShowMemoryUsage();
    static void SetCursorVisibility(bool aState);
    static void ReloadPage();
    static void ReloadPage(bool aForceGet);
    static void RegisterWebsocketError();
    static void LogWebSockets();
    static void ReferenceWebSockets();
    static void AddErrorEventListener();
    static std::string GetPlaylistURL();
    static void HidePlaylist();
    static void ShowPlaylist();
    static void ShowPlaylist(const std::string& anURL);

    // Waits one frame; fetches nothing in this build.
    tv::Coroutine GetGeoData();

    // The page's answers, addressed by name on "_HTMLHelper" with one text argument. These are
    // the only methods a page can reach.
    virtual void AdBlockerActiveCallback(const std::string& aResult);
    virtual void PageVisibilityCallback(const std::string& aResult);
    virtual void IsIncognitoCallback(const std::string& aResult);
    virtual void MessageFromBrowser(const std::string& aResult);

    // A page flag as the page writes it: exactly "true" or "false"; anything else is no answer.
    static std::optional<bool> ParsePageFlag(std::string_view aText);

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void mCheckCallsAllowed() {}
    virtual void mShowDiv(const std::string& aDivName) { (void)aDivName; }
    virtual void mHideDiv(const std::string& aDivName) { (void)aDivName; }
    virtual void mFadeDivIn(const std::string& aDivName) { (void)aDivName; }
    virtual void mFadeDivOut(const std::string& aDivName) { (void)aDivName; }
    virtual void mLoadContentDiv(const std::string& aDivName, const std::string& aContentURL) {
        (void)aDivName;
        (void)aContentURL;
    }
    virtual void mOpenWindow(const std::string& anURL, bool aPopUnder) {
        (void)anURL;
        (void)aPopUnder;
    }
    virtual void mCopyToClipboard(const std::string& aString) { (void)aString; }
    virtual void mAdBlockerActive() {}
    virtual void mShowNoAdsImages() {}
    virtual void mHideNoAdsImages() {}
    virtual bool mCheckPageVisibility() { return false; }
    virtual void mAddPageVisibilityListener() {}
    virtual std::string mGetDivDisplay(const std::string& aDivName) {
        (void)aDivName;
        return "";
    }
    virtual std::string mGetBrowser() { return ""; }
    virtual void mSyncFiles() {}
    virtual void mShowMemoryUsage() {}
    virtual void mSetCursorVisibility(bool aState) { (void)aState; }
    virtual void mReloadPage(bool aForceGet) { (void)aForceGet; }
    virtual void mRegisterWebsocketError() {}
    virtual void mLogWebSockets() {}
    virtual void mReferenceWebSockets() {}
    virtual void mAddErrorEventListener() {}
    virtual std::string mGetPlaylistURL() { return ""; }
    virtual void mHidePlaylist() {}
    virtual void mShowPlaylist(const std::string& anURL) { (void)anURL; }

    // Also what the static properties read while there is no instance.
    static constexpr const char* DEFAULT_Browser = "Offline";
    static constexpr const char* DEFAULT_Domain = "localHost";
    static constexpr const char* DEFAULT_PlaylistURL = "localHost";
    static constexpr bool DEFAULT_IsAdBlockerActive = false;
    static constexpr bool DEFAULT_PageVisibility = false;
    static constexpr bool DEFAULT_Incognito = false;

    std::string Browser = DEFAULT_Browser;
    std::string Domain = DEFAULT_Domain;
    std::string PlaylistURL = DEFAULT_PlaylistURL;
    bool IsAdBlockerActive = DEFAULT_IsAdBlockerActive;
    bool PageVisibility = DEFAULT_PageVisibility;
    bool Incognito = DEFAULT_Incognito;

private:
    static HTMLHelper& pRequireInstance();

    static inline constinit tv::Ref<HTMLHelper>& pInstance = pState.value.pInstance;
};
}  // namespace tabbyvale
