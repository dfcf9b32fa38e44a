// Frame times of the browser build in headless Chromium with its software GL
// (SwiftShader): a scripted race (hold to drive, steer left and right) at
// each size, the median and 90th percentile of the time between frames
// (frames unthrottled, so this is what a frame costs) and of each frame's
// own work in WebAssembly, and the page load to its first drawn frame.
// Build the page first (scripts/web.sh --build-only), then:
//   node bench/web/page_frames.mjs [--seconds S] [--quality auto|0..3] [--render-scale F]
import path from "node:path";
import { fileURLToPath } from "node:url";

import { servePage } from "../../scripts/serve-page.mjs";
import { Browser } from "../../tests/web/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const seconds = Number(option("--seconds", "20"));
const quality = option("--quality", "auto");
const renderScale = option("--render-scale", "1");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))] : NaN;
}

async function measure(url, width, height) {
  const browser = await Browser.launch({
    width,
    height,
    extraArguments: ["--disable-gpu-vsync", "--disable-frame-rate-limit"],
  });
  try {
    await browser.emulatePhone(width, height);
    await browser.navigate(`${url}?render-scale=${renderScale}`);
    await browser.waitFor("Module.racerFrames && Module.racerFrames.scene === 1");
    if (quality !== "auto") {
      await browser.evaluate(`Module.ccall("racer_save_int", "number", ["string", "number"], ["QualitySettings", ${quality}])`);
      await browser.waitFor("Module.racerSave && !Module.racerSave.busy && Module.racerSave.copies > 0");
      await browser.reload();
      await browser.waitFor("Module.racerFrames && Module.racerFrames.scene === 1");
    }
    const firstFrame = await browser.evaluate("Module.racerFrames.first");
    await sleep(1500);
    const x = width * 0.5, y = height * 0.42;
    await browser.touch("touchStart", x, y);
    const from = await browser.evaluate("Module.racerFrames.work.length");
    // Steer across the road and back every two seconds while holding the drive.
    const until = Date.now() + seconds * 1000;
    for (let step = 0; Date.now() < until; step++) {
      await browser.send("Input.dispatchTouchEvent", {
        type: "touchMove",
        touchPoints: [{ x: x + (step % 2 ? -1 : 1) * width * 0.15, y, id: 1 }],
      });
      await sleep(2000);
    }
    const frames = await browser.evaluate(`({work: Module.racerFrames.work.slice(${from}), at: Module.racerFrames.at.slice(${from})})`);
    await browser.touch("touchEnd");
    const intervals = frames.at.slice(1).map((t, i) => t - frames.at[i]);
    return {
      size: `${width}x${height}`,
      frames: frames.work.length,
      span: frames.at.length > 1 ? frames.at[frames.at.length - 1] - frames.at[0] : 0,
      intervalMedian: percentile(intervals, 0.5),
      intervalP90: percentile(intervals, 0.9),
      workMedian: percentile(frames.work, 0.5),
      workP90: percentile(frames.work, 0.9),
      loadToFirstFrame: firstFrame,
    };
  } finally {
    await browser.close();
  }
}

const { server, url } = await servePage(path.join(here, "../../build/web/page"));
try {
  console.log(`quality: ${quality}, render scale ${renderScale}, ${seconds} s of racing at each size (ms)`);
  for (const [width, height] of [[1280, 720], [390, 844]]) {
    const r = await measure(url, width, height);
    console.log(
      `${r.size}: frame ${r.intervalMedian.toFixed(1)} median, ${r.intervalP90.toFixed(1)} p90; ` +
        `work in wasm ${r.workMedian.toFixed(1)} median, ${r.workP90.toFixed(1)} p90; ` +
        `${r.frames} frames in ${(r.span / 1000).toFixed(1)} s; page load to first frame ${r.loadToFirstFrame.toFixed(0)}`,
    );
  }
} finally {
  server.close();
}
