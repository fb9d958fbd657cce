// 导入坐标… and 导出坐标…: a coordinate file read in the encoding it is in
// (UTF-8, GBK as Chinese Windows saves a CSV file, UTF-16 with its mark) by
// the core's coordinate-list rules, the message naming the file; the bolts
// written as the desktop writes them.
//
// Environment: what browser.js reads. Leaves the files in VEMO_ARTIFACTS.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { artifacts, typeInto, takeMessage, downloadOf } = browser;

const listed = (page) =>
  page.$$eval('#bolt-rows tr', (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent).slice(1)));

const gbk = (text) => {
  // What GBK writes for the heading's two characters, the rest ASCII.
  const bytes = { 螺: [0xc2, 0xdd], 栓: [0xcb, 0xa8] };
  return Buffer.from(Array.from(text).flatMap((c) => bytes[c] || [c.charCodeAt(0)]));
};

// Each file: its bytes, the bolts it adds, and the message after the file's name.
const files = [
  {
    name: 'utf8.csv',
    bytes: Buffer.from('\uFEFFX(mm),Y(mm)\r\n0,0\r\n100,0\r\n100,200\r\n', 'utf8'),
    bolts: [['0.000', '0.000'], ['100.000', '0.000'], ['100.000', '200.000']],
  },
  {
    name: 'gbk.csv',
    bytes: gbk('螺栓X,螺栓Y\n-50,25.5\n'),
    bolts: [['-50.000', '25.500']],
  },
  {
    name: 'utf16.txt',
    bytes: Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('X\tY\n1\t2\n3\t4\n', 'utf16le')]),
    bolts: [['1.000', '2.000'], ['3.000', '4.000']],
  },
];

describe('coordinate files', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  async function importFile(name, bytes) {
    const file = path.join(artifacts, name);
    fs.writeFileSync(file, bytes);
    await (await page.$('#coordinate-file')).uploadFile(file);
    return takeMessage(page);
  }

  for (const f of files) {
    it(`导入坐标 reads ${f.name}`, async () => {
      const message = await importFile(f.name, f.bytes);
      assert.match(message, new RegExp(`^导入“${f.name.replace('.', '\\.')}”：`));
      assert.deepEqual(await listed(page), f.bolts);
      // One step, undone as one.
      await page.click('#undo');
      assert.deepEqual(await listed(page), []);
    });
  }

  it('a file with a row that is not two numbers adds nothing and names the row', async () => {
    await typeInto(page, '#x', '7');
    await typeInto(page, '#y', '7');
    await page.click('#add');
    const message = await importFile('bad.csv', Buffer.from('1,2\n3,x\n'));
    assert.match(message, /^导入“bad\.csv”：第2行/);
    assert.deepEqual(await listed(page), [['7.000', '7.000']]);
  });

  it('导出坐标 writes the bolts as the desktop does, and says so when there are none', async () => {
    await page.click('#export-coordinates');
    assert.equal(await takeMessage(page), '未输入螺栓！');
    for (const [x, y] of [['0', '0'], ['0.1', '-2.5'], ['1e3', '200']]) {
      await typeInto(page, '#x', x);
      await typeInto(page, '#y', y);
      await page.click('#add');
    }
    const { name, bytes } = await downloadOf(page, '#export-coordinates');
    assert.equal(name, 'vemo-case.csv');
    assert.deepEqual(bytes, Buffer.from('\uFEFFX(mm),Y(mm)\r\n0,0\r\n0.1,-2.5\r\n1000,200\r\n', 'utf8'));
    // Read back, the same bolts.
    await page.click('#delete-all');
    await importFile(name, bytes);
    assert.deepEqual(await listed(page), [['0.000', '0.000'], ['0.100', '-2.500'], ['1000.000', '200.000']]);
  });
});
