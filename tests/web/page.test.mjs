// The browser build in headless Chromium: the page starts, a tap on the menu
// starts a race (landscape and a phone's portrait), a hidden tab comes back
// at the pause panel, a shop purchase survives a reload, and a second tab
// leaves the first one's save alone. Needs the page built
// (scripts/web.sh --build-only; RACER_WEB_PAGE names another folder) and
// chromium; RACER_KEEP_SHOTS=DIR keeps the screenshots.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { servePage } from "../../scripts/serve-page.mjs";
import { Browser } from "./browser.mjs";
import { shares } from "./page_check.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.RACER_WEB_PAGE || path.join(here, "../../build/web/page");
const shots = process.env.RACER_KEEP_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "racer-page-"));
const kRaceScene = 1;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let page;
before(async () => {
  assert.ok(fs.existsSync(path.join(pageFolder, "game.wasm")), `no page built in ${pageFolder}`);
  page = await servePage(pageFolder);
});
after(() => page?.server.close());

// A fresh browser (so an empty save) showing the menu of the race scene at this size.
async function openMenu(width, height, { pageScript } = {}) {
  const browser = await Browser.launch({ width, height });
  await browser.emulatePhone(width, height);
  if (pageScript) await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: pageScript });
  await browser.navigate(page.url);
  await browser.waitFor(`Module.racerFrames && Module.racerFrames.scene === ${kRaceScene}`, {
    what: "the race scene",
  });
  await browser.waitFor("Module.racerFrames.work.length > 0");
  // The scene's cover lifts half a second after it loads.
  await sleep(1500);
  return browser;
}

async function startRace(browser, width, height) {
  // The menu's start control is the whole screen behind its buttons: press and hold to drive.
  await browser.touch("touchStart", width * 0.5, height * 0.42);
  await sleep(2500);
}

const savedInt = (browser, key) =>
  browser.evaluate(`Module.ccall("racer_saved_int", "number", ["string", "number"], [${JSON.stringify(key)}, -1])`);
const savedCash = (browser) => savedInt(browser, "CashLeft");

// Taps the point once the control named there is up to take the press: a slow
// machine may still be building the page the last tap opened.
async function tapControl(browser, x, y, name) {
  const at = `Module.ccall("racer_control_at", "string", ["number", "number"], [${Math.round(x)}, ${Math.round(y)}])`;
  await browser.waitFor(`${at}.startsWith(${JSON.stringify(name)})`, { what: `${name} under (${Math.round(x)}, ${Math.round(y)})` });
  await browser.tap(x, y);
}

