// The browser test: the page in headless Chromium at a phone's size (390 x 844), played by
// touch only. It taps to start, drags the tube over beads of the tube's color and drops them
// over their compartment, and reads from the page's hooks (window.magbead) that beads came
// home; then the built-in player inside the page plays level 1 to its end, and after a
// reload the stored level is 1. Prints the figures (load time, frame work) and writes a
// screenshot. Usage: node touch-test.mjs SITE_DIR OUT_DIR (scripts/web.sh test runs it).
import { createRequire } from "node:module";
import { mkdirSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { serve } from "./serve.mjs";

const require = createRequire(join(process.env.MAGBEAD_NODE_MODULES || ".", "noop.js"));
const { chromium } = require("playwright-core");

const [site, out] = [process.argv[2], process.argv[3] || "."];
const phone = { width: 390, height: 844 };

function findChromium() {
  if (process.env.MAGBEAD_CHROMIUM) return process.env.MAGBEAD_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error("No Chromium found on PATH; install Debian's chromium or set MAGBEAD_CHROMIUM.");
}

function check(ok, what) {
  if (!ok) throw new Error("FAILED: " + what);
  console.log("ok - " + what);
}

async function until(page, what, predicate, timeoutMs, arg) {
  try {
    await page.waitForFunction(predicate, arg, { timeout: timeoutMs, polling: 100 });
  } catch (e) {
    throw new Error(`FAILED: ${what} (not within ${timeoutMs / 1000} s)`);
  }
}

const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

async function openPage(context, url) {
  const page = await context.newPage();
  page.on("pageerror", (e) => { console.error("page error: " + e.message); process.exitCode = 1; });
  page.on("console", (m) => { if (m.type() === "error") console.error("page: " + m.text()); });
  await page.goto(url);
  await until(page, "the first frame is drawn", () => window.magbead && window.magbead.firstFrameAt() > 0, 60000);
  return page;
}

/// Moves a held finger so that the tube comes over `target` (world x, z), steering by the
/// tube's position every frame as a person watching it would.
async function steer(page, touch, finger, target, ratio, steps = 90) {
  for (let i = 0; i < steps; ++i) {
    const b = await page.evaluate(() => window.magbead.board());
    const t = b.tube;
    const dx = target[0] - t.at[0], dz = target[1] - t.at[1];
    if (Math.hypot(dx, dz) < t.reach * 0.4) return true;
    let px = (dx * t.right[0] + dz * t.right[1]) / t.unitsPerPixel[0] / ratio;
    let py = -(dx * t.forward[0] + dz * t.forward[1]) / t.unitsPerPixel[1] / ratio;
    const length = Math.hypot(px, py), most = 12;
    if (length > most) { px *= most / length; py *= most / length; }
    finger.x = Math.min(Math.max(finger.x + px, 2), phone.width - 2);
    finger.y = Math.min(Math.max(finger.y + py, 2), phone.height - 2);
    await touch("touchMove", finger);
    await nextFrame(page);
  }
  return false;
}

async function dragBeadsHome(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  let b = await page.evaluate(() => window.magbead.board());
  const ratio = b.screen[0] / phone.width;
  const kind = b.tube.kind;
  const home = b.compartments.find((c) => c.kind === kind);
  const loose = b.beads.filter((x) => x.kind === kind && !x.home);
  check(home && loose.length > 0, `the tube's color (${kind}) has loose beads (${loose.length}) and a compartment`);
  const before = await page.evaluate(() => window.magbead.beadsHome());
  const finger = { x: b.tapAt[0] / ratio, y: b.tapAt[1] / ratio };
  await touch("touchStart", finger);
  // Nearest first, a few beads per stroke.
  let at = b.tube.at;
  const route = [];
  const left = loose.slice();
  while (route.length < 5 && left.length) {
    left.sort((p, q) => Math.hypot(p.at[0] - at[0], p.at[1] - at[1]) - Math.hypot(q.at[0] - at[0], q.at[1] - at[1]));
    const next = left.shift();
    route.push(next.at);
    at = next.at;
  }
  for (const target of route) await steer(page, touch, finger, target, ratio);
  for (let i = 0; i < 40; ++i) await nextFrame(page);  // let the beads rise
  const lifted = (await page.evaluate(() => window.magbead.board())).beads.filter((x) => x.lifted).length;
  check(lifted > 0, `the dragged tube lifted beads (${lifted})`);
  check(await steer(page, touch, finger, home.at, ratio, 200), "the tube was carried over its compartment");
  await touch("touchEnd", finger);
  await until(page, "beads came home after the drop", (n) => window.magbead.beadsHome() > n, 15000, before);
  const after = await page.evaluate(() => window.magbead.beadsHome());
  console.log(`   beads home: ${before} before the drag, ${after} after`);
}

async function main() {
  mkdirSync(out, { recursive: true });
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  // SwiftShader draws WebGL2 without a GPU; a small /dev/shm (containers) must not crash it.
  const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-dev-shm-usage"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root may not sandbox
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  const figures = {};
  try {
    const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    let page = await openPage(context, url);
    figures.firstFrameMs = await page.evaluate(() => window.magbead.firstFrameAt());
    check(true, `the page drew its first frame ${figures.firstFrameMs.toFixed(0)} ms after it was opened`);
    await until(page, "the game waits for the tap that starts it", () => window.magbead.board().waitsForTap, 30000);
    await page.screenshot({ path: join(out, "phone-start.png") });
    const tap = (await page.evaluate(() => window.magbead.board())).tapAt;
    const ratio = (await page.evaluate(() => window.magbead.board())).screen[0] / phone.width;
    await page.touchscreen.tap(tap[0] / ratio, tap[1] / ratio);
    await until(page, "the tap started the level", () => !window.magbead.board().waitsForTap, 10000);
    check(true, "a tap started the level");
    await dragBeadsHome(page);
    await page.screenshot({ path: join(out, "phone-after-drag.png") });

    const autoplayStart = Date.now();
    // Waiting for the GPU after each picture makes the frame time comparable with the
    // native offscreen figure (bench_game_frame), which does the same.
    await page.evaluate(() => {
      window.magbead.finishEachPicture(true);
      window.magbead.resetFrameTimes();
      window.magbead.autoplay(1);
    });
    await until(page, "the built-in player finished level 1", () => window.magbead.autoplayState() !== 0, 300000);
    const failure = await page.evaluate(() => window.magbead.autoplayFailure());
    check(await page.evaluate(() => window.magbead.autoplayState()) === 1,
          "the built-in player cleared level 1" + (failure ? ` (${failure})` : ""));
    figures.frames = await page.evaluate(() => window.magbead.frameTimes());
    figures.autoplaySeconds = (Date.now() - autoplayStart) / 1000;
    await page.screenshot({ path: join(out, "phone-complete.png") });
    // A damaged item beside the progress: it must be set aside, not read, not lost.
    await page.evaluate(() => localStorage.setItem("magbead:DamagedByTest", "i:12x"));
    await page.close();

    page = await openPage(context, url);
    const stored = await page.evaluate(() => window.magbead.storedLevel());
    const raw = await page.evaluate(() => localStorage.getItem("magbead:CurrentLevel"));
    check(stored === 1 && raw === "i:1", `the stored level is 1 after a reload (game ${stored}, storage ${raw})`);
    const aside = await page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith("magbead-damaged:DamagedByTest@")).map((k) => localStorage.getItem(k)));
    const left = await page.evaluate(() => localStorage.getItem("magbead:DamagedByTest"));
    check(aside.length === 1 && aside[0] === "i:12x" && left === null,
          "a damaged stored item was moved aside with its text kept");
  } finally {
    await browser.close();
    server.close();
  }
  const f = figures.frames;
  const line = `first frame ${figures.firstFrameMs.toFixed(0)} ms; work per picture (engine frames, drawing, gl.finish) ${f.workMs.toFixed(2)} ms average, ` +
               `${f.worstMs.toFixed(1)} ms worst, ${(f.frames / figures.autoplaySeconds).toFixed(1)} pictures/s ` +
               `over level 1 (${figures.autoplaySeconds.toFixed(1)} s) (headless Chromium, SwiftShader)`;
  console.log(line);
  writeFileSync(join(out, "figures.txt"), line + "\n");
}

main().catch((e) => { console.error(e.message || e); process.exit(1); });
