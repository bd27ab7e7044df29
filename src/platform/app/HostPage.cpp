/*
 * Answers the host page calls where no page exists: actions do nothing, and queries return false
 * or an empty string, so callers need not test Present first.
 */
#include "platform/app/HostPage.h"

// The desktop: no page.
namespace tv::HostPage {

bool Present() {
    return false;
}
void ShowDiv(const std::string&) {}
void HideDiv(const std::string&) {}
void FadeDivIn(const std::string&) {}
void FadeDivOut(const std::string&) {}
void LoadContentDiv(const std::string&, const std::string&) {}
bool OpenWindow(const std::string&, bool) {
    return false;
}
void CopyToClipboard(const std::string&) {}
// With no bait element to look at, the callback is not made either; the return value is the sole
// answer.
bool CheckAdBlocker() {
    return false;
}
void ShowNoAdsImages() {}
void HideNoAdsImages() {}
bool PageVisible() {
    return false;
}
void AddPageVisibilityListener() {}
std::string DivDisplay(const std::string&) {
    return "";
}
std::string BrowserName() {
    return "";
}
void SyncFiles() {}
void ShowMemoryUsage() {}
void SetCursorVisible(bool) {}
void Reload(bool) {}
void AddErrorListener() {}
std::string PlaylistURL() {
    return "";
}
void HidePlaylist() {}
void ShowPlaylist(const std::string&) {}
// False tells the caller that no page function ran.
bool ExternalCall(const std::string&, const std::vector<std::string>&) {
    return false;
}

}  // namespace tv::HostPage
