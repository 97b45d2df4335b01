// The web build played as on a phone: Debian's Chromium (headless, software
// WebGL) opens the page, served by scripts/serve-web.sh on a free port of
// 127.0.0.1, with a touch screen at a phone's size (844 x 390 at device-pixel
// ratio 2, then portrait). The first visit comes over a throttled network: the
// page's loading bar counts every byte. The first tap (a CDP touch, no granted
// gesture) starts the sound and the full screen. A loss of the focus only
// pauses it (no app-open ad on the focus's return). It hides the page (the
// phone's background: the game stands still, silent, and tells the ad
// networks), shares the game's link (onto the clipboard, for real), turns the
// sound off by a tap and finds it kept after a reload, now under the service
// worker, with a valid manifest and icons; taps PLAY through to level 1, tilts
// the phone in tilt mode (by device-motion readings), switches to the steering
// wheel and drives to the finish with two fingers at once (one pushing GAS, the
// other turning the wheel to keep the car on the road, as a player does), goes
// home, reloads the page and finds level 2 open, then again with the network
// cut. In portrait a prompt to turn the phone holds the game still. "Yes, exit"
// ends the game on a page that says so, and a browser without WebGL 2 gets a
// message and no game.
// The menu and the level panel are compared with the desktop window's
// pictures of the same moments.
//   node play.test.js BUILD_FOLDER SHOT_FOLDER [DESKTOP_PICTURES]
// Exits 0 when every step held; screenshots of each step go to SHOT_FOLDER.
// DESKTOP_PICTURES (default SHOT_FOLDER/desktop) holds menu.png, levels.png and
// levels-one-done.png, taken by scripts/test-web.sh from the native game.
// TRACE_DRIVE=1 prints each look at the road while driving.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decode, coarseDifference } = require('./png');
// Waits are generous: a loaded 2-core machine draws a few frames a second.
const { sleep, serve, pixel, waitForPixel, frameRate } = require('./page');

const build = path.resolve(process.argv[2] || '.');
const shots = path.resolve(process.argv[3] || 'web-shots');
const desktop = path.resolve(process.argv[4] || path.join(shots, 'desktop'));
fs.mkdirSync(shots, { recursive: true });


let failures = 0;
function check(holds, what) {
  console.log(`${holds ? 'ok  ' : 'FAIL'} ${what}`);
  if (!holds) failures++;
}

const orange = ([r, g, b]) => r > 200 && g > 120 && g < 190 && b < 90;
const light = ([r, g, b]) => r > 220 && g > 220 && b > 220;
const green = ([r, g, b]) => r < 80 && g > 100 && g < 160 && b < 100;
const red = ([r, g, b]) => r > 120 && g < 60 && b < 60;
const dark = ([r, g, b]) => r < 30 && g < 30 && b < 40;


// The phone in landscape (844 x 390 CSS pixels at device-pixel ratio 2).
const W = 844, H = 390;
const at = (x, y) => ({ x: Math.round(x * W), y: Math.round(y * H) });
// The game lays its screens out on a 720-pixel-high frame (here 0.54 CSS
// pixels each); a phone's screen, this one, gets the compact layout. A place
// is a point of the screen (0 to 1 either way) and an offset on that frame.
const S = H / 720;
const ref = (x, y, dx, dy) => ({ x: Math.round(x * W + dx * S), y: Math.round(y * H + dy * S) });
const PLAY = ref(0.5, 1, 0, -190), SELECT = ref(1, 1, -164, -236);
// The level buttons, ten to a row from the top left of their grid; LEVEL1_FACE,
// LEVEL2_FACE: points of their faces away from their numbers, times and marks.
const levelButton = (n, dx, dy) => ref(0.5, 0.5, -544 + 121 * (n - 1) + dx, -122 + dy);
const LEVEL1 = levelButton(1, 0, 0), LEVEL2 = levelButton(2, 0, 0);
const LEVEL1_FACE = levelButton(1, -44, 6), LEVEL2_FACE = levelButton(2, -44, 6);
// The hint's OK (the right corner of its card; a point right of its word), and GAS.
const OK = ref(0.5, 0.5, 406, 90), GAS = at(0.935, 0.79);
// The control-mode button while driving (top left): from the arrows to the wheel.
const MODE = ref(0, 0, 144, 148);
// The complete panel: its Next level button, a plain place of the panel, and Home.
const NEXT = ref(0.5, 0.5, 0, -28), PANEL = ref(0.5, 0.5, -300, -28), HOME = ref(0.5, 0.5, 212, 68);
// While driving: Pause (top right); the pause panel's Retry.
const PAUSE = ref(1, 0, -104, 148), PAUSE_RETRY = ref(0.5, 0.5, -120, 56);
// A full-screen ad (the sandbox network's, over a dark backdrop): its close
// button's ring, and a place of the backdrop.
const CLOSE_AD = ref(1, 0, -72, 46), CLOSE_AD_TAP = ref(1, 0, -72, 72), AD_BACKDROP = at(0.03, 0.5);
// The menu's Share and Exit (the left-hand buttons, two to a row), and the exit question's "Yes, exit".
const SHARE = ref(0, 0, 332, 244), EXIT = ref(0, 0, 332, 340), YES_EXIT = ref(0.5, 0.5, -135, 40);
const SOUND = { x: Math.round(24 * S), y: Math.round(104 * S), width: Math.round(200 * S), height: Math.round(88 * S) };

