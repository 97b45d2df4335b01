// Just enough PNG for the browser test: 8-bit RGB or RGBA, not interlaced (what
// Chromium's screenshots and the game's own pictures are), decoded to RGB, and
// a coarse comparison of two pictures of the same size.
'use strict';
const zlib = require('zlib');

// { width, height, rgb } with three bytes a pixel.
function decode(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos), kind = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, type, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[type];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error(`unsupported PNG (depth ${depth}, type ${type})`);
    }
    if (kind === 'IDAT') data.push(body);
    pos += length + 12;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride), up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0, b = up ? up[i] : 0, c = up && i >= channels ? up[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = (line[i] + p) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < rows.length; i += channels, j += 3) rows.copy(rgb, j, i, i + 3);
  return { width, height, rgb };
}

// The picture averaged over blocks of `block` x `block` pixels.
function shrink(picture, block) {
  const width = Math.floor(picture.width / block), height = Math.floor(picture.height / block);
  const rgb = new Float64Array(width * height * 3);
  for (let y = 0; y < height * block; y++)
    for (let x = 0; x < width * block; x++)
      for (let k = 0; k < 3; k++)
        rgb[(Math.floor(y / block) * width + Math.floor(x / block)) * 3 + k] += picture.rgb[(y * picture.width + x) * 3 + k];
  for (let i = 0; i < rgb.length; i++) rgb[i] /= block * block;
  return { width, height, rgb };
}

// Mean absolute difference per channel (0 to 255) of two pictures of the same
// size, after averaging over blocks: the layout and the text's place count,
// single pixels (antialiasing, a slightly different frame) hardly do.
function coarseDifference(pngA, pngB, block = 8) {
  const a = decode(pngA), b = decode(pngB);
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of different sizes: ${a.width} x ${a.height} and ${b.width} x ${b.height}`);
  const sa = shrink(a, block), sb = shrink(b, block);
  let sum = 0;
  for (let i = 0; i < sa.rgb.length; i++) sum += Math.abs(sa.rgb[i] - sb.rgb[i]);
  return sum / sa.rgb.length;
}

module.exports = { decode, coarseDifference };
