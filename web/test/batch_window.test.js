// 批量验算 on the page: the page's case as the design of a building's joints,
// a pasted force table run in a worker (the page answering all the while),
// the joints' hand-checked verdicts, 取消 keeping what ran, sorting by
// utilisation, a joint's report on a click, and the summary CSV the core
// writes, byte for byte as vemo-calc batch writes it.
//
// Environment: what browser.js reads, and VEMO_CALC (a desktop build's
// vemo-calc). Leaves screenshots and files in VEMO_ARTIFACTS.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { artifacts, takeMessage, uploadCase, calculated, downloadOf } = browser;

// Six bolts, x ∈ {−50, 50}, y ∈ {0, 100, −100}, shear type, 10.9S M20
// friction type, grit-blasted faces (μ 0.45), one plane, standard holes:
// N_v^b = 0.9 · 1 · 1 · 0.45 · 155 = 62.775 kN.
const kDesign = {
  type: 'shear',
  kind: 'high-strength',
  bolts: [[-50, 0], [-50, 100], [-50, -100], [50, 0], [50, 100], [50, -100]],
  check: { connection: 'friction', grade: '10.9S', diameter: 20, steel: 'Q235', frictionPlanes: 1, surface: 'grit', hole: 'standard' },
};

// A: V 100, M 25: the largest resultant 60.149 kN, 60.149 / 62.775 = 0.958.
// B: V 400 alone: 400 / 6 = 66.666 kN a bolt, 66.666 / 62.775 = 1.061 (three decimals, cut as the report cuts them).
// C: an N that is not a number. D: V 40 in a seismic row: 6.666 kN a bolt,
// γRE · u = 0.75 · 6.666 / 62.775 = 0.079.
const kTable = [
  '节点\t组合\t类别\tN\tV\tM',
  'A\t1.3D+1.5L\t基本\t0\t100\t25',
  'B\t1.3D+1.5W\t基本\t0\t400\t0',
  'C\t1.3D+1.5L\t\tl00\t0\t0',
  'D\t1.0D\t地震\t0\t40\t0',
  'A\t1.0D\t基本\t0\t10\t0',
  '',
].join('\n');

const kExpected = {
  A: { verdict: 'passes', cells: ['A', '满足', '2', '1.3D+1.5L', '60.149', '0.958', ''] },
  B: { verdict: 'fails', cells: ['B', '不满足', '1', '1.3D+1.5W', '66.666', '1.061', ''] },
  C: { verdict: 'refused', cells: ['C', '未计算', '1', '', '', '', '节点“C”：第4行第4列（N）不是一个数：“l00”。'] },
  D: { verdict: 'passes', cells: ['D', '满足', '1', '1.0D', '6.666', '0.079', ''] },
};

const shownJoints = (page) =>
  page.$$eval('#batch-joints-rows tr', (rows) =>
    rows.map((row) => ({ index: Number(row.dataset.index), verdict: row.className, cells: Array.from(row.cells, (cell) => cell.textContent) })),
  );

async function pasteTable(page, text) {
  await page.$eval(
    '#batch-text',
    (area, value) => {
      area.value = value;
      area.dispatchEvent(new Event('input', { bubbles: true }));
    },
    text,
  );
}

const runs = (page) => page.$eval('#batch-window', (window) => Number(window.dataset.runs || 0));

// Starts the run and waits for its end, whole or cancelled.
async function runToTheEnd(page, during = async () => {}) {
  const before = await runs(page);
  await page.click('#batch-run');
  await during();
  await page.waitForFunction((count) => Number(document.getElementById('batch-window').dataset.runs || 0) > count, { timeout: 60000 }, before);
}