const crop = (page, box) => page.screenshot({ clip: { ...box, scale: 1 }, type: 'png' });
const screen = (page, name) => page.screenshot({ path: `${shots}/${name}.png` });

// The page's picture against the desktop window's picture of the same moment.
// The window is as big as the phone's screen in CSS pixels, 844 x 390, which
// lays it out compact as the page is; the page's picture is taken at that size
// (half its device pixels). They are compared as the mean difference per
// channel (of 255) of their 4 x 4 pixel blocks' averages (8 x 8 of the page's
// device pixels): the same layout with the same text in
// the same places differs little, a panel, a button's state or a line of text
// missing or moved does not. The level panel holds still: under 1 (one
// level's tick and colour more make 1.6). The menu's vehicle turns on its
// turntable, at another angle in each picture: under 6 (that alone makes about 3).
const kSameMoment = { menu: 6, levels: 1, 'levels-one-done': 1 };
const desktopPicture = (name) => {
  const file = path.join(desktop, `${name}.png`);
  if (!fs.existsSync(file)) throw new Error(`no desktop window's picture ${file} (scripts/test-web.sh takes them)`);
  return fs.readFileSync(file);
};
const kBlock = 4;
// The page at the desktop window's size, for the comparison.
const atDesktopSize = (page) => page.screenshot({ clip: { x: 0, y: 0, width: W, height: H, scale: 0.5 }, type: 'png' });
function compareWithDesktop(png, name) {
  const difference = coarseDifference(png, desktopPicture(name), kBlock), limit = kSameMoment[name];
  check(difference < limit, `${name}: the page looks as the desktop window does ` +
                            `(mean difference ${difference.toFixed(2)} of 255 in ${kBlock} x ${kBlock} blocks, under ${limit})`);
  return difference;
}

// Whether a full-screen ad is up.
const adShows = async (page) =>
  light(await pixel(page, CLOSE_AD.x, CLOSE_AD.y)) && dark(await pixel(page, AD_BACKDROP.x, AD_BACKDROP.y));
// Closes a full-screen ad when one is up; whether one was.
async function closeAnyAd(page) {
  const up = await adShows(page);
  if (up) await page.touchscreen.tap(CLOSE_AD_TAP.x, CLOSE_AD_TAP.y);
  return up;
}
// Waits for a full-screen ad and closes it; false when none came.
async function closeAdWhenItShows(page, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await closeAnyAd(page)) return true;
    await sleep(200);
  }
  return false;
}

