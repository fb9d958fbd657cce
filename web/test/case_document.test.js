// The page's case as a document: case files read exactly as vemo-calc reads
// them (or refused), undo and redo of every change, the work kept in the
// browser across a reload, 新建, the question before unsaved changes are
// lost, and a report marked out of date the moment the inputs change.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, takeMessage, answerUnsaved, closedBy, uploadCase, calculated, downloadOf } = browser;

const listRows = (page) =>
  page.$$eval('#bolt-rows tr', (rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent)));

// Everything the main dialog shows of the case.
const shownCase = (page) =>
  page.evaluate(() => ({
    rows: Array.from(document.querySelectorAll('#bolt-rows tr'), (row) => Array.from(row.cells, (c) => c.textContent)),
    tension: document.getElementById('type-right').checked,
    ordinary: document.getElementById('kind-ordinary').checked,
    loads: ['load-n', 'load-v', 'load-m'].map((id) => document.getElementById(id).value),
    check: !document.getElementById('check-note').hidden,
  }));

function caseFile(name, contents) {
  const file = path.join(browser.artifacts, name);
  fs.writeFileSync(file, contents);
  return file;
}

async function addBolt(page, x, y) {
  await typeInto(page, '#x', x);
  await typeInto(page, '#y', y);
  await page.click('#add');
}

