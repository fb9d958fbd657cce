// 承载力验算… on the page: the desktop's choices, rules and messages, and on
// the hand-computed cases of the shared capacity document the same report
// and summary as vemo-calc gives for those cases written out by hand.
//
// Environment: VEMO_CALC (the native vemo-calc), and what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, takeMessage, uploadCase, calculated, downloadOf } = browser;

const twelveBolts = [-50, 50].flatMap((x) => [35, -35, 105, -105, 175, -175].map((y) => [x, y]));
const sixBolts = [-50, 50].flatMap((x) => [0, 100, -100].map((y) => [x, y]));

// The shared document's cases; the dialog's inputs as a user sets them, the
// case file's check as the document gives it, and the hand values. The
// strength of class C M22 passes, but its default d0 = 23.5 needs rows
// 3d0 = 70.5 mm apart, and these are 70: the verdict, which counts the
// detailing, fails.
const documentCases = [
  {
    name: 'shear, friction 10.9S M20, μ 0.45',
    loads: ['0', '100', '25'], tension: false, ordinary: false, bolts: sixBolts,
    dialog: { connection: 'friction', grade: '10.9S', diameter: '20', steel: 'Q235', frictionPlanes: '1', slip: '0.45', hole: 'standard' },
    check: { connection: 'friction', grade: '10.9S', diameter: 20, steel: 'Q235', frictionPlanes: 1, slipCoefficient: 0.45, hole: 'standard' },
    hand: { maxForce: 60.149, shearCapacity: 62.775, utilization: 0.958, passes: true },
  },
  {
    name: 'tension, ordinary 4.6 M22, N 180, V 240',
    loads: ['180', '240', '0'], tension: true, ordinary: true, bolts: twelveBolts,
    dialog: { connection: 'ordinary', grade: '4.6', diameter: '22', steel: 'Q235', shearPlanes: '1', thickness: '12' },
    check: { connection: 'ordinary', grade: '4.6', diameter: 22, steel: 'Q235', shearPlanes: 1, bearingThickness: 12 },
    hand: { tensionCapacity: 51.578, shearCapacity: 53.218, bearingCapacity: 80.52, utilization: 0.475, passes: false },
  },
  {
    name: 'tension, ordinary 4.6 M22, N 250, M 25',
    loads: ['250', '0', '25'], tension: true, ordinary: true, bolts: twelveBolts,
    dialog: { connection: 'ordinary', grade: '4.6', diameter: '22', steel: 'Q235', shearPlanes: '1', thickness: '12' },
    check: { connection: 'ordinary', grade: '4.6', diameter: 22, steel: 'Q235', shearPlanes: 1, bearingThickness: 12 },
    hand: { maxForce: 44.642, tensionCapacity: 51.578, utilization: 0.865, passes: false },
  },
  {
    name: 'tension, ordinary 4.6 M20, N 250, M 25',
    loads: ['250', '0', '25'], tension: true, ordinary: true, bolts: twelveBolts,
    dialog: { connection: 'ordinary', grade: '4.6', diameter: '20', steel: 'Q235', shearPlanes: '1', thickness: '12' },
    check: { connection: 'ordinary', grade: '4.6', diameter: 20, steel: 'Q235', shearPlanes: 1, bearingThickness: 12 },
    hand: { maxForce: 44.642, tensionCapacity: 41.616, utilization: 1.072, passes: false },
  },
  {
    name: 'tension, friction 10.9S M20, N −120, V 60',
    loads: ['-120', '60', '0'], tension: true, ordinary: false, bolts: twelveBolts,
    dialog: { connection: 'friction', grade: '10.9S', diameter: '20', steel: 'Q235', frictionPlanes: '1', slip: '0.45', hole: 'standard' },
    check: { connection: 'friction', grade: '10.9S', diameter: 20, steel: 'Q235', frictionPlanes: 1, slipCoefficient: 0.45, hole: 'standard' },
    hand: { shearCapacity: 62.775, utilization: 0.079, passes: true },
  },
];

// The capacity dialog set as a user sets it; OK pressed.
async function setCheck(page, d) {
  await page.click('#capacity-check');
  await page.waitForSelector('#capacity-dialog[open]');
  if (!(await page.$eval('#check-enabled', (box) => box.checked))) await page.click('#check-enabled');
  await page.click(`#check-${d.connection}`);
  await page.select('#check-grade', d.grade);
  await page.select('#check-diameter', d.diameter);
  await page.select('#check-steel', d.steel);
  if (d.shearPlanes) await typeInto(page, '#check-shear-planes', d.shearPlanes);
  if (d.thickness) await typeInto(page, '#check-thickness', d.thickness);
  if (d.frictionPlanes) await typeInto(page, '#check-friction-planes', d.frictionPlanes);
  if (d.hole) await page.select('#check-hole', d.hole);
  if (d.slip) {
    await page.select('#check-surface', '');
    await typeInto(page, '#check-slip', d.slip);
  }
  await page.click('#check-ok');
}

