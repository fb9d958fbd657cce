// The page's commands as the desktop's dialog has them: the bolt table's
// editing rules, quick modeling, the type and kind, the messages, case files,
// the report view, and the page opened as a file.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, takeMessage, messageShown, uploadCase, calculated, downloadOf } = browser;

const listRows = (page) =>
  page.$$eval('#bolt-rows tr', (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent)));

async function addBolt(page, x, y) {
  await typeInto(page, '#x', x);
  await typeInto(page, '#y', y);
  await page.click('#add');
}

async function applyGrid(page, rows, columns, rowSpacing, columnSpacing) {
  await page.click('#quick-model');
  await typeInto(page, '#grid-rows', rows);
  await typeInto(page, '#grid-columns', columns);
  await typeInto(page, '#grid-row-spacing', rowSpacing);
  await typeInto(page, '#grid-column-spacing', columnSpacing);
  await page.click('#grid-apply');
}

describe('page commands', () => {
  let session;
  let page;
  browser.sharedPage((started) => {
    session = started;
    page = started.page;
  });

  it('adds bolts; an empty field or a duplicate changes nothing, a coordinate beyond range is refused', async () => {
    await addBolt(page, '0', '0');
    await addBolt(page, '12.5', '');
    await addBolt(page, '0', '0');
    await addBolt(page, '1e999', '0');
    assert.equal(await takeMessage(page), '输入的螺栓坐标超出了数值范围，不是有限数。请检查X、Y中的数值。');
    await addBolt(page, '１２.５', '-3');
    assert.deepEqual(await listRows(page), [
      ['1', '0.000', '0.000'],
      ['2', '12.500', '-3.000'],
    ]);
  });

  it('modifies and deletes the selected bolt', async () => {
    for (const [x, y] of [['0', '0'], ['100', '0'], ['0', '200']]) await addBolt(page, x, y);
    await page.click('#modify'); // nothing selected
    await page.click('#bolt-rows tr:nth-child(2)');
    await addBolt(page, '0', '200'); // a duplicate: Add refuses, the selection stays
    await page.click('#modify'); // (0, 200) is taken: refused too
    await typeInto(page, '#x', '150');
    await page.click('#modify');
    assert.deepEqual(await listRows(page), [
      ['1', '0.000', '0.000'],
      ['2', '150.000', '200.000'],
      ['3', '0.000', '200.000'],
    ]);
    await page.click('#delete'); // the list was refilled: nothing selected
    await page.click('#bolt-rows tr:nth-child(1)');
    await page.click('#delete');
    assert.deepEqual(await listRows(page), [
      ['1', '150.000', '200.000'],
      ['2', '0.000', '200.000'],
    ]);
  });

  it('delete all empties the list and the drawing at once', async () => {
    await addBolt(page, '0', '0');
    await addBolt(page, '100', '0');
    await page.waitForFunction(() => document.getElementById('layout').dataset.drawn === '2');
    // In the same task as the click: no bolt that is gone stays drawn.
    const after = await page.evaluate(() => {
      document.getElementById('delete-all').click();
      const canvas = document.getElementById('layout');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      return { drawn: canvas.dataset.drawn, allWhite: pixels.every((value) => value === 255) };
    });
    assert.deepEqual(after, { drawn: '0', allWhite: true });
    assert.deepEqual(await listRows(page), []);
  });

  it('the type radios name the chosen type', async () => {
    await page.click('#type-right');
    assert.equal(await page.$eval('#status', (s) => s.value), '您选择了：第二种（右侧）类型计算；程序提醒您螺栓宜对称布置');
    await page.click('#type-left');
    assert.equal(await page.$eval('#status', (s) => s.value), '您选择了：第一种（左侧）类型计算；程序提醒您螺栓宜对称布置');
  });

  it('quick modeling applies a grid, shown once the dialog closes', async () => {
    await addBolt(page, '9', '9');
    await applyGrid(page, '2', '3', '80', '');
    assert.equal(await takeMessage(page), '有未填入的数据！');
    await typeInto(page, '#grid-column-spacing', '100');
    await page.click('#grid-apply');
    assert.equal(await messageShown(page), false);
    assert.equal(await page.$eval('#grid-status', (s) => s.value), '已应用，2行，3列，行距：80，列距：100');
    assert.deepEqual(await listRows(page), [['1', '9.000', '9.000']]);
    await page.click('#grid-exit');
    await page.waitForSelector('#quick-model-dialog:not([open])');
    await page.waitForFunction(() => document.querySelectorAll('#bolt-rows tr').length === 6);
    assert.deepEqual(await listRows(page), [
      ['1', '0.000', '0.000'],
      ['2', '100.000', '0.000'],
      ['3', '200.000', '0.000'],
      ['4', '0.000', '80.000'],
      ['5', '100.000', '80.000'],
      ['6', '200.000', '80.000'],
    ]);
  });

  it('a hundred bolts are the most, by quick modeling and by Add', async () => {
    await applyGrid(page, '11', '10', '10', '10');
    assert.equal(await takeMessage(page), '网格螺栓数超过上限100个（行数×列数不能大于100），未应用。');
    await typeInto(page, '#grid-rows', '10');
    await page.click('#grid-apply');
    await page.keyboard.press('Escape'); // Escape leaves the dialog as 退出 does
    await page.waitForFunction(() => document.querySelectorAll('#bolt-rows tr').length === 100);
    await addBolt(page, '-1', '-1');
    assert.equal(await takeMessage(page), '螺栓数量已达上限（100个），不能再添加。');
    assert.equal((await listRows(page)).length, 100);
  });

  // Coordinates pasted into the paste dialog, appended to the table as it stands.
  const pasteCases = [
    {
      name: 'rows copied from a spreadsheet, heading skipped',
      table: [],
      text: 'X(mm)\tY(mm)\r\n0\t0\r\n100\t-20.5\r\n\r\n',
      message: '已添加2个螺栓。',
      rows: [['1', '0.000', '0.000'], ['2', '100.000', '-20.500']],
    },
    {
      name: 'commas, semicolons, blanks and full-width digits',
      table: [],
      text: '１００，２００\n"5";"6"\n  7   8  ',
      message: '已添加3个螺栓。',
      rows: [['1', '100.000', '200.000'], ['2', '5.000', '6.000'], ['3', '7.000', '8.000']],
    },
    {
      name: 'duplicates skipped',
      table: [['0', '0']],
      text: '0 0\n50 50\n50 50',
      message: '已添加1个螺栓。第1、3行与已有螺栓重合，已跳过。',
      rows: [['1', '0.000', '0.000'], ['2', '50.000', '50.000']],
    },
    {
      name: 'a bad row refuses the whole paste',
      table: [['1', '1']],
      text: '0\t0\n12mm\t5\n',
      message: '第2行不是X、Y两个数：“12mm\t5”。未添加任何螺栓。',
      rows: [['1', '1.000', '1.000']],
    },
    {
      name: 'nothing to add',
      table: [],
      text: 'X\tY\n',
      message: '没有找到坐标：每行应为X、Y两个数，以制表符、逗号、分号或空格分开。',
      rows: [],
    },
  ];
  for (const c of pasteCases) {
    it(`paste: ${c.name}`, async () => {
      for (const [x, y] of c.table) await addBolt(page, x, y);
      await page.click('#paste-bolts');
      await page.$eval('#paste-text', (area, text) => {
        area.value = text;
      }, c.text);
      await page.click('#paste-append');
      assert.equal(await takeMessage(page), c.message);
      assert.deepEqual(await listRows(page), c.rows);
    });
  }

  it('paste: Ctrl+V outside the fields; a bolt past the hundredth refuses the whole paste', async () => {
    await applyGrid(page, '11', '9', '10', '10');
    await page.click('#grid-exit');
    await page.waitForFunction(() => document.querySelectorAll('#bolt-rows tr').length === 99);
    const paste = (text) =>
      page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.getElementById('bolt-list').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
      }, text);
    await paste('1000 0\n1001 0');
    assert.equal(await takeMessage(page), '第2行将是第101个螺栓，超过上限100个。未添加任何螺栓。');
    assert.equal((await listRows(page)).length, 99);
    await paste('1000 0');
    assert.equal(await takeMessage(page), '已添加1个螺栓。');
    assert.deepEqual((await listRows(page))[99], ['100', '1000.000', '0.000']);
  });

  it('a run stopped by a check says why', async () => {
    await typeInto(page, '#load-n', '');
    await typeInto(page, '#load-v', '');
    await typeInto(page, '#load-m', '');
    await page.click('#calculate');
    assert.equal(await takeMessage(page), '请输入作用力！');
    await typeInto(page, '#load-n', '100');
    await page.click('#calculate');
    assert.equal(await takeMessage(page), '未输入螺栓！');
  });

  it('a saved case opens to the same table, type, kind and loads', async () => {
    await addBolt(page, '-0', '-1e-310');
    await addBolt(page, '0.1', '123456789.123456789');
    await page.click('#type-right');
    await page.click('#kind-ordinary');
    await typeInto(page, '#load-n', '100');
    await typeInto(page, '#load-v', '<五十>');
    await typeInto(page, '#load-m', '');
    const saved = await downloadOf(page, '#save-case');
    const before = await listRows(page);

    await page.click('#delete-all');
    await page.click('#type-left');
    await page.click('#kind-high-strength');
    await typeInto(page, '#load-v', '');
    const file = path.join(browser.artifacts, 'saved-case.json');
    fs.writeFileSync(file, saved.bytes);
    await uploadCase(page, file);
    await page.waitForFunction(() => document.querySelectorAll('#bolt-rows tr').length === 2);
    assert.deepEqual(await listRows(page), before);
    assert.deepEqual(
      await page.evaluate(() => ['type-right', 'kind-ordinary'].map((id) => document.getElementById(id).checked)),
      [true, true],
    );
    assert.deepEqual(
      await page.evaluate(() => ['load-n', 'load-v', 'load-m'].map((id) => document.getElementById(id).value)),
      ['100', '<五十>', ''],
    );
    // Saved again, the same file: every coordinate came back bit for bit.
    assert.ok((await downloadOf(page, '#save-case')).bytes.equals(saved.bytes));
  });

  it('an opened capacity check goes into the runs and the saved case until turned off', async () => {
    const example = path.join(__dirname, '..', '..', 'examples', 'shear-friction-check.json');
    await uploadCase(page, example);
    await page.waitForSelector('#check-note:not([hidden])');
    const saved = JSON.parse((await downloadOf(page, '#save-case')).bytes.toString('utf8'));
    // Written out in full by the core: every member the example gives, as given.
    for (const [key, value] of Object.entries(JSON.parse(fs.readFileSync(example, 'utf8')).check)) {
      assert.deepEqual(saved.check[key], value, key);
    }
    await calculated(page, () => page.click('#calculate'));
    const frame = await (await page.$('#report-view')).contentFrame();
    assert.match(await frame.$eval('body', (body) => body.innerText), /承载力/);

    await page.click('#capacity-check');
    await page.waitForSelector('#capacity-dialog[open]');
    await page.click('#check-enabled');
    await page.click('#check-ok');
    await page.waitForSelector('#capacity-dialog:not([open])');
    assert.equal(await page.$eval('#check-note', (note) => note.hidden), true);
    assert.equal('check' in JSON.parse((await downloadOf(page, '#save-case')).bytes.toString('utf8')), false);
  });

  it('shows the report with its colours and downloads its exact bytes', async () => {
    await addBolt(page, '0', '0');
    await addBolt(page, '100', '0');
    await typeInto(page, '#load-n', '100');
    await typeInto(page, '#load-v', '50');
    await typeInto(page, '#load-m', '20');
    await page.click('#type-left');
    await calculated(page, () => page.click('#calculate'));
    const shown = await page.$eval('#report-view', (frame) => frame.srcdoc);
    assert.match(shown, /style='[^']*color:/);
    assert.doesNotMatch(shown, /style='[^']*color=/);
    const report = await downloadOf(page, '#download-report');
    assert.match(report.bytes.toString('latin1'), /style='[^']*color=/);
    const frame = await (await page.$('#report-view')).contentFrame();
    assert.match(await frame.$eval('body', (body) => body.innerText), /计算螺栓形心/);
  });

  it('works opened as a file', async () => {
    const filePage = await browser.openPage(session.browser, pathToFileURL(path.join(browser.site, 'index.html')).href);
    await typeInto(filePage, '#x', '0');
    await typeInto(filePage, '#y', '0');
    await filePage.click('#add');
    await typeInto(filePage, '#x', '100');
    await filePage.click('#add');
    await typeInto(filePage, '#load-n', '100');
    await calculated(filePage, () => filePage.click('#calculate'));
    assert.deepEqual(filePage.pageErrors, []);
    await filePage.close();
  });
});
