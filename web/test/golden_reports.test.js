// The page gives what vemo-calc gives, on every case file the command line is
// tested with and every example: the same report bytes (downloaded as a user
// downloads them), the same message when a run is stopped or refused, the
// same complaint about a case file that is not valid.
//
// Environment: VEMO_CALC (the native vemo-calc), VEMO_CASE_DIRS (directories
// of case files, separated by ':'), VEMO_EXPECTED_DIR (reports known good,
// named as their case), and what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const { start, typeInto, takeMessage, newCase, uploadCase, calculated, downloadOf } = require('./browser.js');

const vemoCalc = process.env.VEMO_CALC;
const caseFiles = process.env.VEMO_CASE_DIRS.split(':').flatMap((directory) =>
  fs
    .readdirSync(directory)
    .filter((name) => name.endsWith('.json'))
    .sort()
    .map((name) => path.join(directory, name)),
);
const expectedDir = process.env.VEMO_EXPECTED_DIR;

// What vemo-calc does with the case: exit status, report bytes, message.
function native(caseFile) {
  const run = spawnSync(vemoCalc, [caseFile], { maxBuffer: 1 << 24 });
  assert.equal(run.error, undefined);
  const stderr = run.stderr.toString('utf8').replace(/\n$/, '');
  // A case error reads "vemo-calc: FILE: what is wrong".
  const caseError = run.status === 2 ? stderr.slice(`vemo-calc: ${caseFile}: `.length) : null;
  return { status: run.status, report: run.stdout, message: stderr, caseError };
}

// Deterministic made-up case files.
function generatedCases(count) {
  let state = 20261217;
  const random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  const pick = (items) => items[Math.floor(random() * items.length)];
  // Mostly what engineers type, now and then what they should not.
  const loads = ['100', '-20.5', '0', '１２．５', '1e5', '3.14159', '-0', '  7 kN', '20', '-50', '五十', '<b>&"\'', '😀', ''];
  const load = () => (random() < 0.8 ? pick(loads.slice(0, 10)) : pick(loads));
  const coordinate = () => {
    const roll = random();
    if (roll < 0.6) return Math.round(random() * 2000 - 1000);
    if (roll < 0.9) return random() * 500 - 250;
    return pick(['１２.５', '-0', '80.5mm', '1e3', '.5', 0.1, 123456789.123456789]);
  };
  return Array.from({ length: count }, () => {
    const bolts = Array.from({ length: Math.floor(random() * 101) }, () => [coordinate(), coordinate()]);
    if (bolts.length > 0 && random() < 0.1) bolts[0][0] = pick([1e300, -1e-300, 1e154]);
    return JSON.stringify({
      type: pick(['shear', 'tension']),
      kind: pick(['high-strength', 'ordinary']),
      N: load(),
      V: load(),
      M: load(),
      bolts,
    });
  });
}