// The game's log, which the page keeps in its own file system.
const gameLog = (page) => page.evaluate(() => {
  try { return FS.readFile('/home/web_user/.local/state/drive/drive.log', { encoding: 'utf8' }); } catch (e) { return ''; }
});
// The page hidden or shown as a phone's browser does when the player leaves
// for another app and comes back.
const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// Where the road runs ahead of the car, as a player sees it: the middle of
// the asphalt in a near and a far row of the view, each from -1 (the left
// edge) to 1 (the right edge); null where a row shows no road (the car
// pointed at a wall). The rows lie between the car's roof and the top row of
// plates, where nothing but the world is drawn. The chase camera rides behind
// the car, so the car is in the middle: the road's middle off to one side is
// the way to steer.
const kNearRow = 0.42, kFarRow = 0.3; // of the view's height
const asphalt = (r, g, b) => r < 70 && g < 70 && b < 80 && Math.abs(r - g) < 12 && b - r < 16;
async function roadAhead(page) {
  const top = Math.round(kFarRow * H), bottom = Math.round(kNearRow * H);
  const { width, height, rgb } = decode(await page.screenshot({ clip: { x: 0, y: top, width: W, height: bottom - top + 1, scale: 0.5 }, type: 'png' }));
  const middle = (y) => {
    let count = 0, sum = 0;
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 3;
      if (asphalt(rgb[i], rgb[i + 1], rgb[i + 2])) { count++; sum += x; }
    }
    return count < 3 ? null : (sum / count / width) * 2 - 1;
  };
  return { near: middle(height - 1), far: middle(0) };
}

