// The run's results over the page's layout after 计算, as the desktop's main
// dialog shows them with 显示结果 on: every ring in its bolt's colour on the
// legend's scale, the governing bolt's halo, the legend's colour bar, the
// centroid's cross and the rotation axis, pixel for pixel as the desktop
// draws the same case (vemo_layout_dump --results). Texts are each side's
// own font: the boxes of the bolt numbers and of the results' texts (the
// desktop's and the page's, a pixel around each) are left out of the
// comparison, and every one of them must show ink. The results go with the
// report: at once when an input changes, and with 显示结果 off.
//
// Environment: VEMO_LAYOUT_DUMP and what desktop_drawing.js and browser.js
// read. Leaves pictures of the page's layout in VEMO_ARTIFACTS.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { artifacts, uploadCase, calculated, typeInto } = browser;
const { desktopResults, compare } = require('./desktop_drawing.js');
const { kWidth, kHeight, frictionCheck, line, quad, cases } = require('./layout_cases.js');

// Beside the layout tests' cases, ordinary bolts in tension, which turn
// about their lowest bolt under a positive moment (the axis y = 0, drawn
// 50 px up) and about their top bolt under a negative one (y = 247, drawn
// 297 px up).
const resultCases = [
  ...cases,
  {
    name: 'ordinary bolts in tension: the axis on the lowest bolt',
    layout: line,
    file: { type: 'tension', kind: 'ordinary', N: '0', V: '0', M: '20' },
    axisRow: kHeight - 50,
  },
  {
    name: 'ordinary bolts in tension under a negative moment: the axis on the top bolt',
    layout: line,
    file: { type: 'tension', kind: 'ordinary', N: '0', V: '0', M: '-20' },
    axisRow: kHeight - 297,
  },
  {
    // The detailing check with a plate 40 mm beside the columns and 45 mm
    // below and above the rows, 255 x 337 mm: the layout holds it with the
    // group, 175 / 255 px a mm (the width binds) from x 50 and y 57 up
    // ((347 − 337 · 175 / 255) / 2 = 57.86), so the plate is drawn grey
    // from (50, 59) to (225, 290) and bolt k at 50 + (x + 40) · 175 / 255,
    // 57 + (y + 45) · 175 / 255, each cut to a pixel. Every edge an end, bolt
    // 1's 40 mm from the left edge is short of 2d0 = 44 (red, to the edge);
    // the smallest spacing, bolts 2 and 4 80 mm apart, meets 3d0 = 66 (black,
    // as the halo of a verdict that passes). The legend says 构造不满足.
    name: 'the detailing check with a plate: its outline and marks',
    layout: { bolts: quad.bolts, centres: [[77, 87], [197, 87], [78, 257], [197, 142]] },
    file: {
      type: 'shear',
      N: '20',
      V: '60',
      M: '12',
      check: { ...frictionCheck, detailing: { plate: { left: -40, right: 215, bottom: -45, top: 292 } } },
    },
    plate: { left: 50, right: 225, top: kHeight - 288, bottom: kHeight - 57 },
  },
];

const kAxisGrey = [96, 96, 96];
const kPlateGrey = 128;
const kCentroidPurple = [128, 0, 160];

let written = 0;
function caseFile(c) {
  const file = path.join(artifacts, `results-case-${++written}.json`);
  fs.writeFileSync(file, JSON.stringify({ ...c.file, bolts: c.layout.bolts }));
  return file;
}

const canvasPixels = async (page) =>
  Buffer.from(
    await page.$eval('#layout', (canvas) =>
      Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data),
    ),
  );

// The texts the page wrote over its layout for the case file's text, each
// { box, text, colour }: the same run in a core of its own, planned with
// the page's font.
const pageTextBoxes = (page, text) =>
  page.evaluate(async (text) => {
    const vemo = await VemoCore.load();
    const read = vemo.readCase(text);
    vemo.adoptCase();
    const { type, kind, N, V, M } = read.fields;
    vemo.calculate({ tension: type === 'tension', ordinary: kind === 'ordinary', n: N, v: V, m: M });
    const canvas = document.createElement('canvas');
    const layout = document.getElementById('layout');
    canvas.width = layout.width;
    canvas.height = layout.height;
    let view = null;
    VemoLayout.draw(canvas, vemo.table.points(), (i) => vemo.formatInt(i + 1), null, (metrics) => {
      view = vemo.resultsView(canvas.width, canvas.height, metrics);
      return view;
    });
    return view.items.filter((item) => item.kind === 'text').map(({ box, text, colour }) => ({ box, text, colour }));
  }, text);

const rgbAt = (pixels, stride, x, row) => [...pixels.subarray((row * kWidth + x) * stride, (row * kWidth + x) * stride + 3)];

