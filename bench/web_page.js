// The page's figures for bench/README.md: its weight raw and as served
// (brotli and gzip precompressed by the build), the first visit's time to the
// menu on a slow 4G profile (CDP network throttling, 1.6 Mbit/s down, 750
// kbit/s up, 150 ms; a fresh browser profile, served by scripts/serve-web.sh),
// and frames per second at 844 x 390 CSS pixels at device-pixel ratio 3 on the
// menu and at level 1's start.
//   node bench/web_page.js [BUILD_FOLDER]   (after: cd tests/web && npm ci)
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../tests/web/node_modules/puppeteer-core'));
const { sleep, serve, waitForPixel, frameRate } = require(path.join(__dirname, '../tests/web/page'));

const build = path.resolve(process.argv[2] || path.join(__dirname, '../build/web'));
const MB = (bytes) => (bytes / 1e6).toFixed(2);

function weight() {
  const files = fs.readFileSync(path.join(build, 'page-files.txt'), 'utf8').split('\n').filter(Boolean);
  const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : NaN);
  const sum = (suffix) => files.reduce((n, f) => n + size(path.join(build, f + suffix)), 0);
  return { files: files.length, raw: sum(''), br: sum('.br'), gz: sum('.gz') };
}


const orange = ([r, g, b]) => r > 200 && g > 120 && g < 190 && b < 90;

(async () => {
  const w = weight();
  console.log(`weight: ${w.files} files, ${MB(w.raw)} MB raw, ${MB(w.br)} MB brotli, ${MB(w.gz)} MB gzip`);
  const { server, url } = await serve(build);
  const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  const launch = () => puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--headless=new', ...sandbox, '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const W = 844, H = 390, PLAY = { x: Math.round(0.5 * W), y: Math.round(0.776 * H) };
  try {
    // The first visit on slow 4G.
    let browser = await launch();
    let page = await browser.newPage();
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    let moved = 0;
    const codings = new Set();
    cdp.on('Network.loadingFinished', (e) => { moved += e.encodedDataLength; });
    cdp.on('Network.responseReceived', (e) => {
      const coding = e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'];
      if (coding) codings.add(coding);
    });
    const start = Date.now();
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const menu = await waitForPixel(page, PLAY.x, PLAY.y, orange, 180, 100);
    const seconds = (Date.now() - start) / 1000;
    const ready = await page.evaluate(() => Module.readyAt / 1000);
    console.log(`slow 4G first visit: menu ${menu ? 'after' : 'NOT SEEN in'} ${seconds.toFixed(1)} s ` +
                `(game started at ${ready.toFixed(1)} s; the loading scene's own 5 s follow), ` +
                `${MB(moved)} MB moved, served as ${[...codings].join(', ') || 'identity'}`);
    await browser.close();

    // Frames per second at 844 x 390 x 3.
    browser = await launch();
    page = await browser.newPage();
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(url);
    await waitForPixel(page, PLAY.x, PLAY.y, orange, 60, 100);
    await sleep(1000);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    console.log(`844 x 390 x 3 (${size[0]} x ${size[1]} drawn): menu ${(await frameRate(page, 5)).toFixed(1)} frames per second`);
    const tap = (x, y) => page.touchscreen.tap(Math.round(x * W), Math.round(y * H));
    await tap(0.5, 0.776);
    await sleep(1500);
    await tap(0.895, 0.894);
    await sleep(1500);
    await tap(0.1875, 0.33);
    await waitForPixel(page, Math.round(0.5 * W), Math.round(0.527 * H), orange, 30, 100);
    await tap(0.5, 0.527);
    await sleep(1500);
    console.log(`844 x 390 x 3: level 1 at its start ${(await frameRate(page, 5)).toFixed(1)} frames per second`);
    await browser.close();
  } finally {
    server.kill();
  }
})().catch((e) => { console.error(e); process.exit(1); });
