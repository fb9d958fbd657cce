// The combination table on the page: the 荷载组合 dialog edits the rows, γ0
// and the all-rows option of the case, as one undoable step; the load fields
// edit its first row; the page names the governing row; and the report and
// summary are vemo-calc's for the case the page saves.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, takeMessage, uploadCase, calculated, downloadOf } = browser;

const casesDir = path.join(__dirname, '..', '..', 'tests', 'cli', 'cases');

function vemoCalc(args) {
  const run = spawnSync(process.env.VEMO_CALC, args, { maxBuffer: 1 << 24 });
  assert.equal(run.status, 0, run.stderr.toString());
  return run.stdout;
}

async function addBolt(page, x, y) {
  await typeInto(page, '#x', x);
  await typeInto(page, '#y', y);
  await page.click('#add');
}

const note = (page) =>
  page.$eval('#combination-note', (element) => (element.hidden ? null : element.textContent));

async function openDialog(page, button = '#combinations') {
  await page.click(button);
  await page.waitForSelector('#combination-dialog[open]');
}

// The dialog's rows as shown: [name, situation key, N, V, M].
const dialogRows = (page) =>
  page.$$eval('#combination-rows tr', (rows) =>
    rows.map((row) => [
      row.querySelector('input.name').value,
      row.querySelector('select').value,
      ...Array.from(row.querySelectorAll('input[data-load]'), (input) => input.value),
    ]),
  );

// Types a row's texts into the dialog's selected row (row is 1-based).
async function typeRow(page, row, [name, situation, n, v, m]) {
  const at = `#combination-rows tr:nth-child(${row})`;
  await typeInto(page, `${at} input.name`, name);
  await page.select(`${at} select`, situation);
  for (const [key, text] of [['N', n], ['V', v], ['M', m]]) await typeInto(page, `${at} input[data-load="${key}"]`, text);
}

async function closeDialog(page, button) {
  await page.click(button);
  await page.waitForSelector('#combination-dialog:not([open])');
}

