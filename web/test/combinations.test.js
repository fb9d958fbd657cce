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
const { typeInto, takeMessage, closedBy, uploadCase, calculated, downloadOf } = browser;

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
      row.querySelector('[data-key="name"]').value,
      row.querySelector('[data-key="situation"]').value,
      ...['N', 'V', 'M'].map((key) => row.querySelector(`[data-key="${key}"]`).value),
    ]),
  );

// Types a row's texts into the dialog's selected row (row is 1-based).
async function typeRow(page, row, [name, situation, n, v, m]) {
  const at = `#combination-rows tr:nth-child(${row})`;
  await typeInto(page, `${at} [data-key="name"]`, name);
  await page.select(`${at} [data-key="situation"]`, situation);
  for (const [key, text] of [['N', n], ['V', v], ['M', m]]) await typeInto(page, `${at} [data-key="${key}"]`, text);
}

async function closeDialog(page, button) {
  await closedBy(page, '#combination-dialog', () => page.click(button));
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

  // γ0 = 1.1 / 1.0 / 0.9 for safety grades 一 / 二 / 三, 1.0 by default.
  it('shows γ0 with the safety grade it stands for', async () => {
    await openDialog(page);
    const choices = await page.$$eval('#combination-gamma0 option', (options) =>
      options.map((option) => [option.value, option.textContent]),
    );
    assert.deepEqual(choices, [
      ['0.9', '0.9（安全等级三级）'],
      ['1.0', '1.0（安全等级二级）'],
      ['1.1', '1.1（安全等级一级）'],
    ]);
    assert.equal(
      await page.$eval('#combination-gamma0', (select) => select.selectedOptions[0].textContent),
      '1.0（安全等级二级）',
    );
    await closeDialog(page, '#combination-cancel');
  });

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

  // An analysis program's export: compression positive, N and N·mm, a
  // header line. Negated and converted: 38000 N of compression is N −38 kN.
  const exported = '名称\tN\tV\tM\n1.3D+1.5L\t38000\t57000\t76000000\n1.0D+1.5W1\t-40000\t15000\t-110000000\n';

  async function pasteInto(page, text, { negateN = false, force = 0, moment = 0 } = {}) {
    await page.click('#combination-paste');
    await page.waitForSelector('#combination-paste-dialog[open]');
    await page.$eval('#combination-paste-text', (area, pasted) => {
      area.value = pasted;
      area.dispatchEvent(new Event('input', { bubbles: true }));
    }, text);
    if (negateN) await page.click('#combination-paste-negate-n');
    await page.select('#combination-paste-force', String(force));
    await page.select('#combination-paste-moment', String(moment));
  }
  const preview = (page) =>
    page.$$eval('#combination-paste-rows tr', (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent)));

  it('pastes an exported table with a header, a negated column and other units, shown before it is taken', async () => {
    await addBolt(page, '0', '0');
    await openDialog(page);
    const units = await page.$$eval('#combination-paste-force option, #combination-paste-moment option', (options) =>
      options.map((option) => option.textContent),
    );
    assert.deepEqual(units, ['kN', 'N', 'kN·m', 'kN·mm', 'N·mm']);
    await pasteInto(page, exported, { negateN: true, force: 1, moment: 2 });
    assert.deepEqual(await preview(page), [
      ['2', '1.3D+1.5L', '非抗震', '-38', '57', '76'],
      ['3', '1.0D+1.5W1', '非抗震', '40', '15', '-110'],
    ]);
    await closedBy(page, '#combination-paste-dialog', () => page.click('#combination-paste-replace'));
    assert.deepEqual(await dialogRows(page), [
      ['1.3D+1.5L', 'persistent', '-38', '57', '76'],
      ['1.0D+1.5W1', 'persistent', '40', '15', '-110'],
    ]);
    await closeDialog(page, '#combination-ok');
    assert.equal(await note(page), '共2组荷载组合');
    assert.equal(await page.$eval('#load-n', (field) => field.value), '-38');
    await page.click('#undo');
    assert.equal(await note(page), null);
    assert.equal(await page.$eval('#load-n', (field) => field.value), '');
  });

  it('shows why a pasted table is refused and takes nothing from it', async () => {
    await openDialog(page);
    await pasteInto(page, '1\t2\t3\n4\t5x\t6\n');
    assert.deepEqual(await preview(page), []);
    assert.match(await page.$eval('#combination-paste-status', (status) => status.value), /第2行.*5x/);
    assert.equal(await page.$eval('#combination-paste-replace', (button) => button.disabled), true);
    assert.equal(await page.$eval('#combination-paste-append', (button) => button.disabled), true);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#combination-paste-dialog:not([open])');
    assert.deepEqual(await dialogRows(page), [['', 'persistent', '', '', '']]);
    await closeDialog(page, '#combination-cancel');
  });

  // Ctrl+V with the clipboard holding text, as a user presses it.
  async function ctrlV(text) {
    await page.browserContext().overridePermissions(new URL(page.url()).origin, [
      'clipboard-read',
      'clipboard-write',
      'clipboard-sanitized-write',
    ]);
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
  }
  const caseRows = () =>
    page.$$eval('#load-case-rows tr', (rows) =>
      rows.map((row) => ['name', 'action', 'N', 'V', 'M'].map((key) => row.querySelector(`[data-key="${key}"]`).value)),
    );

  // Ctrl+V anywhere in the dialog opens the preview of the tab shown with
  // the clipboard's table, as 粘贴… does; a cell keeps a single text as its own.
  const ctrlVCases = [
    { name: 'the dialog just opened', tab: 'combination', focus: null },
    { name: 'a cell', tab: 'combination', focus: '#combination-rows tr:nth-child(1) [data-key="V"]' },
    { name: 'the 荷载工况 tab', tab: 'load-case', focus: '#load-case-add' },
    { name: 'a load case’s cell', tab: 'load-case', focus: '#load-case-rows tr:nth-child(1) [data-key="N"]' },
  ];
  const pasted = {
    combination: {
      text: exported,
      caption: '粘贴荷载组合',
      preview: [
        ['2', '1.3D+1.5L', '非抗震', '38000', '57000', '76000000'],
        ['3', '1.0D+1.5W1', '非抗震', '-40000', '15000', '-110000000'],
      ],
      rows: () => dialogRows(page),
      taken: [
        ['1.3D+1.5L', 'persistent', '38000', '57000', '76000000'],
        ['1.0D+1.5W1', 'persistent', '-40000', '15000', '-110000000'],
      ],
    },
    'load-case': {
      text: '名称\t类型\tN\tV\tM\nD\tG\t-20\t30\t40\nW1\tW\t40\t-10\t-100\n',
      caption: '粘贴荷载工况',
      preview: [
        ['2', 'D', '永久', '', '', '', '-20', '30', '40'],
        // A wind case's defaults shown: group W, ψc 0.6.
        ['3', 'W1', '风', 'W', '0.6', '', '40', '-10', '-100'],
      ],
      rows: caseRows,
      taken: [
        ['D', 'G', '-20', '30', '40'],
        ['W1', 'W', '40', '-10', '-100'],
      ],
    },
  };
  for (const c of ctrlVCases) {
    it(`Ctrl+V in ${c.name} pastes through the preview`, async () => {
      const want = pasted[c.tab];
      await openDialog(page);
      await page.click(`#${c.tab}-tab`);
      if (c.tab === 'load-case') await page.click('#load-case-add');
      if (c.focus) await page.focus(c.focus);
      await ctrlV(want.text);
      await page.waitForSelector('#combination-paste-dialog[open]');
      assert.equal(await page.$eval('#combination-paste-caption', (caption) => caption.textContent), want.caption);
      assert.equal(await page.$eval('#combination-paste-text', (area) => area.value), want.text);
      assert.deepEqual(await preview(page), want.preview);
      await closedBy(page, '#combination-paste-dialog', () => page.click('#combination-paste-replace'));
      assert.deepEqual(await want.rows(), want.taken);
      await closeDialog(page, '#combination-cancel');
    });
  }

  it('Ctrl+V of a single text in a cell types it there, with no preview', async () => {
    await openDialog(page);
    await page.focus('#combination-rows tr:nth-child(1) [data-key="N"]');
    await ctrlV('12.5');
    await page.waitForFunction(() => document.querySelector('#combination-rows [data-key="N"]').value === '12.5');
    assert.equal(await page.$eval('#combination-paste-dialog', (dialog) => dialog.open), false);
    await closeDialog(page, '#combination-cancel');
  });

  // T1 of the shared load-combination document, as load cases.
  const t1Cases = 'D\tG\t-20\t30\t40\nL\tQr\t-8\t12\t16\nW1\tW\t40\t-10\t-100\nW2\tW\t-6\t4\t12\n';
  const t1Rows = [
    ['1.3D', '-26', '39', '52'],
    ['1.3D+1.5L', '-38', '57', '76'],
    ['1.3D+1.5L+0.9W1', '-2', '48', '-14'],
    ['1.3D+1.5L+0.9W2', '-43.4', '60.6', '86.8'],
    ['1.3D+1.5W1', '34', '24', '-98'],
    ['1.3D+1.5W1+1.05L', '25.6', '36.6', '-81.2'],
    ['1.3D+1.5W2', '-35', '45', '70'],
    ['1.3D+1.5W2+1.05L', '-43.4', '57.6', '86.8'],
    ['1.0D+1.5L', '-32', '48', '64'],
    ['1.0D+1.5L+0.9W1', '4', '39', '-26'],
    ['1.0D+1.5L+0.9W2', '-37.4', '51.6', '74.8'],
    ['1.0D+1.5W1', '40', '15', '-110'],
    ['1.0D+1.5W1+1.05L', '31.6', '27.6', '-93.2'],
    ['1.0D+1.5W2', '-29', '36', '58'],
    ['1.0D+1.5W2+1.05L', '-37.4', '48.6', '74.8'],
  ];
  // The generator writes its exact sums with three decimals.
  const t1Generated = t1Rows.map(([name, ...loads]) => [name, ...loads.map((text) => Number(text).toFixed(3))]);
  const shownRows = async () => (await dialogRows(page)).map(([name, , n, v, m]) => [name, n, v, m]);

  async function generateFrom(text) {
    await page.click('#load-case-tab');
    await page.click('#load-case-paste');
    await page.waitForSelector('#combination-paste-dialog[open]');
    await page.$eval('#combination-paste-text', (area, pasted) => {
      area.value = pasted;
      area.dispatchEvent(new Event('input', { bubbles: true }));
    }, text);
    await closedBy(page, '#combination-paste-dialog', () => page.click('#combination-paste-replace'));
    await page.click('#generate-combinations');
    await page.waitForSelector('#combination-panel:not([hidden])');
  }

  it('generates T1 from its load cases, follows a change of a case, and names row 12', async () => {
    await uploadCase(page, path.join(casesDir, 'combinations-t1.json')); // R4, tension, the check
    await page.waitForFunction(() => document.getElementById('load-n').value === '-26');
    await openDialog(page);
    await closeDialog(page, '#combination-cancel');
    await openDialog(page);
    await page.click('#combination-rows tr:nth-child(1) td:first-child');
    await page.click('#combination-delete'); // the table no longer T1's
    await generateFrom(t1Cases);
    assert.deepEqual(await shownRows(), t1Generated);
    assert.deepEqual(
      (await dialogRows(page)).map((row) => row[1]),
      t1Rows.map(() => 'persistent'),
    );

    // W1's N changed: the generated rows follow (row 12: 1.0×(−20)＋1.5×50).
    await page.click('#load-case-tab');
    await typeInto(page, '#load-case-rows tr:nth-child(3) [data-key="N"]', '50');
    await page.click('#combination-tab');
    assert.equal((await shownRows())[11][1], '55.000');
    await page.click('#load-case-tab');
    await typeInto(page, '#load-case-rows tr:nth-child(3) [data-key="N"]', '40');
    await page.click('#combination-tab');
    assert.deepEqual(await shownRows(), t1Generated);
    await closeDialog(page, '#combination-ok');

    assert.equal(await note(page), '共15组荷载组合');
    await calculated(page, () => page.click('#calculate'));
    assert.equal(await note(page), '共15组荷载组合，控制组合：第12组');
    const frame = await (await page.$('#report-view')).contentFrame();
    assert.match(await frame.$eval('body', (body) => body.innerText), /0\.952/); // 0.95199 rounded up

    // The case keeps the load cases, not their rows; its report is vemo-calc's.
    assert.equal(await page.$eval('#load-n', (field) => field.readOnly), true);
    const report = await downloadOf(page, '#download-report');
    const saved = path.join(browser.artifacts, 't1-cases.json');
    fs.writeFileSync(saved, (await downloadOf(page, '#save-case')).bytes);
    const savedCase = JSON.parse(fs.readFileSync(saved, 'utf8'));
    assert.deepEqual(
      savedCase.loadCases.map((c) => [c.name, c.action, c.N]),
      [['D', 'G', '-20'], ['L', 'Qr', '-8'], ['W1', 'W', '40'], ['W2', 'W', '-6']],
    );
    assert.equal(savedCase.combinations, undefined);
    assert.ok(report.bytes.equals(vemoCalc([saved])), 'the reports differ');

    await page.click('#undo'); // back to T1's rows as opened
    assert.equal(await page.$eval('#load-n', (field) => [field.readOnly, field.value].join()), 'false,-26');
    await page.click('#redo');
    await openDialog(page);
    await page.click('#load-case-tab');
    assert.equal(await page.$$eval('#load-case-rows tr', (rows) => rows.length), 4);
    await closeDialog(page, '#combination-cancel');
  });

  it('sums the factored cases exactly, and refuses a bad case naming it', async () => {
    await openDialog(page);
    await generateFrom('D\tG\t-20\t0\t0\nW\tW\t25\t0\t0\nL\tQ\t-8\t0\t0\n');
    const rows = await shownRows();
    assert.deepEqual(rows.find(([name]) => name === '1.3D+1.5W+1.05L'), ['1.3D+1.5W+1.05L', '3.100', '0.000', '0.000']);

    await page.click('#load-case-tab');
    await typeInto(page, '#load-case-rows tr:nth-child(2) [data-key="V"]', '12a');
    await page.click('#generate-combinations');
    const message = await takeMessage(page);
    assert.match(message, /W/);
    assert.match(message, /V/);
    assert.equal(await page.$eval('#load-case-status', (status) => status.value), message);
    await closeDialog(page, '#combination-cancel');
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
  // GB 50009's ψc and ψE of a floor live load, 0.7 and 0.5, and of wind, 0.6
  // and none: each row keeps its action's defaults, greyed, as rows are
  // added, deleted and moved around it.
  it('the load cases keep their ψc and ψE defaults shown as rows are added', async () => {
    await openDialog(page);
    await page.click('#load-case-tab');
    const defaults = () =>
      page.$$eval('#load-case-rows tr', (rows) =>
        rows.map((row) => ['psiC', 'psiE'].map((key) => row.querySelector(`[data-key="${key}"]`).placeholder)),
      );
    await page.click('#load-case-add');
    await page.select('#load-case-rows tr:nth-child(1) [data-key="action"]', 'Q');
    assert.deepEqual(await defaults(), [['0.7', '0.5']]);
    await page.click('#load-case-add');
    await page.select('#load-case-rows tr:nth-child(2) [data-key="action"]', 'W');
    assert.deepEqual(await defaults(), [['0.7', '0.5'], ['0.6', '']]);
    await page.click('#load-case-add');
    assert.deepEqual(await defaults(), [['0.7', '0.5'], ['0.6', ''], ['', '']]);
    await page.click('#load-case-rows tr:nth-child(1) td');
    await page.click('#load-case-down');
    assert.deepEqual(await defaults(), [['0.6', ''], ['0.7', '0.5'], ['', '']]);
    await page.click('#load-case-delete');
    assert.deepEqual(await defaults(), [['0.6', ''], ['', '']]);
    await closeDialog(page, '#combination-cancel');
  });
});
