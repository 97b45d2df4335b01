// The web build played as on a phone: Debian's Chromium (headless, software
// WebGL) opens the page from 127.0.0.1 with a touch screen at a phone's size
// (844 x 390 at device-pixel ratio 2, then portrait), waits past the loading
// scene, turns the sound off by a tap, reloads the page and finds the setting
// kept by the browser's storage, then taps PLAY through to level 1 and drives
// with two fingers at once (one on GAS, the other steering), measuring the
// frame rate while driving.
//   node play.test.js BUILD_FOLDER SHOT_FOLDER
// Exits 0 when every step held; screenshots of each step go to SHOT_FOLDER.
'use strict';
const http = require('http');
const fs = require('fs');
const zlib = require('zlib');
const path = require('path');
const puppeteer = require('puppeteer-core');

const build = path.resolve(process.argv[2] || '.');
const shots = path.resolve(process.argv[3] || 'web-shots');
fs.mkdirSync(shots, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = path.join(build, path.normalize(decodeURIComponent(req.url.split('?')[0])).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(name, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
function check(holds, what) {
  console.log(`${holds ? 'ok  ' : 'FAIL'} ${what}`);
  if (!holds) failures++;
}

// The colour of one CSS pixel of the page, from a screenshot of just that
// pixel (a WebGL canvas cannot be read back once presented).
async function pixel(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1, scale: 1 }, type: 'png' });
  return firstPixel(png);
}
// The first pixel of an 8-bit RGB or RGBA PNG.
function firstPixel(png) {
  let pos = 8, data = [], channels = 4;
  while (pos < png.length) {
    const length = png.readUInt32BE(pos), kind = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') channels = body[9] === 2 ? 3 : 4;
    if (kind === 'IDAT') data.push(body);
    pos += length + 12;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  return [raw[1], raw[2], raw[3]].slice(0, Math.min(3, channels)); // raw[0] is the row's filter (none for one pixel)
}
const orange = ([r, g, b]) => r > 200 && g > 120 && g < 190 && b < 90;
const light = ([r, g, b]) => r > 220 && g > 220 && b > 220;

// Waits until `test` holds for the pixel at (x, y); false after `seconds`.
async function waitForPixel(page, x, y, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (test(await pixel(page, x, y))) return true;
    await sleep(200);
  }
  return false;
}

// The phone in landscape (844 x 390 CSS pixels at device-pixel ratio 2).
const W = 844, H = 390;
const at = (x, y) => ({ x: Math.round(x * W), y: Math.round(y * H) });
const PLAY = at(0.5, 0.776), SELECT = at(0.895, 0.894), LEVEL1 = at(0.1875, 0.33), LEVEL2 = at(0.257, 0.33);
// LEVEL1_FACE: a point of level 1's button away from its number and its mark.
const LEVEL1_FACE = at(0.165, 0.30);
const OK = at(0.5, 0.527), GAS = at(0.935, 0.79), RIGHT = at(0.379, 0.82), LEFT = at(0.263, 0.82);
const SOUND = { x: Math.round(0.0155 * W), y: Math.round(0.112 * H), width: Math.round(0.128 * W), height: Math.round(0.1 * H) };

const crop = (page, box) => page.screenshot({ clip: { ...box, scale: 1 }, type: 'png' });
// Frames the page drew in `seconds`, per second.
const frameRate = (page, seconds) => page.evaluate((seconds) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const count = (now) => {
    frames++;
    if (now - start < seconds * 1000) requestAnimationFrame(count);
    else resolve(frames / ((now - start) / 1000));
  };
  requestAnimationFrame(count);
}), seconds);

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => { console.log(`page error: ${e.message}`); failures++; });
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const touch = await page.createCDPSession();
    const fingers = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });

    const loadStart = Date.now();
    await page.goto(url);
    const menu = await waitForPixel(page, PLAY.x, PLAY.y, orange, 30);
    const ready = await page.evaluate(() => Module.readyAt / 1000);
    check(menu, `the menu after the loading scene (${((Date.now() - loadStart) / 1000).toFixed(1)} s after load; ` +
                `game started ${ready.toFixed(2)} s after navigation)`);
    await page.screenshot({ path: `${shots}/1-menu.png` });

    // A setting changed by a tap survives a reload.
    const soundOn = await crop(page, SOUND);
    await page.touchscreen.tap(SOUND.x + SOUND.width / 2, SOUND.y + SOUND.height / 2);
    await sleep(1000);
    const soundOff = await crop(page, SOUND);
    check(!soundOn.equals(soundOff), 'a tap on Sound changes the setting');
    await page.reload();
    check(await waitForPixel(page, PLAY.x, PLAY.y, orange, 30), 'the menu again after a reload');
    await sleep(500);
    check((await crop(page, SOUND)).equals(soundOff), 'the setting is kept across the reload');
    await page.screenshot({ path: `${shots}/2-menu-after-reload.png` });

    await page.touchscreen.tap(PLAY.x, PLAY.y);
    check(await waitForPixel(page, SELECT.x, SELECT.y, orange, 10), 'PLAY opens the vehicle choice');
    await page.screenshot({ path: `${shots}/3-vehicles.png` });
    await page.touchscreen.tap(SELECT.x, SELECT.y);
    check(await waitForPixel(page, LEVEL1_FACE.x, LEVEL1_FACE.y, orange, 10), 'Select opens the levels, level 1 open and marked as the next');
    check(!light(await pixel(page, LEVEL2.x, LEVEL2.y)), 'level 2 is still locked on a fresh store');
    await page.screenshot({ path: `${shots}/4-levels.png` });
    await page.touchscreen.tap(LEVEL1.x, LEVEL1.y);
    check(await waitForPixel(page, OK.x, OK.y, orange, 15), 'level 1 starts with its hint');
    await page.screenshot({ path: `${shots}/5-level1.png` });
    await page.touchscreen.tap(OK.x, OK.y);
    await sleep(300);

    // One thumb holds GAS; the other steers a little each way meanwhile.
    const gas = { x: GAS.x, y: GAS.y, id: 1 };
    await fingers('touchStart', [gas]);
    const rate = await frameRate(page, 2);
    await page.screenshot({ path: `${shots}/6-driving.png` });
    for (const steer of [RIGHT, LEFT]) {
      const thumb = { x: steer.x, y: steer.y, id: 2 };
      await fingers('touchStart', [gas, thumb]);
      await sleep(100);
      await fingers('touchEnd', [gas]);
      await sleep(400);
    }
    await fingers('touchEnd', []);
    check(rate > 0, `frames while driving: ${rate.toFixed(1)} per second`);

    // The phone's tilt reaches the game through the page's device-motion readings.
    const motion = await page.evaluate(() => {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x: 2, y: 0.5, z: 9.5 } }));
      return Module.motion ? [Module.motion.x, Module.motion.z] : null;
    });
    check(motion !== null && motion[0] === 2 && motion[1] === 9.5, 'a device-motion reading is handed to the game');

    // The page fills a portrait screen too.
    await page.setViewport({ width: H, height: W, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(1000);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(size[0] === H * 2 && size[1] === W * 2, `portrait: the drawing buffer follows (${size[0]} x ${size[1]})`);
    await page.screenshot({ path: `${shots}/7-portrait.png` });
    console.log(`screenshots in ${shots}`);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failures === 0 ? 0 : 1);
})().catch((e) => { console.error(e); process.exit(1); });