describe('case document', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  // A load text that a single-line field cannot show is never run as
  // another number: the file is refused, naming the text, and the page
  // stays as it was. Load cases are edited in single-line cells too.
  const dead = { name: 'D', action: 'G', N: '-20', V: '30', M: '40' };
  const live = { name: 'L', action: 'Q', N: '10', V: '5', M: '8' };
  const hiddenTexts = [
    { name: 'a line feed in N', members: { N: '10\n0', V: '5' }, field: 'N' },
    { name: 'a carriage return in M', members: { N: '10', M: '2\r\n0' }, field: 'M' },
    { name: 'a line feed in a load case’s name', members: { loadCases: [{ ...dead, name: 'D\n1' }, live] }, field: '第1个荷载工况的名称' },
    { name: 'a line feed in a load case’s group', members: { loadCases: [dead, { ...live, group: 'Q\n' }] }, field: '第2个荷载工况的互斥组' },
    { name: 'a line feed in a load case’s ψc', members: { loadCases: [dead, { ...live, psiC: '0.\n7' }] }, field: '第2个荷载工况的ψc' },
    { name: 'a line feed in a load case’s ψE', members: { loadCases: [dead, { ...live, psiE: '0.5\n' }] }, field: '第2个荷载工况的ψE' },
    { name: 'a carriage return in a load case’s V', members: { loadCases: [dead, { ...live, V: '5\r' }] }, field: '第2个荷载工况的V' },
  ];
  for (const c of hiddenTexts) {
    it(`refuses a case file with ${c.name}`, async () => {
      await addBolt(page, '1', '1');
      await typeInto(page, '#load-n', '7');
      const before = await shownCase(page);
      const file = caseFile('hidden-text.json', JSON.stringify({ ...c.members, bolts: [[0, 0], [100, 0]] }));
      await (await page.$('#case-file')).uploadFile(file);
      assert.equal(
        await takeMessage(page),
        `算例文件中${c.field}的文本含有换行符，单行输入框无法原样显示；为免按与文件不同的数值计算，未打开此文件。`,
      );
      assert.deepEqual(await shownCase(page), before);
    });
  }

  // A tab is shown as the file has it; the text is not wholly a number, so
  // 计算 refuses it by name, where vemo-calc reads its leading number and
  // warns of it.
  it('a tab in a load text is shown as the file has it and refused by 计算', async () => {
    const file = caseFile('tab.json', JSON.stringify({ N: '10\t0', bolts: [[0, 0], [100, 0]] }));
    await uploadCase(page, file);
    await page.waitForFunction(() => document.querySelectorAll('#bolt-rows tr').length === 2);
    assert.equal(await page.$eval('#load-n', (field) => field.value), '10\t0');
    await page.click('#calculate');
    assert.equal(await takeMessage(page), 'N不是一个数：“10\t0”。每个输入框只能填一个数。计算书未生成。');
    const native = spawnSync(process.env.VEMO_CALC, [file]);
    assert.equal(native.status, 0);
    assert.match(native.stderr.toString('utf8'), /warning: N: "10[^"]*0" is not wholly a number/);
  });

  it('a case file that is not UTF-8 is refused as vemo-calc refuses it', async () => {
    await addBolt(page, '1', '1');
    const before = await shownCase(page);
    const file = caseFile('latin1.json', Buffer.from('{"N": "1\xff0", "bolts": [[0, 0], [100, 0]]}', 'latin1'));
    assert.equal(spawnSync(process.env.VEMO_CALC, [file]).status, 2);
    const message = await takeMessageAfterUpload(page, file);
    assert.match(message, /不是有效的JSON文本/);
    assert.deepEqual(await shownCase(page), before);
  });

  async function takeMessageAfterUpload(p, file) {
    await (await p.$('#case-file')).uploadFile(file);
    return takeMessage(p);
  }

  it('a report is marked out of date once another case is opened or an input changes, and again current when they come back', async () => {
    const example = path.join(__dirname, '..', '..', 'examples', 'shear-three-bolts.json');
    await uploadCase(page, example);
    await calculated(page, () => page.click('#calculate'));
    const stale = () =>
      page.evaluate(() => ({
        banner: !document.getElementById('report-stale').hidden,
        download: document.getElementById('download-report').disabled,
      }));
    assert.deepEqual(await stale(), { banner: false, download: false });

    await uploadCase(page, path.join(__dirname, '..', '..', 'examples', 'tension-four-bolts.json'));
    await page.waitForSelector('#report-stale:not([hidden])');
    assert.deepEqual(await stale(), { banner: true, download: true });
    assert.equal(
      await page.$eval('#report-stale', (banner) => banner.textContent),
      '已过期：输入已改变，此计算书不对应当前的输入，请重新计算。',
    );
    await page.click('#undo'); // back to the case the report is of
    assert.deepEqual(await stale(), { banner: false, download: false });

    for (const change of [
      () => typeInto(page, '#load-n', '1'),
      () => page.click('#type-right'),
      () => page.click('#kind-ordinary'),
      () => addBolt(page, '999', '999'),
    ]) {
      await change();
      assert.deepEqual(await stale(), { banner: true, download: true });
      await calculated(page, () => page.click('#calculate'));
      assert.deepEqual(await stale(), { banner: false, download: false });
    }
  });

  it('undoes and redoes every change of the table, loads, type, kind and check', async () => {
    const example = path.join(__dirname, '..', '..', 'examples', 'tension-ordinary-check.json');
    const steps = [
      () => addBolt(page, '0', '0'),
      () => addBolt(page, '100', '0'),
      async () => {
        await page.click('#bolt-rows tr:nth-child(2)');
        await typeInto(page, '#x', '100');
        await typeInto(page, '#y', '50');
        await page.click('#modify');
      },
      async () => {
        await page.click('#bolt-rows tr:nth-child(1)');
        await page.click('#delete');
      },
      async () => {
        await page.click('#paste-bolts');
        await page.$eval('#paste-text', (area) => {
          area.value = '0\t0\n-50\t-50';
        });
        await page.click('#paste-append');
        await takeMessage(page);
      },
      async () => {
        // Typing in one field is one step.
        await page.focus('#load-n');
        await page.keyboard.type('120');
        await page.focus('#load-v');
      },
      () => typeInto(page, '#load-v', '30'),
      () => page.click('#type-right'),
      () => page.click('#kind-ordinary'),
      async () => {
        await page.click('#capacity-check');
        await page.waitForSelector('#capacity-dialog[open]');
        await page.click('#check-enabled');
        await typeInto(page, '#check-thickness', '12');
        await page.click('#check-ok');
        await page.waitForSelector('#capacity-dialog:not([open])');
      },
      async () => {
        await page.click('#quick-model');
        for (const [id, text] of [['#grid-rows', '2'], ['#grid-columns', '2'], ['#grid-row-spacing', '80'], ['#grid-column-spacing', '60']]) {
          await typeInto(page, id, text);
        }
        await page.click('#grid-apply');
        await closedBy(page, '#quick-model-dialog', () => page.click('#grid-exit'));
      },
      () => page.click('#delete-all'),
      () => uploadCase(page, example),
    ];
    const states = [await shownCase(page)];
    for (const step of steps) {
      await step();
      await page.focus('#bolt-list'); // leaves any field: typing ends
      states.push(await shownCase(page));
      assert.notDeepEqual(states.at(-1), states.at(-2), `step ${states.length - 1} changed nothing`);
    }
    for (let i = states.length - 2; i >= 0; --i) {
      await page.click('#undo');
      assert.deepEqual(await shownCase(page), states[i], `undone to state ${i}`);
    }
    for (let i = 1; i < states.length; ++i) {
      await page.keyboard.down('Control');
      await page.keyboard.press('y');
      await page.keyboard.up('Control');
      assert.deepEqual(await shownCase(page), states[i], `redone to state ${i}`);
    }
  });

  it('keeps the work across a reload, asking first while it is unsaved; 新建 starts afresh', async () => {
    await addBolt(page, '-0', '0.1');
    await addBolt(page, '123456789.123456789', '-1e-310');
    await page.click('#type-right');
    await typeInto(page, '#load-n', '１００ kN');
    const before = await shownCase(page);
    const saved = await downloadOf(page, '#save-case');
    await typeInto(page, '#load-m', '20'); // unsaved again

    const asked = [];
    const onDialog = (dialog) => {
      asked.push(dialog.type());
      dialog.accept();
    };
    page.on('dialog', onDialog);
    await page.reload();
    await page.waitForSelector('body[data-state="ready"]');
    assert.deepEqual(asked, ['beforeunload']);
    assert.deepEqual(await shownCase(page), { ...before, loads: ['１００ kN', '', '20'] });
    assert.equal(await page.$eval('body', (body) => body.dataset.modified), 'true');
    // Back as saved and saved again: the coordinates came back bit for bit.
    await page.click('#load-m', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    assert.ok((await downloadOf(page, '#save-case')).bytes.equals(saved.bytes));

    await typeInto(page, '#load-m', '20');
    await page.click('#new-case');
    await answerUnsaved(page, 'cancel');
    assert.equal((await shownCase(page)).loads[2], '20');
    await page.click('#new-case');
    await answerUnsaved(page, 'discard');
    const empty = { rows: [], tension: false, ordinary: false, loads: ['', '', ''], check: false };
    assert.deepEqual(await shownCase(page), empty);
    await page.reload(); // nothing unsaved: no question
    await page.waitForSelector('body[data-state="ready"]');
    assert.deepEqual(asked, ['beforeunload']);
    assert.deepEqual(await shownCase(page), empty);
    page.off('dialog', onDialog);
  });

  // The page has no fields for the project block: an opened case's block is
  // kept, stands above the report's body as vemo-calc writes it, and is
  // saved with the case; 新建 drops it.
  it("keeps an opened case's project block in the report and in the case it saves", async () => {
    const project = { name: '某办公楼', member: 'GJ-1', designer: '张工', checker: '李工', date: '2026-12-17' };
    const file = caseFile(
      'project.json',
      JSON.stringify({ project, N: '100', V: '50', M: '20', bolts: [[0, 0], [100, 0], [0, 200]] }),
    );
    await uploadCase(page, file);
    await calculated(page, () => page.click('#calculate'));
    const report = await downloadOf(page, '#download-report');
    const saved = caseFile('project-saved.json', (await downloadOf(page, '#save-case')).bytes);
    assert.deepEqual(JSON.parse(fs.readFileSync(saved, 'utf8')).project, project);
    const native = spawnSync(process.env.VEMO_CALC, [saved]);
    assert.equal(native.status, 0);
    assert.ok(report.bytes.equals(native.stdout), 'the reports differ');

    await page.click('#new-case');
    const fresh = caseFile('project-new.json', (await downloadOf(page, '#save-case')).bytes);
    assert.equal(JSON.parse(fs.readFileSync(fresh, 'utf8')).project, undefined);
  });
});
