// The desktop's layout drawing as the browser tests hold the page's canvas
// against it: every pixel of the dots, rings, arms and marks the same.
// Labels are text in either's own font; their boxes are left out of the
// comparison, and each must show some ink. So are the boxes of the results'
// texts, when the results are drawn, a pixel around each for the glyphs'
// edges.
//
// Environment: VEMO_LAYOUT_DUMP (the desktop drawing as a picture file,
// tests/drawing/layout_dump.cpp) and VEMO_ARTIFACTS (browser.js).
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const { artifacts } = require('./browser.js');

const kGreen = [0, 255, 0];
const kBlack = [0, 0, 0];
// A label's box starts 8 px right of its bolt, its top on the bolt's row.
// Where the right arm runs into its top row (the arm's last two pixels) the
// pixels are compared all the same.
const kLabelBox = { left: 8, width: 30, height: 16, armEnd: 9 };

// The desktop's drawing of the bolts on a width x height area, as RGB rows;
// with a mark ({ bolt: 1-based, colour: 'rrggbb' }) that bolt is drawn as the
// governing bolt of a run.
let drawings = 0;
function desktopDrawing(width, height, bolts, mark = null) {
  const file = path.join(artifacts, `desktop-${++drawings}-${width}x${height}-${bolts.length}.ppm`);
  const marked = mark ? ['--mark', mark.bolt, mark.colour] : [];
  const run = spawnSync(process.env.VEMO_LAYOUT_DUMP, [...marked, width, height, file, ...bolts.flat()].map(String), {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', QT_QPA_PLATFORMTHEME: '' },
  });
  assert.equal(run.status, 0, run.stderr.toString());
  const data = fs.readFileSync(file);
  const header = `P6\n${width} ${height}\n255\n`;
  assert.equal(data.subarray(0, header.length).toString('latin1'), header);
  return data.subarray(header.length);
}

// The desktop's drawing after 计算 of the case file, with the run's results
// shown: { pixels (RGB rows), boxes ([x, y, w, h] of each text of the
// results) }.
function desktopResults(width, height, caseFile) {
  const file = path.join(artifacts, `desktop-${++drawings}-${width}x${height}-results.ppm`);
  const run = spawnSync(process.env.VEMO_LAYOUT_DUMP, ['--results', caseFile, width, height, file].map(String), {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', QT_QPA_PLATFORMTHEME: '' },
  });
  assert.equal(run.status, 0, run.stderr.toString());
  const data = fs.readFileSync(file);
  const header = `P6\n${width} ${height}\n255\n`;
  assert.equal(data.subarray(0, header.length).toString('latin1'), header);
  return { pixels: data.subarray(header.length), boxes: JSON.parse(run.stdout.toString()) };
}

// RGBA canvas pixels against the desktop's RGB: differences outside the label
// boxes of the marks (centres in canvas pixels) and the text boxes given
// ([x, y, w, h], each widened by a pixel), and label boxes without ink.
function compare(width, height, canvas, desktop, centres, textBoxes = []) {
  const inText = (x, row) =>
    textBoxes.some(([left, top, w, h]) => x >= left - 1 && x <= left + w && row >= top - 1 && row <= top + h);
  const inLabel = (x, row) =>
    inText(x, row) ||
    centres.some(([cx, crow]) => {
      const left = cx + kLabelBox.left;
      if (x < left || x >= left + kLabelBox.width || row < crow || row >= crow + kLabelBox.height) return false;
      return row > crow || x > cx + kLabelBox.armEnd;
    });
  const differences = [];
  for (let row = 0; row < height; ++row) {
    for (let x = 0; x < width; ++x) {
      if (inLabel(x, row)) continue;
      const page = canvas.subarray((row * width + x) * 4, (row * width + x) * 4 + 3);
      const want = desktop.subarray((row * width + x) * 3, (row * width + x) * 3 + 3);
      if (!page.every((value, i) => value === want[i])) differences.push(`(${x}, ${row}): page ${[...page]} desktop ${[...want]}`);
    }
  }
  const inked = (pixels, stride, [cx, crow]) => {
    for (let row = crow; row < crow + kLabelBox.height && row < height; ++row) {
      for (let x = cx + kLabelBox.left; x < cx + kLabelBox.left + kLabelBox.width && x < width; ++x) {
        if (pixels[(row * width + x) * stride] < 128) return true;
      }
    }
    return false;
  };
  const unlabelled = centres.filter((centre) => !inked(canvas, 4, centre) || !inked(desktop, 3, centre));
  return { differences, unlabelled };
}

module.exports = { kGreen, kBlack, desktopDrawing, desktopResults, compare };
