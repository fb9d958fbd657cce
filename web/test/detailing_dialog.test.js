// 构造… on the page: the detailing inputs from the capacity check dialog,
// as the desktop's dialog has them: the core's lists and tooltips, the
// inputs that apply, the plate's coordinates beside its distances, the
// refusal of a text that is not wholly a number, and what OK takes saved
// with the case as one step of its history.
//
// Environment: what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, takeMessage, downloadOf } = browser;

// The detailing notes' small case: four bolts 80 mm by 66 mm.
const fourBolts = [
  [0, 0],
  [80, 0],
  [0, 66],
  [80, 66],
];

async function pasteBolts(page, bolts) {
  await page.click('#paste-bolts');
  await page.$eval('#paste-text', (area, text) => {
    area.value = text;
  }, bolts.map(([x, y]) => `${x}\t${y}`).join('\n'));
  await page.click('#paste-append');
  await takeMessage(page);
}

// 承载力验算… with the check on, then 构造….
async function openDetailing(page) {
  await page.click('#capacity-check');
  await page.waitForSelector('#capacity-dialog[open]');
  if (!(await page.$eval('#check-enabled', (box) => box.checked))) await page.click('#check-enabled');
  await page.click('#check-detailing');
  await page.waitForSelector('#detailing-dialog[open]');
}

const disabled = (page, selector) => page.$eval(selector, (input) => input.disabled);
const optionTexts = (page, selector) =>
  page.$eval(selector, (select) => Array.from(select.options, (option) => option.textContent));

