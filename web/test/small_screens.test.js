// The page on a phone, 390 px wide: its windows stack and every button can
// be reached, in the main window, the results window and each dialog: on
// the screen's width, and the topmost thing where it is clicked once
// scrolled to. Screenshots of each in VEMO_ARTIFACTS.
//
// Environment: what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { artifacts, typeInto, calculated, closedBy } = browser;

const kPhone = { width: 390, height: 844 };

// The buttons under root that cannot be reached: off the screen's width,
// or under something else at their centre once scrolled into view.
const unreachable = (page, root) =>
  page.$eval(root, (element) => {
    const found = [];
    for (const button of element.querySelectorAll('button, input[type="checkbox"], input[type="radio"], select')) {
      if (button.closest('[hidden]') || button.getClientRects().length === 0) continue;
      button.scrollIntoView({ block: 'center', inline: 'center' });
      const box = button.getBoundingClientRect();
      const name = button.textContent.trim() || button.id;
      if (box.left < 0 || box.right > window.innerWidth) {
        found.push(`${name}: off the screen (${Math.round(box.left)}..${Math.round(box.right)})`);
        continue;
      }
      const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      if (!top || !(top === button || button.contains(top) || top.contains(button) || top.control === button)) {
        found.push(`${name}: under ${top ? top.id || top.tagName : 'nothing'}`);
      }
    }
    return found;
  });

const dialogs = [
  { name: 'quick-model', open: '#quick-model', root: '#quick-model-dialog', close: '#grid-exit' },
  { name: 'capacity', open: '#capacity-check', root: '#capacity-dialog', close: '#check-cancel' },
  { name: 'combinations', open: '#combinations', root: '#combination-dialog', close: '#combination-cancel' },
  { name: 'report-info', open: '#report-info', root: '#report-info-dialog', close: '#report-info-dialog button[value="cancel"]' },
];

describe('a phone', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  it('the windows stack, every button on the screen', async () => {
    await page.setViewport(kPhone);
    for (const [x, y] of [['0', '0'], ['100', '0'], ['0', '200'], ['100', '200']]) {
      await typeInto(page, '#x', x);
      await typeInto(page, '#y', y);
      await page.click('#add');
    }
    await typeInto(page, '#load-v', '100');
    await calculated(page, () => page.click('#calculate'));
    const [main, results] = await page.$$eval('.window', (windows) => windows.map((w) => w.getBoundingClientRect().toJSON()));
    assert.ok(results.top >= main.bottom, 'the results window stands under the main window');
    assert.ok(main.right <= kPhone.width && results.right <= kPhone.width, 'both within the screen');
    assert.deepEqual(await unreachable(page, '.window.main'), []);
    assert.deepEqual(await unreachable(page, '#results'), []);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: path.join(artifacts, 'phone.png'), fullPage: true });
  });

  for (const d of dialogs) {
    it(`${d.name}: every button within reach`, async () => {
      await page.setViewport(kPhone);
      await page.click(d.open);
      await page.waitForSelector(`${d.root}[open]`);
      assert.deepEqual(await unreachable(page, d.root), []);
      await page.screenshot({ path: path.join(artifacts, `phone-${d.name}.png`) });
      await closedBy(page, d.root, () => page.click(d.close));
    });
  }
});
