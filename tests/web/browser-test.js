// Plays the web build in headless Chromium over the DevTools protocol: the menu, Play and a cat
// clicked with real pointer events, a whole tour by the autoplay bot, the canvas drawn, the
// progress kept in IndexedDB across a reload, pause and resume when the page is hidden and
// shown, the ad-blocker bait, the clipboard. Usage: node browser-test.js http://127.0.0.1:PORT/
"use strict";

const puppeteer = require("puppeteer-core");
const fs = require("fs");
const os = require("os");
const path = require("path");

const base = process.argv[2];
if (!base || !/^http:\/\/127\.0\.0\.1:\d+\/$/.test(base)) {
  console.error("usage: node browser-test.js http://127.0.0.1:PORT/ (loopback only)");
  process.exit(2);
}

// Where the game draws its buttons (the bot reports them with the origin at the bottom left of
// the 1280x720 canvas; pointer events count from the top).
const HEIGHT = 720;
const PLAY = {x: 640, y: HEIGHT - 1 - 400};
const CAT1 = {x: 340, y: HEIGHT - 1 - 450};

let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
}

// The first console line from index `from` on that matches.
function waitForLine(lines, pattern, timeoutMs, from = 0) {
  return new Promise(resolve => {
    const started = Date.now();
    const timer = setInterval(() => {
      const found = lines.slice(from).find(l => pattern.test(l));
      if (found || Date.now() - started > timeoutMs) {
        clearInterval(timer);
        resolve(found || null);
      }
    }, 100);
  });
}

// Distinct colours in a coarse sample of the canvas: a blank or single-colour canvas has one.
async function canvasColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = 64;
    copy.height = 36;
    const context = copy.getContext("2d");
    context.drawImage(canvas, 0, 0, 64, 36);
    const pixels = context.getImageData(0, 0, 64, 36).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4);
    return seen.size;
  });
}