describe('load combinations on the page', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  // Two bolts 100 apart in shear, V only: each bolt takes V/2, so the row
  // with the largest V governs by force: row 2 (V 30, 15 kN a bolt).
  async function threeRows() {
    await addBolt(page, '0', '0');
    await addBolt(page, '100', '0');
    await typeInto(page, '#load-v', '10');
    await openDialog(page, '#combinations-beside');
    assert.deepEqual(await dialogRows(page), [['', 'persistent', '', '10', '']]);
    await page.click('#combination-add');
    await typeRow(page, 2, ['左震', 'seismic', '', '30', '']);
    await page.click('#combination-add');
    await typeRow(page, 3, ['', 'vertical-seismic', '0', '20', '0']);
    await page.select('#combination-gamma0', '1.1');
    await closeDialog(page, '#combination-ok');
  }

  it('takes rows typed into the dialog, names the governing row, and reports as vemo-calc does', async () => {
    await threeRows();
    assert.equal(await note(page), '共3组荷载组合');
    assert.equal(await page.$eval('#load-v', (field) => field.value), '10');

    await calculated(page, () => page.click('#calculate'));
    assert.equal(await note(page), '共3组荷载组合，控制组合：第2组');
    const report = await downloadOf(page, '#download-report');
    const saved = path.join(browser.artifacts, 'three-rows.json');
    fs.writeFileSync(saved, (await downloadOf(page, '#save-case')).bytes);
    const savedCase = JSON.parse(fs.readFileSync(saved, 'utf8'));
    assert.equal(savedCase.gamma0, '1.1');
    assert.deepEqual(
      savedCase.combinations.map((row) => [row.name, row.situation, row.N, row.V, row.M]),
      [
        ['', 'persistent', '', '10', ''],
        ['左震', 'seismic', '', '30', ''],
        ['', 'vertical-seismic', '0', '20', '0'],
      ],
    );
    assert.ok(report.bytes.equals(vemoCalc([saved])), 'the reports differ');

    const summary = JSON.parse(vemoCalc(['--summary', saved]).toString('utf8'));
    assert.equal(summary.governingRow, 2);
    assert.equal(summary.maxForce, 15);
    assert.deepEqual(
      summary.rows.map((row) => row.maxForce),
      [5, 15, 10],
    );

    // A change of the first row by its field: the report is out of date and
    // names no row any more.
    await typeInto(page, '#load-v', '40');
    assert.equal(await note(page), '共3组荷载组合');
    await calculated(page, () => page.click('#calculate'));
    assert.equal(await note(page), '共3组荷载组合，控制组合：第1组');
  });

  it('undoes and redoes the dialog as one step, and keeps the table across a reload', async () => {
    await threeRows();
    await page.click('#undo');
    assert.equal(await note(page), null);
    await openDialog(page);
    assert.deepEqual(await dialogRows(page), [['', 'persistent', '', '10', '']]);
    await closeDialog(page, '#combination-cancel');
    await page.click('#redo');
    assert.equal(await note(page), '共3组荷载组合');

    const answered = [];
    const onDialog = (dialog) => {
      answered.push(dialog.type());
      dialog.accept(); // leave, the changes unsaved
    };
    page.on('dialog', onDialog);
    await page.reload();
    await page.waitForSelector('body[data-state="ready"]');
    page.off('dialog', onDialog);
    assert.deepEqual(answered, ['beforeunload']);
    assert.equal(await note(page), '共3组荷载组合');
    await openDialog(page);
    assert.deepEqual(await dialogRows(page), [
      ['', 'persistent', '', '10', ''],
      ['左震', 'seismic', '', '30', ''],
      ['', 'vertical-seismic', '0', '20', '0'],
    ]);
    assert.equal(await page.$eval('#combination-gamma0', (select) => select.value), '1.1');
    await closeDialog(page, '#combination-cancel');
  });

  it('moves and deletes the selected row; 取消 leaves the case as it was', async () => {
    await threeRows();
    await openDialog(page);
    await page.click('#combination-rows tr:nth-child(3) td:first-child');
    await page.click('#combination-up');
    await page.click('#combination-up');
    assert.deepEqual(
      (await dialogRows(page)).map((row) => row[3]),
      ['20', '10', '30'],
    );
    assert.equal(await page.$eval('#combination-up', (button) => button.disabled), true);
    await page.click('#combination-down');
    await page.click('#combination-delete');
    assert.deepEqual(
      (await dialogRows(page)).map((row) => row[3]),
      ['10', '30'],
    );
    await closeDialog(page, '#combination-cancel');
    assert.equal(await note(page), '共3组荷载组合');

    await openDialog(page);
    await page.click('#combination-rows tr:nth-child(1) td:first-child');
    await page.click('#combination-down');
    await closeDialog(page, '#combination-ok');
    // The first row is now V 30, and the fields show it.
    assert.equal(await page.$eval('#load-v', (field) => field.value), '30');
    await page.click('#undo');
    assert.equal(await page.$eval('#load-v', (field) => field.value), '10');
  });

  it('opens T1 as 15 rows and names row 12, as the shared document has it', async () => {
    await uploadCase(page, path.join(casesDir, 'combinations-t1.json'));
    await page.waitForFunction(() => document.getElementById('load-n').value === '-26');
    assert.equal(await note(page), '共15组荷载组合');
    await calculated(page, () => page.click('#calculate'));
    assert.equal(await note(page), '共15组荷载组合，控制组合：第12组');
    const frame = await (await page.$('#report-view')).contentFrame();
    const text = await frame.$eval('body', (body) => body.innerText);
    assert.match(text, /115\.578/);
    // u = 0.95199, printed rounded up as every utilisation of the report.
    assert.match(text, /0\.952/);
    assert.doesNotMatch(text, /0\.951/);
  });

  it('refuses a case whose row text a field cannot show, naming the row and the field', async () => {
    await addBolt(page, '1', '1');
    const file = path.join(browser.artifacts, 'line-break-row.json');
    fs.writeFileSync(
      file,
      JSON.stringify({
        combinations: [
          { name: 'a', situation: 'persistent', N: '1', V: '2', M: '3' },
          { name: 'b', situation: 'seismic', N: '1', V: '1\n0', M: '3' },
        ],
        bolts: [[0, 0], [100, 0]],
      }),
    );
    await (await page.$('#case-file')).uploadFile(file);
    assert.match(await takeMessage(page), /^算例文件中第2组荷载组合的V的文本含有换行符/);
    assert.deepEqual(
      await page.$$eval('#bolt-rows tr', (rows) => rows.length),
      1,
    );
    assert.equal(await note(page), null);
  });
});