// The steering wheel (the level's other control mode): its centre and radius.
// Dragging a finger round it turns it; 135 degrees of drag is full lock.
// The game lays its controls out on a 720-pixel-high frame.
const WHEEL = { x: Math.round((470 / 720) * H), y: Math.round(H - (160 / 720) * H) }, kWheelRadius = (120 / 720) * H, kWheelLock = 135;
// The wheel turned towards the road's middle, the near row's for where the
// car is across the road and the far row's for where the road goes, held
// there until the next look, at most kWheelMost of full lock (less than the
// wheel's grip of a quarter turn, so the finger never has to let go).
const kSteerNear = 2.5, kSteerFar = 1.5, kWheelMost = 0.6, kLookAhead = 0.5, kGetGoing = 1500; // s, ms
// GAS's push in each look once under way (GAS held for the first kGetGoing ms).
const kGasPush = 200;
// Where the finger on the wheel is to hold `steer` (-1 left to 1 right of full lock).
function wheelFinger(steer) {
  const a = ((-90 + steer * kWheelLock) * Math.PI) / 180, r = 0.8 * kWheelRadius;
  return { x: Math.round(WHEEL.x + r * Math.cos(a)), y: Math.round(WHEEL.y + r * Math.sin(a)), id: 2 };
}
// Tries after the first: the steering is a player's, by eye from screenshots,
// not a script's, so a try may end at a wall, the more so on a slow machine
// (two cores: 20 to 25 frames a second, a look at the screen every 0.7 s).
const kRetries = 12;
// A try that has neither ended nor seen the road for this long has lost its
// way (off the road, turned round, or held against something that does not
// end the level): as a player, Pause and Retry. Seconds.
const kLostAfter = 12, kLongestTry = 150;
// Drives the level to its end: one thumb pushes GAS, the other turns the wheel
// to keep the car on the road, until the level's end shows its interstitial ad;
// then closes the ad (as a player does) and waits for the complete panel.
// Returns the frame rate while driving, or null when the complete panel did
// not show.
async function driveToFinish(page, fingers, seconds) {
  const gas = { x: GAS.x, y: GAS.y, id: 1 };
  // The fingers on the screen now. CDP's touch events press the listed
  // fingers that are not down yet (touchStart), move the listed ones
  // (touchMove) and lift the listed ones (touchEnd; all of them when none is
  // listed): a finger left out of a touchMove stays down.
  let down = [];
  const touching = async (points) => {
    const lifted = down.filter((d) => !points.some((p) => p.id === d.id));
    const added = points.filter((p) => !down.some((d) => d.id === p.id));
    if (lifted.length) await fingers('touchEnd', lifted);
    if (added.length) await fingers('touchStart', points);
    else if (points.length) await fingers('touchMove', points);
    down = points;
  };
  await touching([gas, wheelFinger(0)]);
  const rate = frameRate(page, 2);
  let retries = 0, drivingSince = Date.now(), shot = false, driving = true, done = false, last = null;
  let roadSeen = Date.now();
  const start = Date.now(), end = start + seconds * 1000;
  // A try over: drive again from the level's start.
  const again = async () => {
    await waitForPixel(page, PANEL.x, PANEL.y, (c) => !red(c), 20);
    await sleep(500);
    last = null;
    driving = true;
    await touching([gas, wheelFinger(0)]);
    drivingSince = roadSeen = Date.now();
  };
  while (Date.now() < end && !done) {
    const now = Date.now();
    if (driving && (now - roadSeen > kLostAfter * 1000 || now - drivingSince > kLongestTry * 1000)) {
      if (++retries > kRetries) break;
      console.log(`     the car lost its way; Pause and Retry (${retries} of ${kRetries})`);
      await touching([]);
      await screen(page, `7-lost-${retries}`);
      await page.touchscreen.tap(PAUSE.x, PAUSE.y);
      // Pausing shows an interstitial at once when one is loaded.
      await sleep(1500);
      await closeAnyAd(page);
      await waitForPixel(page, PAUSE_RETRY.x, PAUSE_RETRY.y, (c) => !dark(c), 10);
      await page.touchscreen.tap(PAUSE_RETRY.x, PAUSE_RETRY.y);
      await again();
      continue;
    }
    if (driving && (await adShows(page))) {
      await touching([]);
      await screen(page, '7-level-end-ad');
      driving = false;
    }
    if (!driving) {
      await closeAnyAd(page);
      const button = orange(await pixel(page, NEXT.x, NEXT.y)), panel = await pixel(page, PANEL.x, PANEL.y);
      done = button && green(panel);
      // A crash into a wall fails the level: as a player, Retry (its button
      // is where Next level is on the complete panel) and drive again.
      if (button && red(panel)) {
        if (++retries > kRetries) break;
        console.log(`     the car hit a wall; Retry (${retries} of ${kRetries})`);
        await page.touchscreen.tap(NEXT.x, NEXT.y);
        await again();
      }
      continue;
    }
    const road = await roadAhead(page), seenAt = Date.now();
    const off = road.near === null && road.far === null ? null
      : kSteerNear * (road.near ?? road.far) + kSteerFar * (road.far ?? road.near);
    if (off !== null) roadSeen = seenAt;
    // Where the road is heading on the screen, a moment ahead: the camera
    // follows the car with a lag, and steering without looking ahead swings.
    let ahead = off;
    if (off !== null && last) ahead += ((off - last.off) / ((seenAt - last.time) / 1000)) * kLookAhead;
    last = off === null ? null : { off, time: seenAt };
    if (process.env.TRACE_DRIVE) console.log(((seenAt - start) / 1000).toFixed(2), road.near && road.near.toFixed(3), road.far && road.far.toFixed(3), ahead && ahead.toFixed(3));
    // The wheel turned towards the road and held, while the other thumb
    // gives a short push on GAS. Each look gets the same push however long it
    // took, so that the car goes no further between two looks on a slow
    // machine: it only goes slower.
    const steer = ahead === null ? 0 : Math.max(-kWheelMost, Math.min(kWheelMost, ahead));
    await touching([gas, wheelFinger(steer)]);
    if (seenAt - drivingSince > kGetGoing) {
      await sleep(kGasPush);
      await touching([wheelFinger(steer)]);
    }
    if (!shot && Date.now() > start + 2000) { await screen(page, '6-driving'); shot = true; }
  }
  await touching([]);
  return done ? rate : null;
}

// What the page's own script says, read through CDP: unlike page.evaluate
// this grants the page no user gesture, so the sound's start is the tap's alone.
const readPage = async (cdp, expression) =>
  (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
const kAudioState = 'typeof Module !== "undefined" && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
const audioState = (cdp) => readPage(cdp, kAudioState);
async function waitForPage(cdp, expression, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < end) {
    value = await readPage(cdp, expression);
    if (test(value)) return value;
    await sleep(100);
  }
  return value;
}
// The first visit over a throttled network (8 Mbit/s, 40 ms): the loading
// bar's readings until the game's first frame, every 100 ms.
async function loadThrottled(page, cdp, url) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 40, downloadThroughput: 1e6, uploadThroughput: 1e6 });
  const readings = [];
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const firstPaint = await pixel(page, Math.round(W / 2), Math.round(H / 2));
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    const r = await readPage(cdp, '({ shown: !document.getElementById("loading").hidden, ' +
                                  'percent: +document.getElementById("loading").getAttribute("aria-valuenow"), ' +
                                  'text: document.getElementById("loading-text").textContent })');
    readings.push(r);
    if (!r.shown) break;
    await sleep(100);
  }
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  return { firstPaint, readings };
}

