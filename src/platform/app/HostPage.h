#pragma once
// The web page that hosts the game, when there is one (the browser build). On the desktop there
// is no page: the calls do nothing and the queries answer as an empty page would.

#include <string>
#include <vector>

namespace tv::HostPage {

// True in the browser build, whose page answers these calls.
bool Present();

void ShowDiv(const std::string& name);
void HideDiv(const std::string& name);
void FadeDivIn(const std::string& name);
void FadeDivOut(const std::string& name);
// Fills the element with the text at the address (http and https only).
void LoadContentDiv(const std::string& name, const std::string& address);
// http and https only; false when refused.
bool OpenWindow(const std::string& address, bool popUnder);
void CopyToClipboard(const std::string& text);
// Looks at the page's bait element; the answer comes back through
// _HTMLHelper.AdBlockerActiveCallback. Returns it as well.
bool CheckAdBlocker();
void ShowNoAdsImages();
void HideNoAdsImages();
bool PageVisible();
// From then on the page calls _HTMLHelper.PageVisibilityCallback on every change.
void AddPageVisibilityListener();
// The element's CSS display, empty when there is no such element.
std::string DivDisplay(const std::string& name);
std::string BrowserName();
// Writes the browser's file store (IndexedDB) out; progress saves do this themselves.
void SyncFiles();
// One line with the memory in use on the page's console.
void ShowMemoryUsage();
void SetCursorVisible(bool visible);
void Reload(bool forceGet);
// Page errors from then on are logged to the console.
void AddErrorListener();
std::string PlaylistURL();
void HidePlaylist();
void ShowPlaylist(const std::string& address);
// Calls the page's function of that dotted name ("console.log") with text arguments; false when
// there is no such function.
bool ExternalCall(const std::string& function, const std::vector<std::string>& args);

}  // namespace tv::HostPage