describe('golden cases', () => {
  let session;
  before(async () => {
    session = await start();
  });
  after(async () => {
    if (!session) return;
    await session.close();
    assert.deepEqual(session.page.pageErrors, []);
  });

  it('finds the cases', () => {
    assert.ok(caseFiles.length >= 10, caseFiles.join(', '));
    assert.ok(fs.existsSync(vemoCalc), vemoCalc);
  });

  for (const caseFile of caseFiles) {
    const name = path.basename(caseFile, '.json');

    it(`${name}: opened and calculated in the page as vemo-calc runs it`, async () => {
      const { page } = session;
      const want = native(caseFile);
      await uploadCase(page, caseFile);

      if (want.status === 2) {
        // The page says it in Chinese, as the desktop does; the member at
        // fault is the one vemo-calc names.
        const message = await takeMessage(page);
        assert.match(message, /[\u4e00-\u9fff]/);
        const member = /^([\w.[\]]+): /.exec(want.caseError);
        if (member && member[1] !== 'case') assert.ok(message.includes(member[1]), `${message} / ${want.caseError}`);
        return;
      }
      if (want.status === 1) {
        await page.click('#calculate');
        assert.equal(await takeMessage(page), want.message);
        return;
      }
      assert.equal(want.status, 0, want.message);
      await calculated(page, () => page.click('#calculate'));
      const report = await downloadOf(page, '#download-report');
      assert.equal(report.name, 'quenby.htm');
      assert.ok(report.bytes.equals(want.report), `${name}: the page's report differs from vemo-calc's`);
      const known = path.join(expectedDir, `${name}.htm`);
      if (fs.existsSync(known)) assert.ok(report.bytes.equals(fs.readFileSync(known)), `${name}: differs from ${known}`);
    });

    it(`${name}: summary(caseJson) of the JavaScript API as vemo-calc --summary gives it`, async () => {
      const run = spawnSync(vemoCalc, ['--summary', caseFile]);
      const got = await session.page.evaluate(
        async (json) => (await VemoCore.load()).summary(json),
        fs.readFileSync(caseFile, 'utf8'),
      );
      if (run.status === 0) {
        assert.equal(got.status, 'done', got.message);
        assert.deepEqual(got.summary, JSON.parse(run.stdout.toString()));
      } else {
        assert.notEqual(got.status, 'done');
        assert.equal(got.summary, null);
      }
    });

    it(`${name}: run(caseJson) of the JavaScript API as vemo-calc runs it`, async () => {
      const want = native(caseFile);
      const got = await session.page.evaluate(async (json) => {
        const vemo = await VemoCore.load();
        const outcome = vemo.run(json);
        return { ...outcome, report: outcome.report && Array.from(outcome.report) };
      }, fs.readFileSync(caseFile, 'utf8'));
      // vemo-calc's exit 1 is either a stopped run (an input check) or a
      // refused one (a force that is not a number): its message, compared
      // below, says which; the status must be one of the two.
      const statuses = { 0: ['done'], 1: ['stopped', 'refused'], 2: ['invalid'] }[want.status];
      assert.ok(statuses.includes(got.status), `${got.status}: ${got.message}`);
      if (want.status === 0) assert.ok(Buffer.from(got.report).equals(want.report));
      if (want.status === 1) assert.equal(got.message, want.message);
      if (want.status === 2) assert.equal(got.message, want.caseError);
    });
  }

  // Cases made up here, many and odd: loads and coordinates of every kind the
  // fields take, through the page's API and through vemo-calc.
  it('generated cases: run(caseJson) as vemo-calc runs them', async () => {
    const cases = generatedCases(150);
    const directory = path.join(require('./browser.js').artifacts, 'generated');
    fs.mkdirSync(directory, { recursive: true });
    const got = await session.page.evaluate(async (texts) => {
      const vemo = await VemoCore.load();
      return texts.map((text) => {
        const outcome = vemo.run(text);
        return { status: outcome.status, message: outcome.message, report: outcome.report && Array.from(outcome.report) };
      });
    }, cases);
    let done = 0;
    cases.forEach((text, i) => {
      const file = path.join(directory, `case-${i}.json`);
      fs.writeFileSync(file, text);
      const want = native(file);
      if (want.status === 0) {
        ++done;
        assert.equal(got[i].status, 'done', `${file}: ${got[i].message}`);
        assert.ok(Buffer.from(got[i].report).equals(want.report), `${file}: the reports differ`);
      } else {
        assert.equal(got[i].message, want.status === 2 ? want.caseError : want.message, file);
      }
    });
    assert.ok(done > 100, `only ${done} cases gave a report`);
  });

  // The examples without a capacity check once more, typed in bolt by bolt
  // as a user would.
  const typedExamples = caseFiles
    .filter((file) => file.includes(`${path.sep}examples${path.sep}`))
    .filter((file) => Array.isArray(JSON.parse(fs.readFileSync(file, 'utf8')).bolts))
    .filter((file) => !('check' in JSON.parse(fs.readFileSync(file, 'utf8'))));
  for (const caseFile of typedExamples) {
    it(`${path.basename(caseFile)}: typed into the dialog`, async () => {
      const { page } = session;
      const example = JSON.parse(fs.readFileSync(caseFile, 'utf8'));
      await newCase(page);
      for (const [x, y] of example.bolts) {
        await typeInto(page, '#x', String(x));
        await typeInto(page, '#y', String(y));
        await page.click('#add');
      }
      await page.click(example.type === 'tension' ? '#type-right' : '#type-left');
      await page.click(example.kind === 'ordinary' ? '#kind-ordinary' : '#kind-high-strength');
      await typeInto(page, '#load-n', example.N ?? '');
      await typeInto(page, '#load-v', example.V ?? '');
      await typeInto(page, '#load-m', example.M ?? '');
      await page.focus('#load-m');
      // Enter in a field calculates, as the dialog's default button does.
      await calculated(page, () => page.keyboard.press('Enter'));
      const report = await downloadOf(page, '#download-report');
      assert.ok(report.bytes.equals(native(caseFile).report));
    });
  }
});