describe("the page", { timeout: 240000 }, () => {
  for (const [name, width, height] of [["landscape", 1280, 720], ["portrait", 390, 844]]) {
    test(`a tap on the menu starts the race (${name} ${width}x${height})`, async () => {
      const browser = await openMenu(width, height);
      try {
        const menuShot = await browser.screenshot(path.join(shots, `menu-${name}.png`));
        const menu = await shares(browser, menuShot, {
          title: [0.3, 0.05, 0.7, 0.25, "gold"],
          road: [0.1, 0.85, 0.9, 0.98, "roadGrey"],
        });
        assert.ok(menu.title > 0.03, `the title over the menu: ${JSON.stringify(menu)}`);

        await startRace(browser, width, height);
        const raceShot = await browser.screenshot(path.join(shots, `race-${name}.png`));
        await browser.touch("touchEnd");
        const race = await shares(browser, raceShot, {
          title: [0.3, 0.05, 0.7, 0.25, "gold"],
          sky: [0.0, 0.05, 1.0, 0.2, "skyBlue"],
          road: [0.3, 0.7, 0.7, 0.95, "roadGrey"],
        });
        assert.ok(race.title < 0.01, `the menu has gone: ${JSON.stringify(race)}`);
        assert.ok(race.sky > 0.3, `the sky over the race: ${JSON.stringify(race)}`);
        assert.ok(race.road > 0.3, `the road ahead: ${JSON.stringify(race)}`);
        // Let go: the car coasts, its sounds change, and the frames go on.
        const drawn = await browser.evaluate("Module.racerFrames.work.length");
        await sleep(3000);
        const later = await browser.evaluate("Module.racerFrames.work.length");
        assert.ok(later > drawn + 5, `frames go on after the finger lifts: ${drawn}, then ${later}`);
        const failures = browser.console.filter((line) => line.startsWith("exception"));
        assert.deepEqual(failures, [], "nothing on the page failed");
        // Browsers hold sound back until the page is touched; the touch let it play.
        assert.equal(await browser.evaluate("AL.currentCtx.audioCtx.state"), "running");

        // Turning the phone: the page fills the screen the other way round.
        await browser.emulatePhone(height, width);
        await browser.waitFor(`document.getElementById("canvas").width === ${height}`, { what: "the canvas re-fitted" });
        await sleep(500);
        const turnedShot = await browser.screenshot(path.join(shots, `turned-${name}.png`));
        const turned = await shares(browser, turnedShot, {
          sky: [0.0, 0.05, 1.0, 0.2, "skyBlue"],
          road: [0.3, 0.7, 0.7, 0.95, "roadGrey"],
        });
        assert.ok(turned.sky > 0.3 && turned.road > 0.3, `the race, turned: ${JSON.stringify(turned)}`);
      } finally {
        await browser.close();
      }
    });
  }

  test("a tab in the background pauses the race; back, it shows the pause panel", async () => {
    const [width, height] = [1280, 720];
    const browser = await openMenu(width, height);
    try {
      await startRace(browser, width, height);
      await browser.touch("touchEnd");
      // The page's own event, as a switch to another tab sends it.
      const setHidden = (hidden) =>
        browser.evaluate(`Object.defineProperty(document, "hidden", { value: ${hidden}, configurable: true });
          Object.defineProperty(document, "visibilityState", { value: "${hidden ? "hidden" : "visible"}", configurable: true });
          document.dispatchEvent(new Event("visibilitychange")); Module.racerFrames.work.length`);
      const framesWhenHidden = await setHidden(true);
      await sleep(1000);
      assert.equal(await browser.evaluate("Module.racerFrames.work.length"), framesWhenHidden, "no frames while hidden");
      await setHidden(false);
      await sleep(1000);
      const shot = await browser.screenshot(path.join(shots, "back-from-background.png"));
      const back = await shares(browser, shot, {
        paused: [0.38, 0.3, 0.62, 0.46, "white"],
        lit: [0.0, 0.5, 1.0, 1.0, "lit"],
      });
      assert.ok(back.paused > 0.05, `PAUSED on the panel: ${JSON.stringify(back)}`);
      // The keyboard reaches the game too: Esc resumes the race.
      for (const type of ["keyDown", "keyUp"])
        await browser.send("Input.dispatchKeyEvent", { type, code: "Escape", key: "Escape", windowsVirtualKeyCode: 27 });
      await sleep(800);
      const resumedShot = await browser.screenshot(path.join(shots, "resumed-by-escape.png"));
      const resumed = await shares(browser, resumedShot, { lit: [0.0, 0.5, 1.0, 1.0, "lit"] });
      assert.ok(resumed.lit > back.lit * 1.5 + 0.05, `the cover has lifted: ${JSON.stringify({ back, resumed })}`);
    } finally {
      await browser.close();
    }
  });

  test("a purchase in the shop survives a reload, and the nitro bought rumbles the phone", async () => {
    const [width, height] = [1280, 720];
    // The phone's vibrator, as the page sees it.
    const browser = await openMenu(width, height, {
      pageScript: "window.vibrations = []; navigator.vibrate = (ms) => { vibrations.push(ms); return true; };",
    });
    try {
      const saved = async () => ({ cash: await savedInt(browser, "CashLeft"), nitro: await savedInt(browser, "NitroBoosts") });
      assert.deepEqual(await saved(), { cash: 50, nitro: -1 }, "a new player's save");
      // The menu's SHOP, then the nitro pack's price button: the whole starting cash.
      await tapControl(browser, width * 0.5, height * 0.88, "Shop");
      const copies = await browser.evaluate("Module.racerSave ? Module.racerSave.copies : 0");
      await tapControl(browser, width * 0.375, height * 0.72, "Buy Nitro");
      await browser.waitFor(`Module.ccall("racer_saved_int", "number", ["string", "number"], ["CashLeft", -1]) === 0`, {
        what: "the purchase paid",
      });
      await browser.waitFor(`Module.racerSave.copies > ${copies} && !Module.racerSave.busy`, {
        what: "the purchase copied to IndexedDB",
      });
      const bought = await saved();
      assert.equal(bought.cash, 0, `the purchase: ${JSON.stringify(bought)}`);
      assert.ok(bought.nitro > 0, `the purchase: ${JSON.stringify(bought)}`);

      await browser.reload();
      await browser.waitFor(`Module.racerFrames && Module.racerFrames.scene === ${kRaceScene}`, {
        what: "the race scene after the reload",
      });
      assert.deepEqual(await saved(), bought);
      assert.equal(await browser.evaluate("Module.racerSaveOwner"), true, "the reloaded tab owns the save again");

      // In a race the nitro button (bottom left) spends one and the boost vibrates.
      await sleep(1500);
      await startRace(browser, width, height);
      await browser.touch("touchEnd");
      await tapControl(browser, width * 0.1, height * 0.91, "Nitro");
      await browser.waitFor(
        `Module.ccall("racer_saved_int", "number", ["string", "number"], ["NitroBoosts", -1]) === ${bought.nitro - 1}`,
        { what: "one nitro spent" },
      );
      const vibrations = await browser.evaluate("vibrations");
      assert.ok(vibrations.length > 0 && vibrations[0] > 0, `vibrations: ${JSON.stringify(vibrations)}`);
    } finally {
      await browser.close();
    }
  });

  test("a second tab plays on a copy of the save and keeps nothing", async () => {
    const browser = await openMenu(390, 844);
    try {
      const saveCash = (tab, cash) =>
        tab.evaluate(`Module.ccall("racer_save_int", "number", ["string", "number"], ["CashLeft", ${cash}])`);
      const copied = (tab) => tab.evaluate("Module.racerSave ? Module.racerSave.copies : 0");
      let copies = await copied(browser);
      await saveCash(browser, 700);
      await browser.waitFor(`Module.racerSave.copies > ${copies} && !Module.racerSave.busy`, { what: "the first copy" });

      const second = await browser.openTab(page.url);
      await second.waitFor(`typeof Module != "undefined" && Module.racerFrames && Module.racerFrames.scene === ${kRaceScene}`, {
        what: "the race scene in the second tab",
      });
      assert.equal(await second.evaluate("Module.racerSaveOwner"), false);
      assert.equal(await savedCash(second), 700, "the second tab shows the saved progress");
      assert.equal(await saveCash(second, 5), 1, "its session goes on in memory");
      await sleep(500);
      assert.equal(await second.evaluate("Module.racerSave ? Module.racerSave.copies : 0"), 0, "it copies nothing");

      copies = await copied(browser);
      await saveCash(browser, 800);
      await browser.waitFor(`Module.racerSave.copies > ${copies} && !Module.racerSave.busy`, { what: "the second copy" });
      await browser.closeTab(second);
      await browser.reload();
      await browser.waitFor(`Module.racerFrames && Module.racerFrames.scene === ${kRaceScene}`);
      assert.equal(await savedCash(browser), 800, "the owner's save, untouched by the second tab");
    } finally {
      await browser.close();
    }
  });
});
