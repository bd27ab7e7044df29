// The page's side is web/tabbyvale-page.js (window.TabbyvalePage); each call here is one of its
// functions. A page without it (the game's script loaded elsewhere) makes every call a no-op.

#include "platform/app/HostPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace tv::HostPage {

namespace {

// Calls TabbyvalePage[name](a, b) and hands back its answer as text ("" for none).
// JavaScript: a C++ formatter breaks its operators and regular expressions apart.
// clang-format off
EM_JS(char*, tv_web_page_call, (const char* name, const char* a, const char* b, int flag), {
    const page = window.TabbyvalePage;
    const fn = page && page[UTF8ToString(name)];
    let answer = "";
    if (typeof fn == "function") {
        const result = fn.call(page, UTF8ToString(a), b ? UTF8ToString(b) : !!flag);
        if (result !== undefined && result !== null) answer = String(result);
    }
    const size = lengthBytesUTF8(answer) + 1;
    const out = _malloc(size);
    stringToUTF8(answer, out, size);
    return out;
});
// clang-format on

EM_JS(int, tv_web_external_call, (const char* dottedName, const char* joined, int count), {
    const path = UTF8ToString(dottedName).split(".");
    let owner = window;
    let fn = window;
    for (const part of path) {
        owner = fn;
        fn = fn ? fn[part] : undefined;
    }
    if (typeof fn != "function") return 0;
    fn.apply(owner, count ? UTF8ToString(joined).split(String.fromCharCode(31)) : []);
    return 1;
});

std::string Call(const char* name, const std::string& a = {}, const std::string* b = nullptr,
                 bool flag = false) {
    std::unique_ptr<char, decltype(&std::free)> answer(
        tv_web_page_call(name, a.c_str(), b ? b->c_str() : nullptr, flag ? 1 : 0), &std::free);
    return answer ? answer.get() : "";
}

}  // namespace

bool Present() {
    return true;
}
void ShowDiv(const std::string& name) {
    Call("showDiv", name);
}
void HideDiv(const std::string& name) {
    Call("hideDiv", name);
}
void FadeDivIn(const std::string& name) {
    Call("fadeDivIn", name);
}
void FadeDivOut(const std::string& name) {
    Call("fadeDivOut", name);
}
void LoadContentDiv(const std::string& name, const std::string& address) {
    Call("loadContentDiv", name, &address);
}
bool OpenWindow(const std::string& address, bool popUnder) {
    return Call("openWindow", address, nullptr, popUnder) == "true";
}
void CopyToClipboard(const std::string& text) {
    Call("copyToClipboard", text);
}
bool CheckAdBlocker() {
    return Call("adBlockerActive") == "true";
}
void ShowNoAdsImages() {
    Call("showNoAdsImages");
}
void HideNoAdsImages() {
    Call("hideNoAdsImages");
}
bool PageVisible() {
    return Call("checkPageVisibility") == "true";
}
void AddPageVisibilityListener() {
    Call("addPageVisibilityListener");
}
std::string DivDisplay(const std::string& name) {
    return Call("getDivDisplay", name);
}
std::string BrowserName() {
    return Call("getBrowser");
}
void SyncFiles() {
    Call("syncFiles");
}
void ShowMemoryUsage() {
    Call("showMemoryUsage");
}
void SetCursorVisible(bool visible) {
    Call("setCursorVisibility", {}, nullptr, visible);
}
void Reload(bool forceGet) {
    Call("reloadPage", {}, nullptr, forceGet);
}
void AddErrorListener() {
    Call("addErrorEventListener");
}
std::string PlaylistURL() {
    return Call("getPlaylistURL");
}
void HidePlaylist() {
    Call("hidePlaylist");
}
void ShowPlaylist(const std::string& address) {
    Call("showPlaylist", address);
}
bool ExternalCall(const std::string& function, const std::vector<std::string>& args) {
    // The arguments travel as one text, separated by the unit separator (never in a log line).
    std::string joined;
    for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? "\x1f" : "") + args[i];
    return tv_web_external_call(function.c_str(), joined.c_str(), static_cast<int>(args.size())) !=
           0;
}

}  // namespace tv::HostPage
