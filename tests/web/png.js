// Screenshots as pixels (pngjs decodes them) and a coarse comparison of two
// pictures of the same size.
'use strict';
const { PNG } = require('pngjs');

// { width, height, rgb } with three bytes a pixel.
function decode(png) {
  const { width, height, data } = PNG.sync.read(png);
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < data.length; i += 4, j += 3) data.copy(rgb, j, i, i + 3);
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
