/*
 * Chooses the component that stands between the game and its page, and passes the static calls on
 * to it. On a WebGL player Initialize attaches the web subclass; elsewhere it requests a service
 * object under this class's name. Awake and OnDestroy are shared with the subclass, so pInstance
 * refers to whichever component came up. State properties tolerate a missing instance by falling
 * back to the defaults, whereas operations go through pRequireInstance and throw. Answers travel
 * the other way, through callbacks registered by name.
 */
#include "services/HTMLHelper.h"

#include <stdexcept>

#include "framework/Debug.h"
#include "framework/Utils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "services/HTMLHelperWebGL.h"
#include "services/ThirdPartyAssets.h"

namespace tabbyvale {
// The strings are the names the page uses, so renaming a C++ method must leave them unchanged.
TV_DEFINE_CLASS(HTMLHelper) {
    c.Method("AdBlockerActiveCallback", &HTMLHelper::AdBlockerActiveCallback);
    c.Method("PageVisibilityCallback", &HTMLHelper::PageVisibilityCallback);
    c.Method("IsIncognitoCallback", &HTMLHelper::IsIncognitoCallback);
    c.Method("MessageFromBrowser", &HTMLHelper::MessageFromBrowser);
}

void HTMLHelper::Initialize() {
    if (initialized) return;
    className = StaticClass().name();
    if (tv::Application::platform() == tv::RuntimePlatform::WebGLPlayer) {
        // A web player's bridge is the subclass that calls the page, on the same "_HTMLHelper"
        // object, which the page addresses by name.
        if (!ThirdPartyAssets::initialized) ThirdPartyAssets::Initialize();
        // The search covers inactive objects too, so an existing bridge object is reused instead
        // of gaining a twin with the same name, which would make the page's addressing ambiguous.
        tv::GameObject* tObject = tv::GameObject::FindIncludingInactive("_" + className);
        if (!tObject) tObject = tv::GameObject::Create("_" + className);
        // The component is the subclass, but the object keeps the name built from the base class.
        tObject->AddComponent(HTMLHelperWebGL::StaticClass().name());
        // Without a root object the bridge is still usable; it is just not reparented.
        if (tv::GameObject* const tRoot = ThirdPartyAssets::parentObject.get()) {
            tObject->transform()->SetParent(tRoot->transform());
        }
        parentObject = tObject;
    } else {
        // CreateServiceObject initializes ThirdPartyAssets itself when needed, so this branch has
        // no check of its own.
        parentObject = ThirdPartyAssets::CreateServiceObject(className);
    }
    initialized = true;
}

void HTMLHelper::Awake() {
    pInstance = this;
    DontDestroyOnLoad(gameObject());
    // The subclass tests this flag before it touches the page. It starts as false, so no page call
    // is made until Awake has run.
    callsAllowed = tv::Application::platform() == tv::RuntimePlatform::WebGLPlayer;
    // StaticClass() is the base's here, so the web subclass logs under the same name.
    Debug::Log("[" + StaticClass().name() + "] Available...");
}

void HTMLHelper::OnDestroy() {
    // Clears the reference only if it still points here; a newer bridge stays published.
    if (pInstance.get() == this) pInstance = nullptr;
}

// Turns a missing bridge into an exception instead of a null dereference. Fetch the reference
// afresh for each call, as the forwarders do, because Awake and OnDestroy change pInstance.
HTMLHelper& HTMLHelper::pRequireInstance() {
    HTMLHelper* const helper = pInstance.get();
    if (!helper) throw std::logic_error("HTMLHelper is not initialized");
    return *helper;
}

// --- state ---

// The fields are protected; the static properties are the only way in from outside.
#define TV_HTML_PROPERTY(Type, getter, setter, Field)                           \
    Type HTMLHelper::getter() {                                                 \
        const HTMLHelper* const helper = pInstance.get();                       \
        return helper ? helper->Field : Type(DEFAULT_##Field);                  \
    }                                                                           \
    void HTMLHelper::setter(Type aValue) {                                      \
        if (HTMLHelper* const helper = pInstance.get()) helper->Field = aValue; \
    }

// The field name is pasted onto DEFAULT_, so IsAdBlockerActive reads DEFAULT_IsAdBlockerActive; a
// new property needs a constant with the matching suffix. The setters change only the stored state
// and never call the page.
TV_HTML_PROPERTY(bool, isAdBlockerActive, SetIsAdBlockerActive, IsAdBlockerActive)
TV_HTML_PROPERTY(bool, pageVisibility, SetPageVisibility, PageVisibility)
TV_HTML_PROPERTY(bool, incognito, SetIncognito, Incognito)
#undef TV_HTML_PROPERTY

#define TV_HTML_TEXT_PROPERTY(getter, setter, Field)                            \
    std::string HTMLHelper::getter() {                                          \
        const HTMLHelper* const helper = pInstance.get();                       \
        return helper ? helper->Field : std::string(DEFAULT_##Field);           \
    }                                                                           \
    void HTMLHelper::setter(const std::string& aValue) {                        \
        if (HTMLHelper* const helper = pInstance.get()) helper->Field = aValue; \
    }

TV_HTML_TEXT_PROPERTY(browser, SetBrowser, Browser)
TV_HTML_TEXT_PROPERTY(domain, SetDomain, Domain)
TV_HTML_TEXT_PROPERTY(playlistURL, SetPlaylistURL, PlaylistURL)
#undef TV_HTML_TEXT_PROPERTY

// --- forwarding ---

void HTMLHelper::CheckCallsAllowed() {
    pRequireInstance().mCheckCallsAllowed();
}
void HTMLHelper::ShowDiv(const std::string& aDivName) {
    pRequireInstance().mShowDiv(aDivName);
}
void HTMLHelper::HideDiv(const std::string& aDivName) {
    pRequireInstance().mHideDiv(aDivName);
}
void HTMLHelper::FadeDivIn(const std::string& aDivName) {
    pRequireInstance().mFadeDivIn(aDivName);
}
void HTMLHelper::FadeDivOut(const std::string& aDivName) {
    pRequireInstance().mFadeDivOut(aDivName);
}
void HTMLHelper::LoadContentDiv(const std::string& aDivName, const std::string& aContentURL) {
    pRequireInstance().mLoadContentDiv(aDivName, aContentURL);
}
void HTMLHelper::OpenWindow(const std::string& anURL) {
    OpenWindow(anURL, false);
}
void HTMLHelper::OpenWindow(const std::string& anURL, bool aPopUnder) {
    pRequireInstance().mOpenWindow(anURL, aPopUnder);
}
void HTMLHelper::CopyToClipboard(const std::string& aString) {
    pRequireInstance().mCopyToClipboard(aString);
}
// Only asks the question and returns nothing. On the web bridge the answer is stored by
// AdBlockerActiveCallback and read through isAdBlockerActive().
void HTMLHelper::AdBlockerActive() {
    pRequireInstance().mAdBlockerActive();
}
void HTMLHelper::ShowNoAdsImages() {
    pRequireInstance().mShowNoAdsImages();
}
void HTMLHelper::HideNoAdsImages() {
    pRequireInstance().mHideNoAdsImages();
}
// Asks the bridge now and does not update the stored flag, so the result can differ from
// pageVisibility().
bool HTMLHelper::CheckPageVisibility() {
    return pRequireInstance().mCheckPageVisibility();
}
void HTMLHelper::AddPageVisibilityListener() {
    pRequireInstance().mAddPageVisibilityListener();
}
std::string HTMLHelper::GetDivDisplay(const std::string& aDivName) {
    return pRequireInstance().mGetDivDisplay(aDivName);
}
// Not the same as browser(): this asks the bridge, whose base version returns empty text, while
// browser() returns the stored value, "Offline" by default.
std::string HTMLHelper::GetBrowser() {
    return pRequireInstance().mGetBrowser();
}
void HTMLHelper::SyncFiles() {
    pRequireInstance().mSyncFiles();
}
void HTMLHelper::ShowMemoryUsage() {
    pRequireInstance().mShowMemoryUsage();
}
void HTMLHelper::SetCursorVisibility(bool aState) {
    pRequireInstance().mSetCursorVisibility(aState);
}
void HTMLHelper::ReloadPage() {
    ReloadPage(false);
}
void HTMLHelper::ReloadPage(bool aForceGet) {
    pRequireInstance().mReloadPage(aForceGet);
}
void HTMLHelper::RegisterWebsocketError() {
    pRequireInstance().mRegisterWebsocketError();
}
void HTMLHelper::LogWebSockets() {
    pRequireInstance().mLogWebSockets();
}
void HTMLHelper::ReferenceWebSockets() {
    pRequireInstance().mReferenceWebSockets();
}
void HTMLHelper::AddErrorEventListener() {
    pRequireInstance().mAddErrorEventListener();
}
std::string HTMLHelper::GetPlaylistURL() {
    return pRequireInstance().mGetPlaylistURL();
}
void HTMLHelper::HidePlaylist() {
    pRequireInstance().mHidePlaylist();
}
// Uses the stored address, not the one GetPlaylistURL() would fetch, so it passes "localHost"
// until SetPlaylistURL has been called. Without an instance the address still reads as the
// default, and the overload below then throws.
void HTMLHelper::ShowPlaylist() {
    ShowPlaylist(playlistURL());
}
void HTMLHelper::ShowPlaylist(const std::string& anURL) {
    pRequireInstance().mShowPlaylist(anURL);
}

tv::Coroutine HTMLHelper::GetGeoData() {
    co_await tv::NextFrame{};
}

// --- the page's answers: the base keeps its defaults ---

void HTMLHelper::AdBlockerActiveCallback(const std::string& aResult) {
    (void)aResult;
}
void HTMLHelper::PageVisibilityCallback(const std::string& aResult) {
    (void)aResult;
}
void HTMLHelper::IsIncognitoCallback(const std::string& aResult) {
    (void)aResult;
}
void HTMLHelper::MessageFromBrowser(const std::string& aResult) {
    (void)aResult;
}

// The match is exact, including case and spaces: "True", "true " and "1" all give nullopt. That
// lets a caller tell a real "false" from no answer.
std::optional<bool> HTMLHelper::ParsePageFlag(std::string_view aText) {
    if (aText == "true") return true;
    if (aText == "false") return false;
    return std::nullopt;
}
}  // namespace tabbyvale
