// The page side of the game: starts the WebAssembly module with the progress store mounted,
// and answers the game's bridge calls (TabbyvalePage.*). The game's callbacks go back by method
// name on the object "_HTMLHelper".
"use strict";

(function () {
  const query = new URLSearchParams(location.search);
  const args = ["--data-dir", "/progress"];
  if (query.get("autoplay")) args.push("--autoplay");
  if (query.get("tours")) args.push("--tours", query.get("tours"));
  if (query.get("log")) args.push("--log");
  const status = document.getElementById("status");

  function sendToGame(method, value) {
    if (!Module.calledRun) return;
    console.log("tabbyvale: page: _HTMLHelper." + method + "(" + value + ")");
    Module.ccall("tv_web_send_message", null, ["string", "string", "string"],
                 ["_HTMLHelper", method, String(value)]);
  }

  const page = {
    element(name) { return document.getElementById(name); },
    showDiv(name) { const e = page.element(name); if (e) { e.style.display = "block"; e.style.opacity = "1"; } },
    hideDiv(name) { const e = page.element(name); if (e) e.style.display = "none"; },
    fadeDivIn(name) {
      const e = page.element(name);
      if (!e) return;
      e.classList.add("tv-fade");
      e.style.opacity = "0";
      e.style.display = "block";
      requestAnimationFrame(() => { e.style.opacity = "1"; });
    },
    fadeDivOut(name) {
      const e = page.element(name);
      if (!e) return;
      e.classList.add("tv-fade");
      e.style.opacity = "0";
      setTimeout(() => { if (e.style.opacity === "0") e.style.display = "none"; }, 400);
    },
    getDivDisplay(name) { const e = page.element(name); return e ? getComputedStyle(e).display : ""; },
    // Only http and https addresses are loaded or opened.
    isWebAddress(address) {
      try { const u = new URL(address, location.href); return u.protocol === "http:" || u.protocol === "https:"; }
      catch (e) { return false; }
    },
    loadContentDiv(name, address) {
      const e = page.element(name);
      if (!e || !page.isWebAddress(address)) return;
      fetch(address).then(r => r.text()).then(text => { e.textContent = text; })
        .catch(err => console.warn("tabbyvale: cannot load " + address + ": " + err));
    },
    openWindow(address, popUnder) {
      if (!page.isWebAddress(address)) return false;
      const w = window.open(address, "_blank", "noopener");
      if (w && popUnder) window.focus();
      return !!w;
    },
    copyToClipboard(text) {
      page.lastCopied = text;
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(() => page.copyByCommand(text));
      } else {
        page.copyByCommand(text);
      }
    },
    copyByCommand(text) {
      const area = document.createElement("textarea");
      area.value = text;
      document.body.appendChild(area);
      area.select();
      try { document.execCommand("copy"); } catch (e) { /* nothing more to try */ }
      area.remove();
    },
    // An ad blocker hides or removes the bait; the answer goes to the game.
    adBlockerActive() {
      const bait = page.element("tv-ad-bait");
      const blocked = !bait || bait.offsetParent === null || bait.offsetHeight === 0 ||
                      getComputedStyle(bait).display === "none" || getComputedStyle(bait).visibility === "hidden";
      sendToGame("AdBlockerActiveCallback", blocked ? "true" : "false");
      return blocked;
    },
    showNoAdsImages() { page.showDiv("noAdsImages"); },
    hideNoAdsImages() { page.hideDiv("noAdsImages"); },
    checkPageVisibility() { return document.visibilityState === "visible"; },
    visibilityListening: false,
    addPageVisibilityListener() {
      if (page.visibilityListening) return;
      page.visibilityListening = true;
      document.addEventListener("visibilitychange", () =>
        sendToGame("PageVisibilityCallback", document.visibilityState === "visible" ? "true" : "false"));
    },
    getBrowser() {
      const ua = navigator.userAgent;
      if (/Edg\//.test(ua)) return "Edge";
      if (/OPR\//.test(ua)) return "Opera";
      if (/Firefox\//.test(ua)) return "Firefox";
      if (/HeadlessChrome\//.test(ua)) return "Chrome";
      if (/Chrome\//.test(ua)) return "Chrome";
      if (/Safari\//.test(ua)) return "Safari";
      return "Unknown";
    },
    // One write to IndexedDB at a time; a save during one is written when it ends.
    syncing: false,
    syncAgain: false,
    syncFiles() {
      if (page.syncing) { page.syncAgain = true; return; }
      page.syncing = true;
      FS.syncfs(false, err => {
        page.syncing = false;
        if (err) console.error("tabbyvale: cannot store the progress: " + err);
        else console.log("tabbyvale: progress stored");
        if (page.syncAgain) { page.syncAgain = false; page.syncFiles(); }
      });
    },
    showMemoryUsage() {
      const heap = HEAP8.length;
      const js = performance.memory ? performance.memory.usedJSHeapSize : 0;
      console.log("tabbyvale: memory: WebAssembly heap " + (heap / 1048576).toFixed(1) + " MB" +
                  (js ? ", JavaScript heap " + (js / 1048576).toFixed(1) + " MB" : ""));
    },
    setCursorVisibility(_, visible) { document.getElementById("canvas").style.cursor = visible ? "auto" : "none"; },
    reloadPage() { location.reload(); },  // the browser always fetches again when it must
    errorListening: false,
    addErrorEventListener() {
      if (page.errorListening) return;
      page.errorListening = true;
      window.addEventListener("error", e => console.error("tabbyvale: page error: " + e.message));
    },
    getPlaylistURL() { return query.get("playlist") || ""; },
    hidePlaylist() { page.hideDiv("playlist"); },
    showPlaylist(address) {
      const frame = page.element("playlist");
      if (frame && page.isWebAddress(address)) { frame.src = address; frame.style.display = "block"; }
    },
  };
  window.TabbyvalePage = page;

  window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: text => console.log(text),
    // The engine's log is on stderr; its information lines are no errors.
    printErr: text => (/^\[info\]/.test(text) ? console.log : console.error)(text),
    setStatus: text => { status.textContent = text; status.style.display = text ? "block" : "none"; },
    preRun: [() => {
      // The progress lives in the browser's IndexedDB; read it in before the game starts.
      FS.mkdir("/progress");
      FS.mount(IDBFS, {}, "/progress");
      addRunDependency("progress");
      FS.syncfs(true, err => {
        if (err) console.error("tabbyvale: cannot read the stored progress: " + err);
        removeRunDependency("progress");
      });
    }],
    onRuntimeInitialized: () => {
      status.style.display = "none";
      document.getElementById("canvas").focus();
      Module.callMain(args);
      // The game's bridge starts with the page's real state: visibility now and on every change,
      // and the ad blocker once the bait has been laid out (the game's bridge object exists by then).
      page.addPageVisibilityListener();
      setTimeout(() => {
        sendToGame("PageVisibilityCallback", document.visibilityState === "visible" ? "true" : "false");
        page.adBlockerActive();
      }, 3000);
    },
  };
})();
