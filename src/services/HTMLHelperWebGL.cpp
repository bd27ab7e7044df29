/*
 * Carries the bridge's operations out to tv::HostPage and takes the page's answers back into the
 * inherited fields. Outgoing calls depend on callsAllowed, which the base's Awake sets; while it
 * is off they do nothing, and the queries return false or empty text. Incoming flags go through
 * pTakeFlag, which writes a field only after a valid answer, and the base's static getters then
 * read it.
 */
#include "services/HTMLHelperWebGL.h"

#include "framework/Debug.h"
#include "platform/app/HostPage.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
// The same four names as in the base, bound to this class's methods, so the page addresses either
// bridge in the same way.
TV_DEFINE_CLASS(HTMLHelperWebGL) {
    c.Method("AdBlockerActiveCallback", &HTMLHelperWebGL::AdBlockerActiveCallback);
    c.Method("PageVisibilityCallback", &HTMLHelperWebGL::PageVisibilityCallback);
    c.Method("IsIncognitoCallback", &HTMLHelperWebGL::IsIncognitoCallback);
    c.Method("MessageFromBrowser", &HTMLHelperWebGL::MessageFromBrowser);
}

// aField refers to the inherited flag to update, and aCallback serves only the log text. For
// "true" the flag becomes true and the result is true; for "TRUE" a warning is logged, the flag
// keeps its earlier value and the result is false.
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

// The stored flag feeds Advertisements::EvaluateMidRoll, so an answer of "true" holds mid-rolls
// back.
void HTMLHelperWebGL::AdBlockerActiveCallback(const std::string& aResult) {
    pTakeFlag("AdBlockerActiveCallback", aResult, IsAdBlockerActive);
}

// Updates the value behind pageVisibility(); mCheckPageVisibility asks the page directly and
// leaves this flag alone.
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

// --- calls to the page ---

void HTMLHelperWebGL::mCheckCallsAllowed() {
    // Only warns and blocks nothing; each page call makes its own check.
    if (!callsAllowed)
        Debug::LogWarning(
            "[HTMLHelper] CheckCallsAllowed(). Not a web player: the page is not called");
}

// While calls are not allowed the request is dropped without a log entry, as in the other
// operations below.
void HTMLHelperWebGL::mShowDiv(const std::string& aDivName) {
    if (callsAllowed) tv::HostPage::ShowDiv(aDivName);
}
void HTMLHelperWebGL::mHideDiv(const std::string& aDivName) {
    if (callsAllowed) tv::HostPage::HideDiv(aDivName);
}
void HTMLHelperWebGL::mFadeDivIn(const std::string& aDivName) {
    if (callsAllowed) tv::HostPage::FadeDivIn(aDivName);
}
void HTMLHelperWebGL::mFadeDivOut(const std::string& aDivName) {
    if (callsAllowed) tv::HostPage::FadeDivOut(aDivName);
}
void HTMLHelperWebGL::mLoadContentDiv(const std::string& aDivName, const std::string& aContentURL) {
    if (callsAllowed) tv::HostPage::LoadContentDiv(aDivName, aContentURL);
}
void HTMLHelperWebGL::mOpenWindow(const std::string& anURL, bool aPopUnder) {
    if (callsAllowed) tv::HostPage::OpenWindow(anURL, aPopUnder);
}
void HTMLHelperWebGL::mCopyToClipboard(const std::string& aString) {
    if (callsAllowed) tv::HostPage::CopyToClipboard(aString);
}
// The page answers through AdBlockerActiveCallback.
void HTMLHelperWebGL::mAdBlockerActive() {
    if (callsAllowed) tv::HostPage::CheckAdBlocker();
}
void HTMLHelperWebGL::mShowNoAdsImages() {
    if (callsAllowed) tv::HostPage::ShowNoAdsImages();
}
void HTMLHelperWebGL::mHideNoAdsImages() {
    if (callsAllowed) tv::HostPage::HideNoAdsImages();
}
bool HTMLHelperWebGL::mCheckPageVisibility() {
    // The flag is tested first, so the page is not asked when calls are off. False therefore means
    // either not visible or not allowed.
    return callsAllowed && tv::HostPage::PageVisible();
}
void HTMLHelperWebGL::mAddPageVisibilityListener() {
    if (callsAllowed) tv::HostPage::AddPageVisibilityListener();
}
std::string HTMLHelperWebGL::mGetDivDisplay(const std::string& aDivName) {
    return callsAllowed ? tv::HostPage::DivDisplay(aDivName) : std::string();
}
std::string HTMLHelperWebGL::mGetBrowser() {
    // The name is returned but not stored; browser() keeps its value until SetBrowser is called.
    return callsAllowed ? tv::HostPage::BrowserName() : std::string();
}
void HTMLHelperWebGL::mSyncFiles() {
    if (callsAllowed) tv::HostPage::SyncFiles();
}
void HTMLHelperWebGL::mShowMemoryUsage() {
    if (callsAllowed) tv::HostPage::ShowMemoryUsage();
}
void HTMLHelperWebGL::mSetCursorVisibility(bool aState) {
    if (callsAllowed) tv::HostPage::SetCursorVisible(aState);
}
void HTMLHelperWebGL::mReloadPage(bool aForceGet) {
    if (callsAllowed) tv::HostPage::Reload(aForceGet);
}
// The game opens no web sockets; the page has none to report.
void HTMLHelperWebGL::mRegisterWebsocketError() {}
void HTMLHelperWebGL::mLogWebSockets() {}
void HTMLHelperWebGL::mReferenceWebSockets() {}
void HTMLHelperWebGL::mAddErrorEventListener() {
    if (callsAllowed) tv::HostPage::AddErrorListener();
}
// ShowPlaylist() without an argument does not see this result unless the caller passes it to
// SetPlaylistURL.
std::string HTMLHelperWebGL::mGetPlaylistURL() {
    return callsAllowed ? tv::HostPage::PlaylistURL() : std::string();
}
void HTMLHelperWebGL::mHidePlaylist() {
    if (callsAllowed) tv::HostPage::HidePlaylist();
}
void HTMLHelperWebGL::mShowPlaylist(const std::string& anURL) {
    if (callsAllowed) tv::HostPage::ShowPlaylist(anURL);
}
}  // namespace tabbyvale
