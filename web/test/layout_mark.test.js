// The governing bolt on the page's layout after 计算: its ring and a halo in
// the verdict's colour (green passes, red fails, black without a capacity
// check), pixel for pixel as the desktop draws that mark; the bolt and the
// verdict are those vemo-calc's summary gives for the same case; and the
// mark is gone at once, within the change itself, when any input changes.
//
// Environment: VEMO_CALC (the desktop build's vemo-calc), and what
// desktop_drawing.js and browser.js read. Leaves screenshots of the page in
// VEMO_ARTIFACTS.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { artifacts, uploadCase, calculated } = browser;
const { desktopDrawing, compare } = require('./desktop_drawing.js');

const kWidth = 275;
const kHeight = 347;
const kColours = { passes: '008000', fails: 'ff0000', none: '000000' };

const frictionCheck = {
  connection: 'friction',
  grade: '10.9S',
  diameter: 20,
  steel: 'Q235',
  frictionPlanes: 1,
  surface: 'grit',
  hole: 'standard',
};

// Layouts whose spans make the scale exactly 1 on the page's 275 x 347
// area (175 x 247 inside the margins), so the centres are known: drawing
// points, origin bottom-left.
const line = { bolts: [[0, 0], [0, 47], [0, 247]], centres: [[137, 50], [137, 97], [137, 297]] };
// One bolt, which has no extent to scale, stands in the middle.
const single = { bolts: [[-40, 70]], centres: [[137, 173]] };
// Its bolts meet the detailing of M20 (3d0 = 66 mm apart at least, an
// outer line's bolts 8d0 = 176 at most): bolt 3 stands 1 mm off bolt 1's
// column, so that no line is 247 long.
const quad = {
  bolts: [[0, 0], [175, 0], [1, 247], [175, 80]],
  centres: [[50, 50], [225, 50], [51, 297], [225, 130]],
};

// Each case: the layout, the case file's other members, and the bolt and
// verdict expected (the farthest bolt from the centroid, bolt 3, governs
// the moment; a V alone shares equally and names bolt 1; one bolt of M20
// 10.9S takes 62.775 kN in friction, less than 80).
const cases = [
  {
    name: 'shear without a check: black',
    layout: quad,
    file: { type: 'shear', N: '20', V: '60', M: '12' },
    bolt: 3,
    verdict: 'none',
  },
  {
    name: 'shear, the check passes: green',
    layout: quad,
    file: { type: 'shear', N: '20', V: '60', M: '12', check: frictionCheck },
    bolt: 3,
    verdict: 'passes',
  },
  {
    name: 'tension, the check fails: red',
    layout: line,
    file: { type: 'tension', N: '0', V: '30', M: '30', check: frictionCheck },
    bolt: 3,
    verdict: 'fails',
  },
  {
    name: 'one bolt, the check fails: red',
    layout: single,
    file: { type: 'shear', N: '0', V: '80', M: '0', check: frictionCheck },
    bolt: 1,
    verdict: 'fails',
  },
  {
    // Row 1 alone would name bolt 3; row 2 (50 kN a bolt against 44.9)
    // governs, and its bolts share V equally: bolt 1.
    name: 'two combinations: the governing row’s bolt',
    layout: quad,
    file: {
      type: 'shear',
      combinations: [
        { name: '1', situation: 'persistent', N: '20', V: '60', M: '12' },
        { name: '2', situation: 'persistent', N: '0', V: '200', M: '0' },
      ],
      check: frictionCheck,
    },
    bolt: 1,
    verdict: 'passes',
  },
];

let written = 0;
function caseFile(c) {
  const file = path.join(artifacts, `mark-case-${++written}.json`);
  fs.writeFileSync(file, JSON.stringify({ ...c.file, bolts: c.layout.bolts }));
  return file;
}

function summaryOf(file) {
  const run = spawnSync(process.env.VEMO_CALC, ['--summary', file]);
  assert.equal(run.status, 0, run.stderr.toString());
  return JSON.parse(run.stdout.toString());
}

const canvasPixels = async (page) =>
  Buffer.from(
    await page.$eval('#layout', (canvas) =>
      Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data),
    ),
  );

// How many of the canvas's pixels are of the colour (rrggbb) right after
// the named change, read in the same task as the change: what the change
// drew at once. The changes are a user's, made through the page's controls.
const colouredAfter = (page, colour, change = 'nothing') =>
  page.evaluate(
    (colour, change) => {
      const byId = (id) => document.getElementById(id);
      const type = (id, text) => {
        byId(id).value = text;
        byId(id).dispatchEvent(new Event('input', { bubbles: true }));
      };
      const changes = {
        nothing: () => {},
        'typing in N': () => type('load-n', `${byId('load-n').value}1`),
        'another bolt kind': () => byId('kind-ordinary').click(),
        'another calculation type': () => byId('type-left').click(),
        'a bolt added': () => {
          byId('x').value = '50';
          byId('y').value = '300';
          byId('add').click();
        },
        '全删': () => byId('delete-all').click(),
        undo: () => byId('undo').click(),
      };
      changes[change]();
      const canvas = byId('layout');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const [r, g, b] = [0, 2, 4].map((at) => parseInt(colour.slice(at, at + 2), 16));
      let count = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] === r && data[i + 1] === g && data[i + 2] === b) ++count;
      }
      return count;
    },
    colour,
    change,
  );

describe('the governing bolt on the layout', () => {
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

  for (const c of cases) {
    it(`${c.name}: bolt ${c.bolt} as the desktop marks it`, async () => {
      const file = await openAndCalculate(c);
      const summary = summaryOf(file);
      assert.equal(summary.check ? summary.check.governingBolt : summary.governingBolt, c.bolt);
      assert.equal(summary.check ? (summary.check.passes ? 'passes' : 'fails') : 'none', c.verdict);

      const size = await page.$eval('#layout', (canvas) => [canvas.width, canvas.height]);
      assert.deepEqual(size, [kWidth, kHeight]);
      const marked = desktopDrawing(kWidth, kHeight, c.layout.bolts, { bolt: c.bolt, colour: kColours[c.verdict] });
      const centres = c.layout.centres.map(([x, y]) => [x, kHeight - y]);
      const result = compare(kWidth, kHeight, await canvasPixels(page), marked, centres);
      assert.deepEqual(result.differences.slice(0, 10), []);
      assert.deepEqual(result.unlabelled, []);
      await page.screenshot({ path: path.join(artifacts, `mark-${written}.png`), clip: await (await page.$('#layout')).boundingBox() });
    });
  }

  for (const change of ['typing in N', 'another bolt kind', 'another calculation type', 'a bolt added', '全删']) {
    it(`the mark is gone at once after ${change}, and back with undo`, async () => {
      const failing = cases.find((c) => c.verdict === 'fails');
      await openAndCalculate(failing);
      const red = kColours.fails;
      const before = await colouredAfter(page, red);
      assert.ok(before > 0, 'the failing bolt is marked red');
      assert.equal(await colouredAfter(page, red, change), 0);
      // Undone, the inputs are the report's again, and so is the mark.
      assert.equal(await colouredAfter(page, red, 'undo'), before);
    });
  }
});