async function storedCat1(page) {
  return page.evaluate(() => {
    try {
      const text = FS.readFile("/progress/prefs.dat", {encoding: "utf8"});
      const line = text.split("\n").find(l => l.startsWith("Cat1 ["));
      return line || "";
    } catch (e) {
      return "";
    }
  });
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tabbyvale-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.TV_CHROMIUM || "/usr/bin/chromium-headless-shell",
    headless: true,
    userDataDir: profile,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--autoplay-policy=no-user-gesture-required"],
  });
  const lines = [];
  const errorLines = [];
  try {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(base, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    page.on("console", m => {
      lines.push(m.text());
      // The pause notice is written at error level on purpose; anything else there is a fault.
      if (/^\[error\]/.test(m.text()) && !/ON AAPLICATION PAUSE/.test(m.text())) errorLines.push(m.text());
    });
    page.on("pageerror", e => lines.push("pageerror: " + e.message));

    // 1. The menu, then Play and the first cat through the real pointer.
    await page.goto(base + "?log=1");
    check(await waitForLine(lines, /Available/, 60000) !== null, "the game starts in the page");
    check(await waitForLine(lines, /LoadingBarTweenDone/, 60000) !== null, "the loading screen finishes");
    // The splash has a handful of colours; the menu over the room has many.
    let menuColours = 0;
    for (let waited = 0; waited < 60000 && menuColours <= 20; waited += 250) {
      await new Promise(r => setTimeout(r, 250));
      menuColours = await canvasColours(page);
    }
    await new Promise(r => setTimeout(r, 1500));  // the menu's entrance tween
    check(menuColours > 20, "the menu is drawn (" + menuColours + " colours)");
    const beforePlay = lines.length;
    await page.mouse.move(PLAY.x, PLAY.y);
    await page.mouse.down();
    await page.mouse.up();
    check(await waitForLine(lines, /StartButton/, 5000, beforePlay) !== null, "Play answers a click where it is drawn");
    await new Promise(r => setTimeout(r, 1500));
    const beforeCat = lines.length;
    await page.mouse.move(CAT1.x, CAT1.y);
    await page.mouse.down();
    await page.mouse.up();
    check(await waitForLine(lines, /Cat1SelectButton/, 5000, beforeCat) !== null, "the first cat answers a click where it is drawn");

    // 2. A whole tour by the bot.
    lines.length = 0;
    await page.goto(base + "?autoplay=1&tours=1");
    // The rooms are sampled while the bot plays: the tour's last frame may be inside a fade to
    // black, which the canvas keeps once the game has ended.
    let tourColours = 0;
    let touring = true;
    const sampler = (async () => {
      while (touring) {
        tourColours = Math.max(tourColours, await canvasColours(page).catch(() => 0));
        await new Promise(r => setTimeout(r, 1000));
      }
    })();
    const tour = await waitForLine(lines, /autoplay: 1 tour played|autoplay: .*stuck/, 240000);
    touring = false;
    await sampler;
    check(tour !== null && /1 tour played/.test(tour), "the bot finishes a tour (" + tour + ")");
    check(tourColours > 20, "the rooms are drawn during the tour (up to " + tourColours + " colours)");
    await waitForLine(lines, /progress stored/, 5000);
    const afterTour = await storedCat1(page);
    check(afterTour !== "" && !afterTour.includes("#Happy:0.8,#Hungry:0.7,"), "the tour changed the stored cat: " + afterTour);

    // 3. A reload keeps it (IndexedDB).
    lines.length = 0;
    await page.goto(base + "?log=1");
    await waitForLine(lines, /WebGL/, 60000);
    await new Promise(r => setTimeout(r, 1000));
    await waitForLine(lines, /AdBlockerActiveCallback/, 10000);
    const afterReload = await storedCat1(page);
    check(afterReload === afterTour, "the stored plays survive a reload: " + afterReload);

    // 4. An ad blocker hides the bait; the page reports it to the game, and the mid-roll asked
    // for when the page comes back is refused. Without it, the same request shows the advert.
    const setHidden = hidden => page.evaluate(h => {
      Object.defineProperty(document, "hidden", {value: h, configurable: true});
      Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    // The advertising network has an advert ready a moment after the start.
    check(await waitForLine(lines, /didCacheInterstitial/, 20000) !== null, "an advert is cached for the mid-roll");
    await page.evaluate(() => { document.getElementById("tv-ad-bait").style.display = "none"; });
    const blocked = await page.evaluate(() => TabbyvalePage.adBlockerActive());
    check(blocked === true, "the hidden bait counts as an ad blocker");
    check(await waitForLine(lines, /AdBlockerActiveCallback\(true\)/, 3000) !== null, "the game is told of the ad blocker");
    let from = lines.length;
    await setHidden(true);
    await waitForLine(lines, /game paused/, 5000, from);
    await setHidden(false);
    check(await waitForLine(lines, /ShowMidRoll\(\)\. No midroll allowed\. Not enough time/, 5000, from) !== null &&
          lines.slice(from).some(l => /EvaluateMidRoll\(\)\. midRollTimeStarted = -140\./.test(l)) &&
          !lines.slice(from).some(l => /AdStarted/.test(l)), "with the ad blocker the mid-roll is refused");
    await page.evaluate(() => { document.getElementById("tv-ad-bait").style.display = ""; });
    check(await page.evaluate(() => TabbyvalePage.adBlockerActive()) === false, "the bait shown again counts as no blocker");
    from = lines.length;
    await setHidden(true);
    await waitForLine(lines, /game paused/, 5000, from);
    await setHidden(false);
    check(await waitForLine(lines, /AdStarted/, 5000, from) !== null, "without it the same mid-roll is shown");
    check(!lines.some(l => /no such object|Ignoring an answer/.test(l)), "the game takes the page's answers");

    // 5. Hidden and shown again: the game pauses (its clock stands still) and resumes.
    await new Promise(r => setTimeout(r, 3000));  // the advert closes by itself
    from = lines.length;
    await setHidden(true);
    check(await waitForLine(lines, /game paused/, 5000, from) !== null, "hiding the page pauses the game");
    check(await waitForLine(lines, /PageVisibilityCallback\(false\)/, 5000, from) !== null,
          "the page tells the game it is hidden");
    await new Promise(r => setTimeout(r, 2000));
    from = lines.length;
    await setHidden(false);
    check(await waitForLine(lines, /game resumed/, 5000, from) !== null, "showing the page resumes the game");
    // The mid-roll of the resume reads the game's clock: two seconds hidden did not count.
    const evaluated = await waitForLine(lines, /EvaluateMidRoll\(\)\. midRollTimeStarted = ([-\d.]+)\. deltaMidRollTime = ([\d.]+)/, 5000, from);
    const delta = evaluated ? parseFloat(evaluated.match(/deltaMidRollTime = ([\d.]+)/)[1]) : NaN;
    check(delta < 5.5, "the game's time stood still while the page was hidden (" + delta + " s since the last mid-roll)");

    // 6. The clipboard.
    await page.evaluate(() => TabbyvalePage.copyToClipboard("Tabbyvale clipboard check"));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    check(copied === "Tabbyvale clipboard check", "the page copies to the clipboard (" + copied + ")");

    check(!lines.some(l => /^pageerror|Aborted|RuntimeError/.test(l)), "no page errors");
    check(errorLines.length === 0, "the game logged no errors" + (errorLines.length ? ": " + errorLines.join(" | ") : ""));
  } catch (e) {
    check(false, "the browser test ran to its end: " + e.message);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  if (failures) {
    console.log("--- the page's console:\n" + lines.slice(-40).join("\n"));
  }
  process.exit(failures ? 1 : 0);
})();
