// Every field of the page is announced by its Chinese name: the accessible
// name a screen reader says (its <label for>, its aria-label, or the label
// around it) holds Chinese, in the main dialog and in every dialog it opens.
//
// Environment: what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { closedBy } = browser;

const kFieldRoles = new Set(['textbox', 'combobox', 'checkbox', 'radio', 'spinbutton', 'grid']);
const kChinese = /[\u3400-\u9fff]/;

// The fields under root in the accessibility tree without a Chinese name.
async function unnamed(page, selector) {
  const tree = await page.accessibility.snapshot({ root: await page.$(selector), interestingOnly: false });
  const found = [];
  const walk = (node) => {
    if (kFieldRoles.has(node.role) && !kChinese.test(node.name || '')) found.push(`${node.role} "${node.name || ''}"`);
    (node.children || []).forEach(walk);
  };
  walk(tree);
  return found;
}

// Each place: how it is opened, its root, how it is closed.
const places = [
  { name: 'the main dialog', root: '.window.main' },
  { name: '快速建模', open: '#quick-model', root: '#quick-model-dialog', close: '#grid-exit' },
  { name: '承载力验算', open: '#capacity-check', root: '#capacity-dialog', close: '#check-cancel' },
  { name: '荷载组合', open: '#combinations', root: '#combination-dialog', close: '#combination-cancel', rows: '#combination-add' },
  {
    name: '荷载工况',
    open: '#combinations',
    tab: '#load-case-tab',
    root: '#combination-dialog',
    close: '#combination-cancel',
    rows: '#load-case-add',
  },
  { name: '粘贴坐标', open: '#paste-bolts', root: '#paste-dialog', close: '#paste-dialog button[value="cancel"]' },
  { name: '计算书信息', open: '#report-info', root: '#report-info-dialog', close: '#report-info-dialog button[value="cancel"]' },
];

describe('field names', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  for (const place of places) {
    it(`${place.name}: every field has a Chinese name`, async () => {
      if (place.open) {
        await page.click(place.open);
        await page.waitForSelector(`${place.root}[open]`);
      }
      if (place.tab) await page.click(place.tab);
      // A row of the table, whose cells are fields too.
      if (place.rows) await page.click(place.rows);
      assert.deepEqual(await unnamed(page, place.root), []);
      if (place.close) await closedBy(page, place.root, () => page.click(place.close));
    });
  }

  it('the paste preview: every field has a Chinese name', async () => {
    await page.click('#combinations');
    await page.waitForSelector('#combination-dialog[open]');
    await page.click('#combination-paste');
    await page.waitForSelector('#combination-paste-dialog[open]');
    assert.deepEqual(await unnamed(page, '#combination-paste-dialog'), []);
    await closedBy(page, '#combination-paste-dialog', () => page.click('#combination-paste-dialog button[value="cancel"]'));
    await closedBy(page, '#combination-dialog', () => page.click('#combination-cancel'));
  });
});
