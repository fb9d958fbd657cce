// The bolt list's selection, as the desktop's: a click selects one bolt,
// Ctrl+click adds or takes out one, Shift+click selects a run of them; 删除
// and the Delete key delete every selected bolt as one step; 修改 changes the
// bolt clicked last. The list is a grid of rows, selected rows marked so.
//
// Environment: what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto } = browser;

const xs = (page) => page.$$eval('#bolt-rows tr', (rows) => rows.map((row) => row.cells[1].textContent));
const selectedRows = (page) =>
  page.$$eval('#bolt-rows tr', (rows) => rows.flatMap((row, i) => (row.getAttribute('aria-selected') === 'true' ? [i + 1] : [])));

async function fiveBolts(page) {
  for (const x of ['1', '2', '3', '4', '5']) {
    await typeInto(page, '#x', x);
    await typeInto(page, '#y', '0');
    await page.click('#add');
  }
}

async function clickRow(page, row, modifier = null) {
  if (modifier) await page.keyboard.down(modifier);
  await page.click(`#bolt-rows tr:nth-child(${row}) td:nth-child(2)`);
  if (modifier) await page.keyboard.up(modifier);
}

// Each case: the clicks ([row, modifier]), the rows then selected, how they
// are deleted, and the bolts left (their x).
const cases = [
  { name: 'one bolt, 删除', clicks: [[2]], selected: [2], by: 'button', left: ['1', '3', '4', '5'] },
  { name: 'Ctrl+click adds, Delete', clicks: [[1], [3, 'Control'], [5, 'Control']], selected: [1, 3, 5], by: 'key', left: ['2', '4'] },
  { name: 'Ctrl+click takes out', clicks: [[1], [3, 'Control'], [1, 'Control']], selected: [3], by: 'key', left: ['1', '2', '4', '5'] },
  { name: 'Shift+click runs from the last clicked', clicks: [[4], [2, 'Shift']], selected: [2, 3, 4], by: 'button', left: ['1', '5'] },
];

describe('the bolt list', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  it('is a grid with its rows, named by its Chinese name', async () => {
    await fiveBolts(page);
    const tree = await page.accessibility.snapshot({ root: await page.$('#bolt-list'), interestingOnly: false });
    assert.equal(tree.role, 'grid');
    assert.equal(tree.name, '螺栓坐标');
    const rows = [];
    const walk = (node) => {
      if (node.role === 'row') rows.push(node);
      (node.children || []).forEach(walk);
    };
    walk(tree);
    assert.equal(rows.length, 6); // the heading and five bolts
  });

  for (const c of cases) {
    it(`${c.name}: the selected bolts deleted as one step`, async () => {
      await fiveBolts(page);
      for (const [row, modifier] of c.clicks) await clickRow(page, row, modifier);
      assert.deepEqual(await selectedRows(page), c.selected);
      if (c.by === 'key') {
        await page.focus('#bolt-list');
        await page.keyboard.press('Delete');
      } else {
        await page.click('#delete');
      }
      assert.deepEqual(await xs(page), c.left.map((x) => `${x}.000`));
      await page.click('#undo');
      assert.deepEqual(await xs(page), ['1.000', '2.000', '3.000', '4.000', '5.000']);
    });
  }

  it('修改 changes the bolt clicked last', async () => {
    await fiveBolts(page);
    await clickRow(page, 2);
    await clickRow(page, 4, 'Control');
    await typeInto(page, '#x', '9');
    await page.click('#modify');
    assert.deepEqual(await xs(page), ['1.000', '2.000', '3.000', '9.000', '5.000']);
  });
});