function inked(pixels, stride, [x, y, w, h]) {
  for (let row = y; row < y + h; ++row) {
    for (let column = x; column < x + w; ++column) {
      if (rgbAt(pixels, stride, column, row).some((value) => value < 160)) return true;
    }
  }
  return false;
}

function countOf(pixels, stride, colour) {
  let count = 0;
  for (let i = 0; i < kWidth * kHeight; ++i) {
    if ([0, 1, 2].every((k) => pixels[i * stride + k] === colour[k])) ++count;
  }
  return count;
}

describe('the results over the layout', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  async function openAndCalculate(c) {
    const file = caseFile(c);
    await uploadCase(page, file);
    await page.waitForFunction((count) => document.querySelectorAll('#bolt-rows tr').length === count, {}, c.layout.bolts.length);
    await calculated(page, () => page.click('#calculate'));
    return file;
  }

  for (const c of resultCases) {
    it(`${c.name}: the desktop's pixels`, async () => {
      const file = await openAndCalculate(c);
      const canvas = await canvasPixels(page);
      const desktop = desktopResults(kWidth, kHeight, file);
      const pageTexts = await pageTextBoxes(page, fs.readFileSync(file, 'utf8'));
      const pageBoxes = pageTexts.map(({ box }) => box);
      await page.screenshot({ path: path.join(artifacts, `results-${written}.png`), clip: await (await page.$('#layout')).boundingBox() });

      const centres = c.layout.centres.map(([x, y]) => [x, kHeight - y]);
      const result = compare(kWidth, kHeight, canvas, desktop.pixels, centres, [...desktop.boxes, ...pageBoxes]);
      assert.deepEqual(result.differences.slice(0, 10), []);
      assert.deepEqual(result.unlabelled, []);
      // Every text stands where it has ink: the legend's title and ends, the
      // notes and the forces, on both sides, the same number of them.
      assert.equal(pageBoxes.length, desktop.boxes.length);
      assert.deepEqual(pageBoxes.filter((box) => !inked(canvas, 4, box)), []);
      assert.deepEqual(desktop.boxes.filter((box) => !inked(desktop.pixels, 3, box)), []);
      // What the comparison covers: the centroid's cross, the colour bar
      // from blue to red, and the axis's dashes where there is an axis.
      assert.ok(countOf(canvas, 4, kCentroidPurple) >= 18, 'the centroid is crossed');
      assert.ok(countOf(canvas, 4, [0, 0, 255]) >= 8, 'the bar starts blue');
      assert.ok(countOf(canvas, 4, [255, 0, 0]) >= 8, 'the bar ends red');
      if (c.plate) {
        const { left, right, top, bottom } = c.plate;
        const isGrey = (x, y) => rgbAt(canvas, 4, x, y).every((value) => value === kPlateGrey);
        const column = (x) => Array.from({ length: bottom - top + 1 }, (_, i) => isGrey(x, top + i));
        const row = (y) => Array.from({ length: right - left + 1 }, (_, i) => isGrey(left + i, y));
        // Each side grey where no text is written over it: the legend's title
        // runs along the top edge.
        for (const side of [column(left), column(right), row(top), row(bottom)]) {
          assert.ok(side.filter(Boolean).length > side.length / 2, `the plate is outlined: ${side.filter(Boolean).length} of ${side.length}`);
        }
        // Bolt 1 (77, 87 up) to the left edge, red; bolts 2 and 4 (197, 87
        // and 142 up) joined, black.
        const boltRow = kHeight - 87;
        assert.deepEqual(rgbAt(canvas, 4, 62, boltRow), [255, 0, 0]);
        assert.deepEqual(rgbAt(canvas, 4, 197, kHeight - 115), [0, 0, 0]);
        // The legend says so, red.
        assert.deepEqual(
          pageTexts.filter(({ text }) => text === '构造不满足').map(({ colour }) => colour),
          ['#ff0000'],
        );
      }
      if (c.axisRow !== undefined) {
        const greys = Array.from({ length: kWidth }, (_, x) => rgbAt(canvas, 4, x, c.axisRow)).filter(
          (rgb) => rgb.every((value, k) => value === kAxisGrey[k]),
        );
        assert.ok(greys.length > kWidth / 2, `the axis is dashed along row ${c.axisRow}`);
      }
    });
  }

  it('the results go at once when an input changes, and with 显示结果 off', async () => {
    await openAndCalculate(cases[0]);
    const purple = async () => countOf(await canvasPixels(page), 4, kCentroidPurple);
    assert.ok((await purple()) > 0);
    await page.click('#show-results');
    assert.equal(await purple(), 0);
    await page.click('#show-results');
    assert.ok((await purple()) > 0);
    await typeInto(page, '#load-n', '21');
    assert.equal(await purple(), 0);
  });
});