describe('detailing dialog', () => {
  let page;
  browser.sharedPage((started) => {
    page = started.page;
  });

  it('greys 构造… out while the check is off', async () => {
    await page.click('#capacity-check');
    await page.waitForSelector('#capacity-dialog[open]');
    if (await page.$eval('#check-enabled', (box) => box.checked)) await page.click('#check-enabled');
    assert.equal(await disabled(page, '#check-detailing'), true);
    await page.click('#check-enabled');
    assert.equal(await disabled(page, '#check-detailing'), false);
    await page.click('#check-cancel');
  });

  it("lists the core's choices, each input with a tooltip", async () => {
    await openDetailing(page);
    assert.deepEqual(await optionTexts(page, '#detailing-edges'), ['剪切边或手工切割边', '轧制边、自动气割或锯割边']);
    assert.deepEqual(await optionTexts(page, '#detailing-member'), ['受压', '受拉']);
    assert.equal((await optionTexts(page, '#detailing-long-joint')).length, 6);
    const untipped = await page.$$eval('#detailing-dialog [data-field]', (inputs) =>
      inputs.filter((input) => !input.title).map((input) => input.id),
    );
    assert.deepEqual(untipped, []);
    assert.match(await page.$eval('#detailing-hole-diameter', (input) => input.title), /（mm）$/);
    await page.click('#detailing-cancel');
    await page.click('#check-cancel');
  });

  // Friction-type bolts in shear take the stiffened edge and 短角钢, not 填板
  // nor 单面连接 (11.4.4); ordinary bolts no stiffened edge; the end plate no
  // increase at all.
  for (const c of [
    { name: 'friction bolts in shear', ordinary: false, tension: false, on: ['stiffened-edge', 'short-angle'], off: ['filler', 'single-sided'] },
    { name: 'ordinary bolts in shear', ordinary: true, tension: false, on: ['filler', 'single-sided', 'short-angle'], off: ['stiffened-edge'] },
    { name: 'ordinary bolts on an end plate', ordinary: true, tension: true, on: ['member'], off: ['stiffened-edge', 'filler', 'single-sided', 'short-angle'] },
  ]) {
    it(`greys out what does not apply: ${c.name}`, async () => {
      await page.click(c.ordinary ? '#kind-ordinary' : '#kind-high-strength');
      await page.click(c.tension ? '#type-right' : '#type-left');
      await openDetailing(page);
      for (const id of c.on) assert.equal(await disabled(page, `#detailing-${id}`), false, id);
      for (const id of c.off) assert.equal(await disabled(page, `#detailing-${id}`), true, id);
      // The distances only with a plate, l1 only when typed.
      assert.equal(await disabled(page, '#detailing-left'), true);
      await page.click('#detailing-with-plate');
      assert.equal(await disabled(page, '#detailing-left'), false);
      assert.equal(await disabled(page, '#detailing-long-joint-length'), true);
      await page.select('#detailing-long-joint', 'typed');
      assert.equal(await disabled(page, '#detailing-long-joint-length'), false);
      await page.click('#detailing-cancel');
      await page.click('#check-cancel');
    });
  }

  it("shows the plate's coordinates beside its distances", async () => {
    await pasteBolts(page, fourBolts);
    await openDetailing(page);
    await page.click('#detailing-with-plate');
    for (const [id, text] of [['left', '40'], ['right', '40'], ['bottom', '45'], ['top', '45']]) {
      await typeInto(page, `#detailing-${id}`, text);
    }
    const note = () => page.$eval('#detailing-plate-note', (output) => output.value);
    assert.equal(await note(), '板件边缘坐标（mm）：左 -40.000，右 120.000，下 -45.000，上 111.000');
    await typeInto(page, '#detailing-top', '4５x');
    assert.equal(await note(), '');
    await page.click('#detailing-cancel');
    await page.click('#check-cancel');
  });

  for (const c of [
    { field: 'hole-diameter', text: '2O', message: '孔径d0不是一个数：“2O”。每个输入框只能填一个数。' },
    { field: 'plate-thickness', text: '10mm', message: '外层较薄板件厚度t不是一个数：“10mm”。每个输入框只能填一个数。' },
  ]) {
    it(`refuses ${c.text} in a number field and stays open`, async () => {
      await openDetailing(page);
      await typeInto(page, `#detailing-${c.field}`, c.text);
      await page.click('#detailing-ok');
      assert.equal(await takeMessage(page), c.message);
      assert.equal(await page.$eval('#detailing-dialog', (dialog) => dialog.open), true);
      await page.click('#detailing-cancel');
      await page.click('#check-cancel');
    });
  }

  it('keeps what OK takes with the case, one step undone and redone', async () => {
    await pasteBolts(page, fourBolts);
    await openDetailing(page);
    await typeInto(page, '#detailing-plate-thickness', '10');
    await page.click('#detailing-with-plate');
    for (const [id, text] of [['left', '40'], ['right', '40'], ['bottom', '45'], ['top', '45']]) {
      await typeInto(page, `#detailing-${id}`, text);
    }
    await page.select('#detailing-edges', 'rolled');
    await page.click('#detailing-short-angle');
    await page.click('#detailing-ok');
    await page.waitForSelector('#detailing-dialog:not([open])');
    await page.click('#check-ok');
    await page.waitForSelector('#capacity-dialog:not([open])');

    const savedCheck = async () => JSON.parse((await downloadOf(page, '#save-case')).bytes.toString('utf8')).check;
    const expected = {
      plateThickness: 10,
      plate: { left: -40, right: 120, bottom: -45, top: 111 },
      edges: 'rolled',
      increase: ['short-angle'],
    };
    const check = await savedCheck();
    for (const [key, value] of Object.entries(expected)) assert.deepEqual(check.detailing[key], value, key);

    // Shown again as it was taken.
    await openDetailing(page);
    assert.equal(await page.$eval('#detailing-top', (input) => input.value), '45');
    assert.equal(await page.$eval('#detailing-short-angle', (box) => box.checked), true);
    await page.click('#detailing-cancel');
    await page.click('#check-cancel');

    await page.click('#undo');
    assert.equal((await savedCheck()) ?? null, null, 'the check and its detailing undone in one step');
    await page.click('#redo');
    assert.deepEqual((await savedCheck()).detailing.plate, expected.plate);
    await page.screenshot({ path: path.join(browser.artifacts, 'detailing-dialog-after.png') });
  });
});
