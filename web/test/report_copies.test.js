// The report's copies and its project block: 另存为 HTML… gives the
// standalone document the desktop saves (a character set, colours a browser
// shows, the title from the project block), 打印 / PDF… prints it with the
// desktop's page header and page numbers, and 计算书信息… edits the project
// block as one undoable step, its fields prefilled with what was entered last.
//
// Environment: what browser.js reads; pdftotext (poppler-utils) reads the
// printed pages. Leaves the printed PDF in VEMO_ARTIFACTS.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { artifacts, typeInto, calculated, downloadOf, closedBy } = browser;

// A project named with what markup and CSS give a meaning.
const kBlock = {
  project: '某厂房 <A&B> "</style>',
  member: 'GJ-1',
  drawing: '结施-12',
  designer: '张三',
  checker: '李四',
  reviewer: '王五',
  date: '2026-12-01',
};
const kFieldIds = Object.fromEntries(Object.keys(kBlock).map((key) => [key, `info-${key}`]));

// The worked example: four bolts 100 by 200 mm apart, N, V and M.
async function typeExample(page) {
  for (const [x, y] of [['0', '0'], ['100', '0'], ['0', '200'], ['100', '200']]) {
    await typeInto(page, '#x', x);
    await typeInto(page, '#y', y);
    await page.click('#add');
  }
  await typeInto(page, '#load-n', '100');
  await typeInto(page, '#load-v', '50');
  await typeInto(page, '#load-m', '20');
}

async function fillInfo(page, block) {
  await page.click('#report-info');
  await page.waitForSelector('#report-info-dialog[open]');
  for (const [key, id] of Object.entries(kFieldIds)) await typeInto(page, `#${id}`, ` ${block[key]} `);
  await closedBy(page, '#report-info-dialog', () => page.click('#info-ok'));
}

const fieldValues = (page) =>
  page.evaluate((ids) => Object.fromEntries(Object.entries(ids).map(([key, id]) => [key, document.getElementById(id).value])), kFieldIds);

const reportText = async (page) => {
  const frame = await (await page.$('#report-view')).contentFrame();
  return frame.$eval('body', (body) => body.innerText);
};

describe('the report as a 计算书', () => {
  let session;
  let page;
  browser.sharedPage((started) => {
    session = started;
    page = started.page;
  });

  it('计算书信息 puts the project block in the report, trimmed, as one undoable step', async () => {
    await typeExample(page);
    await fillInfo(page, kBlock);
    await calculated(page, () => page.click('#calculate'));
    const text = await reportText(page);
    for (const value of Object.values(kBlock)) assert.ok(text.includes(value), `the report names ${value}`);
    await page.click('#undo');
    await calculated(page, () => page.click('#calculate'));
    assert.ok(!(await reportText(page)).includes('某厂房'));
  });

  it('an empty signer’s field starts from what was entered last, the member’s own never; 今天 writes the date', async () => {
    await fillInfo(page, kBlock);
    await browser.newCase(page);
    await page.click('#report-info');
    await page.waitForSelector('#report-info-dialog[open]');
    assert.deepEqual(await fieldValues(page), { ...kBlock, project: '', member: '', drawing: '', date: '' });
    await page.click('#info-today');
    assert.match(await page.$eval('#info-date', (field) => field.value), /^\d{4}-\d{2}-\d{2}$/);
    await closedBy(page, '#report-info-dialog', () => page.click('#report-info-dialog button[value="cancel"]'));
  });

  it('另存为 HTML… gives the standalone document, its verdict in the colour the report writes', async () => {
    await typeExample(page);
    await fillInfo(page, kBlock);
    // V alone, 25 kN a bolt: the check passes (M20 10.9S in friction takes
    // 62.775 kN a bolt), and the report writes its verdict in green.
    await typeInto(page, '#load-n', '0');
    await typeInto(page, '#load-m', '0');
    await page.click('#capacity-check');
    await page.waitForSelector('#capacity-dialog[open]');
    await page.$eval('#check-enabled', (box) => box.checked || box.click());
    await closedBy(page, '#capacity-dialog', () => page.click('#check-ok'));
    await calculated(page, () => page.click('#calculate'));
    const { name, bytes } = await downloadOf(page, '#download-html');
    assert.equal(name, 'GJ-1.htm');
    const html = new TextDecoder('gbk').decode(bytes);
    assert.ok(
      html.startsWith('<!DOCTYPE html><html lang="zh-CN"><head><meta charset="gbk"><title>螺栓计算书 – 某厂房 &lt;A&amp;B&gt; &quot;&lt;/style&gt; GJ-1</title>'),
      html.slice(0, 200),
    );
    assert.ok(html.endsWith('</body></html>\n'));
    // Opened as a file is opened: its own bytes, its declared charset.
    const file = path.join(artifacts, name);
    fs.writeFileSync(file, bytes);
    const opened = await session.browser.newPage();
    await opened.goto(`file://${file}`);
    const verdict = await opened.evaluate(() => {
      const font = Array.from(document.querySelectorAll('font'))
        .reverse()
        .find((e) => e.textContent.includes('满足要求'));
      return font ? getComputedStyle(font).color : null;
    });
    const body = await opened.$eval('body', (b) => b.innerText);
    await opened.close();
    assert.equal(verdict, 'rgb(0, 128, 0)');
    assert.ok(body.includes('张三'));
  });

  it('打印 / PDF… prints the report with the title and project block above each page and its number below', async () => {
    await typeExample(page);
    await fillInfo(page, kBlock);
    await calculated(page, () => page.click('#calculate'));
    const printed = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const view = document.getElementById('print-view');
          view.addEventListener('load', () => resolve(view.srcdoc), { once: true });
          document.getElementById('print-report').click();
        }),
    );
    const copy = await session.browser.newPage();
    await copy.setContent(printed);
    const pdf = path.join(artifacts, 'printed.pdf');
    await copy.pdf({ path: pdf, preferCSSPageSize: true, displayHeaderFooter: false });
    await copy.close();
    const run = spawnSync('pdftotext', ['-layout', pdf, '-']);
    assert.equal(run.status, 0, run.stderr.toString());
    // pdftotext writes the block's ideographic spaces as plain ones and
    // drops the narrow ones around a page's number: the texts are held
    // against each other without their spaces.
    const spaced = (text) => text.replace(/[\s\u3000]+/g, '');
    const pages = run.stdout.toString().split('\f').filter((p) => p.trim() !== '').map(spaced);
    assert.ok(pages.length >= 2, `the report runs over ${pages.length} pages`);
    pages.forEach((text, i) => {
      assert.ok(text.includes(spaced('螺栓计算书 – 某厂房 <A&B> "</style> GJ-1')), `page ${i + 1} has the title`);
      assert.ok(
        text.includes(spaced('工程名称：某厂房 <A&B> "</style>　节点/构件编号：GJ-1　图号：结施-12　设计：张三　校对：李四　审核：王五　日期：2026-12-01')),
        `page ${i + 1} has the project block`,
      );
      assert.ok(text.includes(spaced(`第 ${i + 1} 页 / 共 ${pages.length} 页`)), `page ${i + 1} is numbered`);
    });
  });
});
