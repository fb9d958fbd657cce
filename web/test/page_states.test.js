// What the page says of its own state: a module that fails to load, number
// fields whose text is not wholly a number and the commands' refusal of
// them, quick modeling's refusal of counts that are not whole and spacings
// not greater than 0, and a layout that clips no text and keeps its width,
// at 100 % and 150 % zoom.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, takeMessage } = browser;

describe('page states', () => {
  let session;
  let page;
  browser.sharedPage((started) => {
    session = started;
    page = started.page;
  });

  // The module replaced on its way to the page: missing, or failing as
  // WebAssembly that does not compile fails.
  const failures = [
    { name: 'vemo-core.js missing', respond: null, reason: /vemo-core\.js 未载入/ },
    {
      name: 'the WebAssembly not compiled',
      respond: 'function createVemoCore() { return Promise.reject(new Error("CompileError: WebAssembly.instantiate(): 模块损坏")); }',
      reason: /CompileError: WebAssembly\.instantiate\(\): 模块损坏/,
    },
  ];
  for (const c of failures) {
    it(`says so when the module cannot load: ${c.name}`, async () => {
      const failing = await session.browser.newPage();
      try {
        await showsFailure(failing, c);
      } finally {
        await failing.close();
      }
    });
  }

  async function showsFailure(failing, c) {
    await failing.setRequestInterception(true);
    failing.on('request', (request) => {
      if (!request.url().endsWith('/vemo-core.js')) return request.continue();
      if (c.respond === null) return request.respond({ status: 404, body: '' });
      return request.respond({ status: 200, contentType: 'text/javascript', body: c.respond });
    });
    await failing.goto(session.url);
    await failing.waitForSelector('body[data-state="failed"]', { timeout: 10000 });
    const shown = await failing.evaluate(() => ({
      failure: document.getElementById('load-failure').textContent,
      visible: !document.getElementById('load-failure').hidden,
      enabled: Array.from(document.querySelectorAll('button'))
        .filter((button) => !button.closest('dialog') && !button.disabled)
        .map((button) => button.id),
    }));
    assert.ok(shown.visible);
    assert.match(shown.failure, /^计算模块无法加载：/);
    assert.match(shown.failure, c.reason);
    assert.deepEqual(shown.enabled, []);
  }

  // Fields marked as typed, with the note that the commands refuse them.
  const kRefusedNote = '不是一个数，不被接受：每个输入框只能填一个数';
  const marks = [
    { field: '#x', text: 'abc', note: kRefusedNote },
    { field: '#y', text: '12.5mm', note: kRefusedNote },
    { field: '#load-n', text: '12abc', note: kRefusedNote },
    { field: '#load-v', text: '7 kN', note: kRefusedNote },
    { field: '#load-m', text: '-20', note: null },
    { field: '#load-m', text: '１００', note: null },
    { field: '#grid-rows', text: '行', note: kRefusedNote, dialog: '#quick-model' },
  ];
  for (const c of marks) {
    it(`marks ${c.field} holding "${c.text}"`, async () => {
      if (c.dialog) {
        await page.click(c.dialog);
        await page.waitForSelector(`${c.dialog}-dialog[open]`);
      }
      await page.focus(c.field);
      await page.keyboard.type(c.text);
      const shown = await page.$eval(c.field, (field) => ({
        marked: field.classList.contains('not-a-number'),
        outline: getComputedStyle(field).outlineStyle,
        title: field.getAttribute('title'),
      }));
      if (c.note === null) {
        assert.notEqual(shown.outline, 'solid'); // the focus ring at most
        assert.deepEqual({ ...shown, outline: null }, { marked: false, outline: null, title: null });
      } else {
        assert.deepEqual(shown, { marked: true, outline: 'solid', title: c.note });
      }
      if (c.dialog) await page.click('#grid-exit');
    });
  }

  it('marks the load fields of an opened case', async () => {
    const fs = require('node:fs');
    const path = require('node:path');
    const file = path.join(browser.artifacts, 'typed-loads.json');
    fs.writeFileSync(file, JSON.stringify({ N: 'abc', V: '50', bolts: [[0, 0], [1, 0]] }));
    await browser.uploadCase(page, file);
    await page.waitForFunction((note) => document.getElementById('load-n').title === note, {}, kRefusedNote);
    assert.equal(await page.$eval('#load-v', (field) => field.classList.contains('not-a-number')), false);
  });

  // 计算, 添加 and 修改 refuse a field that is not wholly a number, naming
  // the field and the text; nothing changes, and no report is shown.
  it('refuses N "1OO" with 计算 and shows no report', async () => {
    await typeInto(page, '#x', '0');
    await typeInto(page, '#y', '0');
    await page.click('#add');
    await typeInto(page, '#x', '100');
    await page.click('#add');
    await typeInto(page, '#load-n', '1OO');
    const state = () =>
      page.evaluate(() => ({
        reports: document.getElementById('results').dataset.reports || '0',
        kept: window.localStorage.getItem('vemo.keptCase'),
      }));
    const before = await state();
    await page.click('#calculate');
    assert.equal(await takeMessage(page), 'N不是一个数：“1OO”。每个输入框只能填一个数。计算书未生成。');
    assert.deepEqual(await state(), before);
  });

  for (const c of [
    { button: '#add', field: '#x', text: 'abc', message: 'X不是一个数：“abc”。每个输入框只能填一个数。未添加螺栓。' },
    { button: '#modify', field: '#y', text: '5O', message: 'Y不是一个数：“5O”。每个输入框只能填一个数。未修改螺栓。' },
  ]) {
    it(`refuses ${c.field} "${c.text}" with ${c.button} and keeps the table`, async () => {
      await typeInto(page, '#x', '9');
      await typeInto(page, '#y', '9');
      await page.click('#add');
      await page.click('#bolt-rows tr:first-child td');
      await typeInto(page, '#x', '20');
      await typeInto(page, '#y', '20');
      await typeInto(page, c.field, c.text);
      await page.click(c.button);
      assert.equal(await takeMessage(page), c.message);
      assert.deepEqual(
        await page.$$eval('#bolt-rows tr', (trs) => trs.map((tr) => tr.textContent)),
        ['19.0009.000'],
      );
    });
  }

  const notWhole = '行数、列数须为不小于1的整数，未应用。';
  const gridRefusals = [
    [['行', '3', '80', '100'], '行数不是一个数：“行”。每个输入框只能填一个数。未应用。'],
    [['abc', '3', '80', '100'], '行数不是一个数：“abc”。每个输入框只能填一个数。未应用。'],
    [['-2', '3', '80', '100'], notWhole],
    [['2', '2.5', '80', '100'], notWhole],
    [['0', '4', '80', '100'], notWhole],
    [['2x', '2', '80', '100'], '行数不是一个数：“2x”。每个输入框只能填一个数。未应用。'],
    [['2', '3', 'abc', '100'], '行距不是一个数：“abc”。每个输入框只能填一个数。未应用。'],
    [['2', '3', '80', '0'], '列距须为大于0的数：“0”。未应用。'],
    [['2', '3', '-5', '100'], '行距须为大于0的数：“-5”。未应用。'],
  ];
  for (const [[rows, columns, rowSpacing, columnSpacing], message] of gridRefusals) {
    it(`quick modeling refuses ${rows} × ${columns} at ${rowSpacing}, ${columnSpacing} and keeps the table`, async () => {
      await typeInto(page, '#x', '9');
      await typeInto(page, '#y', '9');
      await page.click('#add');
      await page.click('#quick-model');
      await typeInto(page, '#grid-rows', rows);
      await typeInto(page, '#grid-columns', columns);
      await typeInto(page, '#grid-row-spacing', rowSpacing);
      await typeInto(page, '#grid-column-spacing', columnSpacing);
      await page.click('#grid-apply');
      assert.equal(await takeMessage(page), message);
      assert.equal(await page.$eval('#grid-status', (status) => status.value), '');
      await page.click('#grid-exit');
      assert.deepEqual(
        await page.$$eval('#bolt-rows tr', (trs) => trs.map((tr) => tr.textContent)),
        ['19.0009.000'],
      );
    });
  }

  // Every text of the dialogs lies clear of the other controls and inside
  // its dialog; the main window keeps its width when notes appear.
  for (const zoom of [1, 1.5]) {
    it(`clips no text at ${zoom * 100} % zoom and keeps the window's width`, async () => {
      await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: zoom });
      const overlaps = () =>
        page.evaluate(() => {
          const found = [];
          const forms = ['main-dialog', 'quick-model-form', 'capacity-form'].map((id) => document.getElementById(id));
          for (const form of forms) {
            const box = form.getBoundingClientRect();
            const texts = Array.from(form.querySelectorAll('span.at, label.at, output.at, button'));
            const others = Array.from(form.querySelectorAll('input[type="text"], select, button, canvas, img'));
            for (const element of texts) {
              if (!element.textContent.trim()) continue;
              // The text's own box, not the element's.
              const range = document.createRange();
              range.selectNodeContents(element);
              for (const text of Array.from(range.getClientRects())) {
                if (text.width === 0) continue;
                if (text.left < box.left - 0.5 || text.right > box.right + 0.5) found.push(`${element.textContent} leaves its dialog`);
                for (const other of others) {
                  if (other === element || element.contains(other) || other.contains(element)) continue;
                  const r = other.getBoundingClientRect();
                  const overlap = Math.min(text.right, r.right) - Math.max(text.left, r.left);
                  const overlapY = Math.min(text.bottom, r.bottom) - Math.max(text.top, r.top);
                  if (overlap > 0.5 && overlapY > 0.5) found.push(`"${element.textContent.trim()}" under ${other.id || other.tagName}`);
                }
              }
              if (element.tagName === 'BUTTON' && element.scrollWidth > element.clientWidth + 1) found.push(`${element.id} clipped`);
            }
          }
          return found;
        });
      // The dialogs laid out as shown, one at a time.
      assert.deepEqual(await overlaps(), [], 'main dialog');
      const width = () => page.$eval('.window.main', (window) => window.getBoundingClientRect().width);
      const plain = await width();

      await page.click('#quick-model');
      await page.waitForSelector('#quick-model-dialog[open]');
      assert.deepEqual(await overlaps(), [], 'quick modeling');
      await page.click('#grid-exit');

      await page.click('#capacity-check');
      await page.waitForSelector('#capacity-dialog[open]');
      assert.deepEqual(await overlaps(), [], 'capacity check');
      await page.click('#check-enabled');
      await typeInto(page, '#check-slip', '');
      await page.select('#check-surface', '');
      await typeInto(page, '#check-slip', '0.45');
      await page.click('#check-ok');
      await page.waitForSelector('#check-note:not([hidden])');
      assert.equal(await width(), plain, 'the note changed the width');
      await page.screenshot({ path: require('node:path').join(browser.artifacts, `page-${zoom * 100}.png`) });
      await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: 1 });
    });
  }
});
