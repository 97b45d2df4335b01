// What the browser test and the page's benchmark both do with the page: serve
// it as players get it, read one pixel of it, wait for a pixel, count frames.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const { decode } = require('./png');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// scripts/serve-web.sh on a free port for the build in `build`; resolves to
// the server and its address.
function serve(build) {
  const script = path.resolve(__dirname, '../../scripts/serve-web.sh');
  const server = spawn(script, ['--port', '0', '--build', build], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk.toString();
      const address = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (address) resolve({ server, url: address[1] });
    });
    server.on('exit', (status) => reject(new Error(`scripts/serve-web.sh ended (${status}) before serving`)));
  });
}

// The colour of one CSS pixel of the page, from a screenshot of just that
// pixel (a WebGL canvas cannot be read back once presented).
async function pixel(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1, scale: 1 }, type: 'png' });
  return [...decode(png).rgb.subarray(0, 3)];
}

// Waits until `test` holds for the pixel at (x, y), looking every `everyMs`;
// false after `seconds`.
async function waitForPixel(page, x, y, test, seconds, everyMs = 200) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (test(await pixel(page, x, y))) return true;
    await sleep(everyMs);
  }
  return false;
}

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

module.exports = { sleep, serve, pixel, waitForPixel, frameRate };
