// What the page says of its own state: a module that fails to load, number
// fields whose text is not wholly a number, quick modeling's refusal of
// counts that are not whole, and a layout that clips no text and keeps its
// width, at 100 % and 150 % zoom.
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

  // Fields marked as typed, with the value the calculation reads.
  const marks = [
    { field: '#x', text: 'abc', note: '按 0 计算' },
    { field: '#y', text: '12.5mm', note: '按 12.5 计算' },
    { field: '#load-n', text: '12abc', note: '按 12 计算' },
    { field: '#load-v', text: '7 kN', note: '按 7 计算' },
    { field: '#load-m', text: '-20', note: null },
    { field: '#load-m', text: '１００', note: null },
    { field: '#grid-rows', text: '行', note: '按 0 计算', dialog: '#quick-model' },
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
    await page.waitForFunction(() => document.getElementById('load-n').title === '按 0 计算');
    assert.equal(await page.$eval('#load-v', (field) => field.classList.contains('not-a-number')), false);
  });

  for (const [rows, columns] of [['行', '3'], ['abc', '3'], ['-2', '3'], ['2', '2.5'], ['0', '4'], ['2x', '2']]) {
    it(`quick modeling refuses ${rows} rows and ${columns} columns and keeps the table`, async () => {
      await typeInto(page, '#x', '9');
      await typeInto(page, '#y', '9');
      await page.click('#add');
      await page.click('#quick-model');
      await typeInto(page, '#grid-rows', rows);
      await typeInto(page, '#grid-columns', columns);
      await typeInto(page, '#grid-row-spacing', '80');
      await typeInto(page, '#grid-column-spacing', '100');
      await page.click('#grid-apply');
      assert.equal(await takeMessage(page), '行数、列数须为不小于1的整数，未应用。');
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