describe('批量验算', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  async function openWithDesign(design = kDesign) {
    const file = path.join(artifacts, 'design.json');
    fs.writeFileSync(file, JSON.stringify(design));
    await uploadCase(page, file);
    await page.click('#batch-open');
    await page.waitForSelector('#batch-window:not([hidden])');
  }

  it('shows each joint with its hand-checked verdict, coloured by it', async () => {
    await openWithDesign();
    await pasteTable(page, kTable);
    assert.equal(await page.$eval('#batch-table-summary', (p) => p.textContent), '力表：4 个节点，5 行；跳过标题行：节点 组合 类别 N V M');
    await runToTheEnd(page);
    const joints = await shownJoints(page);
    assert.deepEqual(
      joints.map(({ verdict, cells }) => ({ verdict, cells })),
      ['A', 'B', 'C', 'D'].map((joint) => kExpected[joint]),
    );
    assert.equal(await page.$eval('#batch-status', (output) => output.value), '4 个节点：满足 2，不满足 1，未计算 1');
    const colours = await page.$$eval('#batch-joints-rows tr', (rows) => rows.map((row) => getComputedStyle(row.cells[0]).backgroundColor));
    assert.deepEqual(colours, ['rgb(227, 242, 225)', 'rgb(251, 221, 221)', 'rgb(253, 238, 200)', 'rgb(227, 242, 225)']);
    await page.screenshot({ path: path.join(artifacts, 'batch-verdicts.png'), fullPage: true });
  });

  it('sorts by utilisation, a refused joint above every utilisation', async () => {
    await openWithDesign();
    await pasteTable(page, kTable);
    await runToTheEnd(page);
    const header = '#batch-joints-head th:nth-child(6)';
    await page.click(header);
    assert.deepEqual((await shownJoints(page)).map((joint) => joint.cells[0]), ['D', 'A', 'B', 'C']);
    await page.click(header);
    assert.deepEqual((await shownJoints(page)).map((joint) => joint.cells[0]), ['C', 'B', 'A', 'D']);
    assert.equal(await page.$eval(header, (th) => th.getAttribute('aria-sort')), 'descending');
  });

  for (const { joint, text } of [
    { joint: 'B', text: '66.666' },
    { joint: 'C', text: '第4行第4列（N）不是一个数' },
  ]) {
    it(`shows joint ${joint}'s report on a click`, async () => {
      await openWithDesign();
      await pasteTable(page, kTable);
      await runToTheEnd(page);
      const rows = await page.$$('#batch-joints-rows tr');
      const index = (await shownJoints(page)).findIndex((shown) => shown.cells[0] === joint);
      await rows[index].click();
      await page.waitForSelector('#batch-report:not([hidden])');
      const shown = await page.$eval('#batch-report', (frame) => frame.srcdoc);
      assert.ok(shown.includes(joint) && shown.includes(text), shown.slice(0, 300));
    });
  }

  // The page's case run with V 10, its V then cleared to make it the
  // design, a joint's report shown, and the V brought back by 撤销: the
  // report of the run is current again, and is the page's own.
  it("leaves the page's own report as it was when a joint's report is shown", async () => {
    const file = path.join(artifacts, 'case.json');
    fs.writeFileSync(file, JSON.stringify({ ...kDesign, V: '10' }));
    await uploadCase(page, file);
    await calculated(page, () => page.click('#calculate'));
    const own = await downloadOf(page, '#download-report');
    await page.$eval('#load-v', (input) => {
      input.value = '';
      input.dispatchEvent(new Event('input', { bubbles: true }));
      input.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.click('#batch-open');
    await page.waitForSelector('#batch-window:not([hidden])');
    await pasteTable(page, kTable);
    await runToTheEnd(page);
    const rows = await page.$$('#batch-joints-rows tr');
    await rows[1].click();
    await page.waitForSelector('#batch-report:not([hidden])');
    assert.ok((await page.$eval('#batch-report', (frame) => frame.srcdoc)).includes('66.666'));
    await page.click('#undo');
    await page.waitForFunction(() => document.getElementById('load-v').value === '10');
    assert.equal(await page.$eval('#download-report', (button) => button.disabled), false);
    assert.deepEqual((await downloadOf(page, '#download-report')).bytes, own.bytes);
  });

  it('cancels, keeping the joints that ran, while the page answers', async () => {
    // 100 bolts and 50 rows a joint, 3000 joints: a run of seconds, which a
    // 取消 clicked at the first joints shown stops within two slices of it.
    const bolts = [];
    for (let x = 0; x < 10; ++x) for (let y = 0; y < 10; ++y) bolts.push([x * 80, y * 80]);
    await openWithDesign({ ...kDesign, bolts });
    const kJoints = 3000;
    const lines = [];
    for (let i = 1; i <= kJoints; ++i) {
      for (let row = 1; row <= 50; ++row) lines.push(`J${i},${row},,0,${(i + row) % 500},${row % 20}`);
    }
    await pasteTable(page, lines.join('\n'));
    // 取消 as soon as the first joints are shown, as a user would click it.
    await page.$eval('#batch-joints-rows', (rows) => {
      const observer = new MutationObserver(() => {
        if (rows.children.length === 0) return; // the earlier run's lines cleared
        observer.disconnect();
        document.getElementById('batch-cancel').click();
      });
      observer.observe(rows, { childList: true });
    });
    await runToTheEnd(page, async () => {
      // The page answers while the run goes on.
      assert.equal(await page.evaluate(() => 1 + 1), 2);
    });
    const joints = await shownJoints(page);
    assert.ok(joints.length > 0 && joints.length < kJoints, String(joints.length));
    // The first joints of the table, however the table is sorted.
    assert.deepEqual(
      joints.map((joint) => joint.index).sort((a, b) => a - b),
      joints.map((_, i) => i),
    );
    const status = await page.$eval('#batch-status', (output) => output.value);
    assert.ok(status.startsWith(`已取消：已验算 ${joints.length} / ${kJoints} 个节点`), status);
    assert.equal(await page.$eval('#batch-csv', (button) => button.disabled), false);
    // The window as shown: a full page would lay out the whole pasted table.
    await page.screenshot({ path: path.join(artifacts, 'batch-cancelled.png') });
  });

  it('downloads the summary CSV that vemo-calc batch writes', async () => {
    await openWithDesign();
    await pasteTable(page, kTable);
    await runToTheEnd(page);
    await page.click('#batch-joints-head th:nth-child(6)');
    const { name, bytes } = await downloadOf(page, '#batch-csv');
    assert.equal(name, '批量验算汇总.csv');
    const dir = path.join(artifacts, 'vemo-calc-batch');
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(path.join(dir, 'design.json'), JSON.stringify(kDesign));
    fs.writeFileSync(path.join(dir, 'forces.txt'), kTable);
    try {
      execFileSync(process.env.VEMO_CALC, ['batch', path.join(dir, 'design.json'), path.join(dir, 'forces.txt'), '-o', path.join(dir, 'out'), '--reports', 'none'], { stdio: 'pipe' });
    } catch (error) {
      assert.equal(error.status, 1, 'a refused joint gives exit status 1'); // C is refused
    }
    assert.deepEqual(bytes, fs.readFileSync(path.join(dir, 'out', 'summary.csv')));
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  });

  for (const { all, joints } of [
    { all: false, joints: ['B', 'C'] },
    { all: true, joints: ['A', 'B', 'C', 'D'] },
  ]) {
    it(`prints ${all ? 'every joint' : 'the failing and refused joints'} after a contents page, each from a new page`, async () => {
      await openWithDesign();
      await pasteTable(page, kTable);
      await runToTheEnd(page);
      // Sorted by utilisation: the PDF keeps the table's order, as the desktop's.
      await page.click('#batch-joints-head th:nth-child(6)');
      if ((await page.$eval('#batch-pdf-all', (box) => box.checked)) !== all) await page.click('#batch-pdf-all');
      const printed = await page.evaluate(
        () =>
          new Promise((resolve) => {
            const view = document.getElementById('batch-print-view');
            view.addEventListener('load', () => resolve(view.srcdoc), { once: true });
            document.getElementById('batch-print').click();
          }),
      );
      const copy = await page.browser().newPage();
      await copy.setContent(printed);
      const contents = await copy.$$eval('table.contents tr', (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent)));
      assert.deepEqual(contents, [['节点', '结论', '利用率'], ...joints.map((joint) => [joint, kExpected[joint].cells[1], kExpected[joint].cells[5]])]);
      const pdf = path.join(artifacts, `batch-printed-${all ? 'all' : 'failing'}.pdf`);
      await copy.pdf({ path: pdf, preferCSSPageSize: true });
      await copy.close();
      const run = spawnSync('pdftotext', ['-layout', pdf, '-']);
      assert.equal(run.status, 0, run.stderr.toString());
      const pages = run.stdout.toString().split('\f').filter((text) => text.trim() !== '');
      assert.ok(pages[0].trim().startsWith('目录'), pages[0].slice(0, 200));
      // Then each joint's report from a page of its own, headed by the joint, in the table's order.
      const headed = pages.slice(1).map((text) => /^节点 ([A-D])\s/.exec(text.trim())).filter(Boolean).map((match) => match[1]);
      assert.deepEqual(headed, joints);
      assert.ok(pages.some((text) => text.includes('第4行第4列（N）不是一个数')), 'joint C is refused with its message');
    });
  }

  it('says so when no joint fails and only the failing are printed', async () => {
    await openWithDesign();
    await pasteTable(page, ['节点\t组合\t类别\tN\tV\tM', 'A\t1.3D+1.5L\t基本\t0\t100\t25', ''].join('\n'));
    await runToTheEnd(page);
    if (await page.$eval('#batch-pdf-all', (box) => box.checked)) await page.click('#batch-pdf-all');
    await page.click('#batch-print');
    assert.equal(await takeMessage(page), '没有需要导出的节点。');
  });

  it("refuses a design with loads with the core's message", async () => {
    await openWithDesign({ ...kDesign, V: '10' });
    await pasteTable(page, kTable);
    const before = await runs(page);
    await page.click('#batch-run');
    assert.equal(await takeMessage(page), '节点设计不应含作用力（N、V、M、荷载组合或荷载工况）：各节点的作用力来自力表。');
    assert.equal(await runs(page), before);
    // Nothing was run: the joints of an earlier run, if any, stay marked as of another design.
    const shown = await page.$$eval('#batch-joints-rows tr', (rows) => rows.length);
    if (shown > 0) assert.equal(await page.$eval('#batch-outdated', (note) => note.hidden), false);
  });

  it('marks its results outdated once the case changes', async () => {
    await openWithDesign();
    await pasteTable(page, kTable);
    await runToTheEnd(page);
    await page.click('#delete-all');
    await page.waitForSelector('#batch-outdated:not([hidden])');
    assert.equal(await page.$eval('#batch-csv', (button) => button.disabled), true);
  });
});