(async () => {
  const { server, url } = await serve(build);
  // Chromium refuses to start its sandbox as root (a CI container); anyone
  // else keeps it. SwiftShader's WebGL through ANGLE: --use-gl=swiftshader is
  // gone from this Chromium.
  const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', ...sandbox, '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    // The clipboard is read back to see that Share wrote it. (The list is all
    // the page gets: the motion sensors too, or its device-motion listener hears nothing.)
    await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write', 'accelerometer', 'gyroscope']);
    const page = await browser.newPage();
    page.on('pageerror', (e) => { console.log(`page error: ${e.message}`); failures++; });
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const touch = await page.createCDPSession();
    const fingers = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });

    const loadStart = Date.now();
    const { firstPaint, readings } = await loadThrottled(page, touch, url);
    const between = readings.filter((r) => r.shown && r.percent > 0 && r.percent < 100);
    const total = /of ([\d.]+) MB/.exec(readings.map((r) => r.text).join(' '));
    check(!(firstPaint[0] === 0 && firstPaint[1] === 0 && firstPaint[2] === 0) && readings.length > 0 && readings[0].shown,
          `the first paint is the page's loading screen, not a black page (${firstPaint})`);
    check(between.length >= 2 && total && Number(total[1]) > 5,
          `the loading bar counts every byte, the wasm's too (${between.length} readings between 0 and 100 %, ` +
          `${total ? total[1] : '?'} MB in all)`);
    const menu = await waitForPixel(page, PLAY.x, PLAY.y, orange, 60);
    check(menu, `the menu after the loading scene (${((Date.now() - loadStart) / 1000).toFixed(1)} s after load)`);

    // The first tap, a CDP touch and nothing else, starts the sound (the
    // browser lets it start from a touch's end) and asks for the full screen.
    check((await audioState(touch)) === 'suspended', 'before any tap the browser holds the sound back');
    const middle = at(0.5, 0.45);
    await fingers('touchStart', [{ x: middle.x, y: middle.y, id: 5 }]);
    await sleep(80);
    await fingers('touchEnd', []);
    check((await waitForPage(touch, kAudioState, (s) => s === 'running', 5)) === 'running',
          'the first tap starts the sound: the AudioContext runs');
    check(await readPage(touch, '!!document.fullscreenElement'), 'the first tap takes the whole screen');

    const ready = await page.evaluate(() => Module.readyAt / 1000);
    console.log(`     game started ${ready.toFixed(2)} s after navigation`);
    await sleep(1000);
    await screen(page, '1-menu');
    compareWithDesktop(await atDesktopSize(page), 'menu');

    // The page losing the focus (another window on a desktop) only pauses:
    // the picture stands still, and the focus back tells the ad networks
    // nothing and brings no app-open ad (only a return from hidden does).
    const focus = (kind) => page.evaluate((kind) => window.dispatchEvent(new FocusEvent(kind)), kind);
    await focus('blur');
    await sleep(300);
    const blurred = await page.screenshot();
    await sleep(1000);
    check(coarseDifference(blurred, await page.screenshot(), 1) === 0, 'without the focus: no game frame runs');
    await focus('focus');
    let adAfterFocus = false;
    for (const until = Date.now() + 4000; Date.now() < until && !adAfterFocus; await sleep(200)) adAfterFocus = await adShows(page);
    check(!adAfterFocus && !/App State changed/.test(await gameLog(page)) &&
          coarseDifference(blurred, await page.screenshot(), 1) > 0,
          'the focus back: the game goes on, with no app-open ad and nothing told to the ad networks');

    // Hidden, the game stands still (the vehicle on its turntable too) and
    // silent, and the ad networks hear of the background; shown again, it goes on.
    await setHidden(page, true);
    await sleep(300);
    const hiddenA = await page.screenshot();
    await sleep(1000);
    const hiddenB = await page.screenshot();
    check(coarseDifference(hiddenA, hiddenB, 1) === 0, 'a hidden page: no game frame runs (the picture stands still)');
    check((await audioState(touch)) === 'suspended', 'a hidden page: the sound stops (the AudioContext is suspended)');
    await setHidden(page, false);
    const told = /App State changed to : Background[^]*App State changed to : Foreground/;
    const end = Date.now() + 20000;
    while (!told.test(await gameLog(page)) && Date.now() < end) await sleep(200);
    check(told.test(await gameLog(page)), 'the ad networks are told of the background and the foreground');
    check((await waitForPage(touch, kAudioState, (s) => s === 'running', 5)) === 'running',
          'shown again: the sound runs again');
    // Coming back shows the app-open ad, as on a phone.
    check(await closeAdWhenItShows(page, 20), 'back in the foreground the app-open ad shows, and closes by its button');
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 20), 'the menu again after the ad');
    await sleep(1000);
    check(coarseDifference(hiddenB, await page.screenshot(), 1) > 0, 'shown again: the turntable turns on');

    // Share: the browser has no share sheet here, so the link goes onto the clipboard, for real.
    await page.evaluate(() => navigator.clipboard.writeText(''));
    await page.touchscreen.tap(SHARE.x, SHARE.y);
    let shared = '';
    for (const until = Date.now() + 5000; Date.now() < until && !shared; await sleep(200))
      shared = await page.evaluate(() => navigator.clipboard.readText());
    check(typeof shared === 'string' && shared.startsWith('Drive with me! https://'), `Share writes the game's link onto the clipboard ("${shared}")`);
    await screen(page, '1-shared');
    await sleep(3000);

    // A setting changed by a tap survives a reload.
    const soundOn = await crop(page, SOUND);
    await page.touchscreen.tap(SOUND.x + SOUND.width / 2, SOUND.y + SOUND.height / 2);
    await sleep(1000);
    const soundOff = await crop(page, SOUND);
    check(!soundOn.equals(soundOff), 'a tap on Sound changes the setting');
    check((await waitForPage(touch, kAudioState, (s) => s === 'suspended', 5)) === 'suspended',
          'with the sound off the browser\'s audio stops');
    // The service worker that the first visit installed serves the reload.
    await page.reload();
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 60), 'the menu again after a reload');
    await sleep(500);
    check((await crop(page, SOUND)).equals(soundOff), 'the setting is kept across the reload');
    check(await waitForPage(touch, '!!navigator.serviceWorker.controller', (c) => c, 20),
          'after the reload the service worker controls the page');
    await screen(page, '2-menu-after-reload');

    // Installable: a manifest the browser reads without errors, and its icons.
    const manifest = await touch.send('Page.getAppManifest');
    let app = {};
    try { app = JSON.parse(manifest.data); } catch (e) { /* checked below */ }
    check(manifest.errors.length === 0 && app.name === 'drive' && app.short_name && app.display === 'fullscreen' &&
          app.orientation === 'landscape' && app.theme_color && app.background_color,
          `the web app manifest is valid (${manifest.errors.map((e) => e.message).join('; ') || 'no errors'})`);
    const iconSizes = await page.evaluate((sources) => Promise.all(sources.map((src) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => resolve('none');
      image.src = src;
    }))), [...(app.icons || []).map((i) => i.src),
           await page.evaluate(() => document.querySelector('link[rel=icon]').href),
           await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href)]);
    const wanted = (app.icons || []).map((i) => i.sizes);
    check(wanted.includes('192x192') && wanted.includes('512x512') && wanted.every((w, i) => iconSizes[i] === w) &&
          iconSizes.slice(wanted.length).every((s) => s !== 'none'),
          `the manifest's icons, the favicon and the apple-touch-icon load (${iconSizes.join(', ')})`);

    await page.touchscreen.tap(PLAY.x, PLAY.y);
    check(await waitForPixel(page, SELECT.x, SELECT.y, orange, 20), 'PLAY opens the vehicle choice');
    await screen(page, '3-vehicles');
    await page.touchscreen.tap(SELECT.x, SELECT.y);
    check(await waitForPixel(page, LEVEL1_FACE.x, LEVEL1_FACE.y, orange, 20), 'Select opens the levels, level 1 open and marked as the next');
    check(!light(await pixel(page, LEVEL2.x, LEVEL2.y)), 'level 2 is still locked on a fresh store');
    await sleep(1000);
    await screen(page, '4-levels');
    compareWithDesktop(await atDesktopSize(page), 'levels');
    await page.touchscreen.tap(LEVEL1.x, LEVEL1.y);
    check(await waitForPixel(page, OK.x, OK.y, orange, 30), 'level 1 starts with its hint');
    await screen(page, '5-level1');
    await page.touchscreen.tap(OK.x, OK.y);
    check(await waitForPixel(page, OK.x, OK.y, (c) => !orange(c), 10), 'OK takes the hint away');

    // The phone's tilt through the page's device-motion readings: held upright
    // and leant back at level start (the neutral angle), then turned 40
    // degrees clockwise. In tilt mode the gauge's knob (where the wheel is in
    // wheel mode) goes from the middle to its right end (full lock: 30 degrees).
    const motion = (x, y, z) => page.evaluate((g) => {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: g }));
    }, { x, y, z });
    const turned = (degrees) => motion(7 * Math.cos((degrees * Math.PI) / 180), 7 * Math.sin((degrees * Math.PI) / 180), 7);
    await turned(0);
    await sleep(500);
    const spoke = { x: WHEEL.x, y: Math.round(WHEEL.y - 0.7 * kWheelRadius) }, fullRight = Math.round(WHEEL.x + (150 / 720) * H);
    await page.touchscreen.tap(MODE.x, MODE.y); // the arrows -> the wheel
    check(await waitForPixel(page, spoke.x, spoke.y, light, 10), 'the mode button puts the steering wheel up');
    await page.touchscreen.tap(MODE.x, MODE.y); // the wheel -> tilt
    check(await waitForPixel(page, WHEEL.x, WHEEL.y, light, 10), 'then tilt: the gauge in the middle with the phone held as at the start');
    await turned(40);
    check(await waitForPixel(page, fullRight, WHEEL.y, light, 10) && !light(await pixel(page, WHEEL.x, WHEEL.y)),
          'the phone turned clockwise by a device-motion reading steers to the right: the gauge at full lock');
    await screen(page, '5-tilt');
    await turned(0);
    check(await waitForPixel(page, WHEEL.x, WHEEL.y, light, 10), 'held as at the start again: the gauge back in the middle');
    await page.touchscreen.tap(MODE.x, MODE.y); // tilt -> the arrows
    await sleep(500);
    await page.touchscreen.tap(MODE.x, MODE.y); // the arrows -> the wheel, to drive with
    check(await waitForPixel(page, spoke.x, spoke.y, light, 10), 'round the modes and back to the wheel');
    await screen(page, '5-wheel');

    const rate = await driveToFinish(page, fingers, 900);
    check(rate !== null, 'level 1 driven to the finish with two fingers: the complete panel shows');
    if (rate !== null) console.log(`frames while driving: ${(await rate).toFixed(1)} per second`);
    await screen(page, '8-complete');

    // Home, then a reload: the completed level stays.
    await page.touchscreen.tap(HOME.x, HOME.y);
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 30), 'Home goes back to the menu');
    await screen(page, '9-menu-one-done');
    await page.reload();
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 60), 'the menu after a reload');
    await page.touchscreen.tap(PLAY.x, PLAY.y);
    check(await waitForPixel(page, SELECT.x, SELECT.y, orange, 20), 'PLAY opens the vehicle choice');
    await page.touchscreen.tap(SELECT.x, SELECT.y);
    check(await waitForPixel(page, LEVEL2_FACE.x, LEVEL2_FACE.y, orange, 20),
          'after the reload level 2 is open and marked as the next: the completed level was kept');
    await sleep(1000);
    await screen(page, '10-levels-one-done');
    const levelsOneDone = await atDesktopSize(page);
    const nearest = compareWithDesktop(levelsOneDone, 'levels-one-done');
    const fresh = coarseDifference(levelsOneDone, desktopPicture('levels'), kBlock);
    check(fresh > nearest, `the panel is nearer the desktop's with level 1 done than its fresh one (${fresh.toFixed(2)})`);

    // Offline: with the network cut the page comes from the service worker's
    // copy, and the progress from the browser's storage.
    await page.setOfflineMode(true);
    await page.reload();
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 60), 'offline: a reload reaches the menu');
    await page.touchscreen.tap(PLAY.x, PLAY.y);
    await waitForPixel(page, SELECT.x, SELECT.y, orange, 20);
    await page.touchscreen.tap(SELECT.x, SELECT.y);
    check(await waitForPixel(page, LEVEL2_FACE.x, LEVEL2_FACE.y, orange, 20), 'offline: the progress is there (level 2 open)');
    await screen(page, '10-offline-levels');
    await page.setOfflineMode(false);
    await page.reload();
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 60), 'online again: the menu');

    // Portrait: the rotate prompt over a game that stands still; turned back, it goes on.
    await page.setViewport({ width: H, height: W, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(1000);
    const prompt = await readPage(touch, '!document.getElementById("rotate").hidden');
    const framesA = await readPage(touch, 'Module.framesDrawn');
    await sleep(1000);
    const framesB = await readPage(touch, 'Module.framesDrawn');
    check(prompt && framesA === framesB, `portrait: the prompt to turn the phone, and no game frame under it (${framesA}, ${framesB})`);
    await screen(page, '11-portrait');
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(1000);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(!(await readPage(touch, '!document.getElementById("rotate").hidden')) &&
          (await readPage(touch, 'Module.framesDrawn')) > framesB && size[0] === W * 2 && size[1] === H * 2,
          `turned back to landscape: the prompt goes and the game goes on (${size[0]} x ${size[1]})`);
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 20), 'landscape again: the menu');

    // Leaving: Exit, its question (after the interstitial it may bring), "Yes, exit".
    await page.touchscreen.tap(EXIT.x, EXIT.y);
    await sleep(2500);
    await closeAdWhenItShows(page, 5);
    check(await waitForPixel(page, YES_EXIT.x, YES_EXIT.y, red, 20), 'Exit asks whether to leave');
    await page.touchscreen.tap(YES_EXIT.x, YES_EXIT.y);
    const ended = await waitForPage(touch, '!document.getElementById("notice").hidden && document.getElementById("notice-text").textContent',
                                    (t) => t, 10);
    check(/The game has ended/.test(ended || '') && (await readPage(touch, 'document.getElementById("notice-button").textContent')) === 'Play again',
          `"Yes, exit" ends the game on a page that says so, with a button to play again ("${ended}")`);
    await screen(page, '12-ended');
    const again = await readPage(touch, '(() => { const r = document.getElementById("notice-button").getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()');
    await Promise.all([page.waitForNavigation(), page.touchscreen.tap(Math.round(again[0]), Math.round(again[1]))]);
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 60), 'Play again: the game again, at its menu');

    // A browser without WebGL 2: a message naming it, and the game never starts.
    const plain = await browser.newPage();
    await plain.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const fetched = [];
    plain.on('request', (request) => fetched.push(request.url()));
    await plain.setViewport({ width: W, height: H, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await plain.goto(url);
    await sleep(1500);
    const message = await plain.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice-text').textContent);
    check(/WebGL 2/.test(message || '') && !fetched.some((u) => /drive\.(wasm|js|data)$/.test(u)),
          `without WebGL 2 the page says so and loads no game ("${message}")`);
    await plain.screenshot({ path: `${shots}/13-no-webgl2.png` });
    await plain.close();
    console.log(`screenshots in ${shots}`);
  } finally {
    await browser.close();
    server.kill();
  }
  process.exit(failures === 0 ? 0 : 1);
})().catch((e) => { console.error(e); process.exit(1); });