const summaryOf = (file) => {
  const run = spawnSync(process.env.VEMO_CALC, ['--summary', file]);
  assert.equal(run.status, 0, run.stderr.toString());
  return JSON.parse(run.stdout.toString());
};

describe('capacity check dialog', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  for (const c of documentCases) {
    it(`${c.name}: the page's report and summary are vemo-calc's and the hand values`, async () => {
      await page.click('#paste-bolts');
      await page.$eval('#paste-text', (area, text) => {
        area.value = text;
      }, c.bolts.map(([x, y]) => `${x}\t${y}`).join('\n'));
      await page.click('#paste-append');
      await takeMessage(page);
      await page.click(c.tension ? '#type-right' : '#type-left');
      await page.click(c.ordinary ? '#kind-ordinary' : '#kind-high-strength');
      for (const [id, text] of [['#load-n', c.loads[0]], ['#load-v', c.loads[1]], ['#load-m', c.loads[2]]]) {
        await typeInto(page, id, text);
      }
      await setCheck(page, c.dialog);
      await page.waitForSelector('#capacity-dialog:not([open])');
      await calculated(page, () => page.click('#calculate'));
      const report = await downloadOf(page, '#download-report');

      const handFile = path.join(browser.artifacts, 'hand-case.json');
      fs.writeFileSync(handFile, JSON.stringify({
        type: c.tension ? 'tension' : 'shear', kind: c.ordinary ? 'ordinary' : 'high-strength',
        N: c.loads[0], V: c.loads[1], M: c.loads[2], bolts: c.bolts, check: c.check,
      }));
      const native = spawnSync(process.env.VEMO_CALC, [handFile]);
      assert.ok(report.bytes.equals(native.stdout), 'the reports differ');

      const savedFile = path.join(browser.artifacts, 'page-case.json');
      fs.writeFileSync(savedFile, (await downloadOf(page, '#save-case')).bytes);
      const summary = summaryOf(savedFile);
      assert.deepEqual(summary, summaryOf(handFile));
      for (const [key, value] of Object.entries(c.hand)) {
        const got = key === 'maxForce' ? summary.maxForce : summary.check[key];
        if (typeof value === 'boolean') {
          assert.equal(got, value, key);
        } else {
          assert.ok(Math.abs(got - value) < 0.001, `${key}: ${got}, by hand ${value}`);
        }
      }
      const frame = await (await page.$('#report-view')).contentFrame();
      assert.match(await frame.$eval('body', (body) => body.innerText), c.hand.passes ? /满足要求/ : /不满足要求/);
      // The 计算书's layout sketch stands in the page as SVG, every bolt
      // numbered, where the downloaded file carries it as an image.
      const sketch = await frame.$eval('svg', (svg) => ({
        numbers: Array.from(svg.querySelectorAll('text'), (t) => t.textContent),
        rings: svg.querySelectorAll('circle').length,
      }));
      for (let i = 1; i <= c.bolts.length; ++i) assert.ok(sketch.numbers.includes(String(i)), `bolt ${i} numbered`);
      assert.equal(sketch.rings, c.bolts.length + 1);
      assert.equal(await frame.$('img[src^="data:image/svg+xml"]'), null);
      assert.match(report.bytes.toString('latin1'), /<img src="data:image\/svg\+xml;base64,/);
    });
  }

  const lists = async () =>
    page.evaluate(() => ({
      connections: ['friction', 'bearing', 'ordinary'].filter((c) => !document.getElementById(`check-${c}`).disabled),
      connection: ['friction', 'bearing', 'ordinary'].find((c) => document.getElementById(`check-${c}`).checked),
      grades: Array.from(document.getElementById('check-grade').options, (option) => option.value),
      grade: document.getElementById('check-grade').value,
    }));

  it('offers the connections and grades of the main dialog\'s bolt kind', async () => {
    await page.click('#capacity-check');
    await page.waitForSelector('#capacity-dialog[open]');
    await page.click('#check-enabled');
    assert.deepEqual(await lists(), { connections: ['friction', 'bearing'], connection: 'friction', grades: ['8.8S', '10.9S'], grade: '10.9S' });
    await page.click('#check-bearing'); // the same strength class
    assert.deepEqual(await lists(), { connections: ['friction', 'bearing'], connection: 'bearing', grades: ['8.8', '10.9'], grade: '10.9' });
    const disabled = await page.$$eval('#capacity-form input[type="text"], #capacity-form select', (fields) =>
      fields.filter((field) => field.disabled).map((field) => field.id),
    );
    assert.deepEqual(disabled, ['check-friction-planes', 'check-hole', 'check-surface', 'check-slip']);
    await page.click('#check-cancel');

    await page.click('#kind-ordinary');
    await page.click('#capacity-check');
    await page.waitForSelector('#capacity-dialog[open]');
    assert.deepEqual(await lists(), { connections: [], connection: 'ordinary', grades: ['4.6', '4.8', '5.6', '8.8'], grade: '4.6' });
    await page.click('#check-enabled');
    assert.deepEqual((await lists()).connections, ['ordinary']);
    await page.click('#check-cancel');
  });

  // OK with inputs the check cannot use: the desktop's message, and the
  // dialog stays open.
  const refusals = [
    {
      name: 'no ∑t',
      ordinary: true,
      set: async () => typeInto(page, '#check-thickness', ''),
      message: '承载力验算：同一受力方向承压构件的较小总厚度∑t须大于0 mm。计算书未生成。',
    },
    {
      name: 'two and a half shear planes',
      ordinary: true,
      set: async () => {
        await typeInto(page, '#check-thickness', '12');
        await typeInto(page, '#check-shear-planes', '2.5');
      },
      message: '承载力验算：受剪面数n_v须为1～10的整数。计算书未生成。',
    },
    {
      name: 'a wire-brushed Q420 plate',
      ordinary: false,
      set: async () => {
        await page.select('#check-steel', 'Q420');
        await page.select('#check-surface', 'wire-brush');
        assert.equal(await page.$eval('#check-slip-note', (note) => note.value), '该钢材不允许采用此处理方法');
        assert.equal(await page.$eval('#check-slip', (field) => field.value), '');
      },
      message:
        '承载力验算：Q420、Q460钢的连接处构件接触面不允许采用“钢丝刷清除浮锈或未经处理的干净轧制面”，请选择其他处理方法。计算书未生成。',
    },
    {
      name: 'μ typed above 0.5',
      ordinary: false,
      set: async () => {
        await page.select('#check-surface', '');
        await typeInto(page, '#check-slip', '0.55');
      },
      message: '承载力验算：抗滑移系数μ须大于0且不大于0.5。计算书未生成。',
    },
  ];
  for (const c of refusals) {
    it(`refuses ${c.name} with the desktop's message`, async () => {
      if (c.ordinary) await page.click('#kind-ordinary');
      await page.click('#capacity-check');
      await page.waitForSelector('#capacity-dialog[open]');
      await page.click('#check-enabled');
      await c.set();
      await page.click('#check-ok');
      assert.equal(await takeMessage(page), c.message);
      assert.equal(await page.$eval('#capacity-dialog', (dialog) => dialog.open), true);
      await page.click('#check-cancel');
      assert.equal(await page.$eval('#check-note', (note) => note.hidden), true);
    });
  }

  it('a case whose check no longer fits the bolt kind sends the user to the dialog, which mends it', async () => {
    await uploadCase(page, path.join(__dirname, '..', '..', 'examples', 'shear-friction-check.json'));
    await page.waitForSelector('#check-note:not([hidden])');
    await page.click('#kind-ordinary');
    await page.click('#calculate');
    assert.equal(
      await takeMessage(page),
      '承载力验算：螺栓为普通螺栓，连接类型须为普通螺栓。计算书未生成。',
    );
    assert.equal(await page.$eval('#capacity-check', (button) => button.textContent.replace(/\s/g, '')), '承载力验算…');
    assert.equal(await page.$eval('#capacity-check', (button) => !button.disabled && button.offsetParent !== null), true);
    await page.click('#capacity-check');
    await page.waitForSelector('#capacity-dialog[open]');
    assert.equal((await lists()).connection, 'ordinary');
    await typeInto(page, '#check-thickness', '10');
    await page.click('#check-ok');
    await page.waitForSelector('#capacity-dialog:not([open])');
    await calculated(page, () => page.click('#calculate'));
    const frame = await (await page.$('#report-view')).contentFrame();
    assert.match(await frame.$eval('body', (body) => body.innerText), /普通螺栓/);
  });
});
