// The page's figures, measured in headless Chromium (a benchmark, not a test:
// it prints figures and fails on nothing but errors).
//
//   - the module's size: vemo-core.js (the WebAssembly inside) and
//     vemo-api.js, gzipped as a web server would send them;
//   - a 100-bolt run through the page's API, per type and kind, against the
//     same run natively (bench/calc_bench.cpp: the same grid and loads);
//   - the page's run of a 100-bolt end plate under 30 load combinations with
//     the check, to the summary and the governing row's derivation
//     (BM_Combinations30Rows100, the same rows);
//   - the page: from navigation to ready, and from 计算 to the report shown,
//     for a 100-bolt shear case.
//
// Environment: VEMO_SITE, VEMO_CALC_BENCH (native vemo_calc_bench; optional).
// cmake --build build-web --target vemo_web_bench runs it.
'use strict';

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const browser = require('../test/browser.js');

const kBatch = 50; // runs timed together: the page's clock ticks in 0.1 ms
const kBatches = 40;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function moduleSize() {
  const files = ['vemo-core.js', 'vemo-api.js'].map((name) => fs.readFileSync(path.join(browser.site, name)));
  const raw = files.reduce((sum, file) => sum + file.length, 0);
  const gzipped = files.reduce((sum, file) => sum + zlib.gzipSync(file, { level: 9 }).length, 0);
  return { raw, gzipped };
}

// Median microseconds per native run, by benchmark name: the processor time,
// which other work on the machine inflates less than the wall time.
function nativeRuns() {
  const program = process.env.VEMO_CALC_BENCH;
  if (!program || !fs.existsSync(program)) return {};
  const out = path.join(browser.artifacts, 'native-bench.json');
  const run = spawnSync(program, ['--benchmark_filter=100', `--benchmark_out=${out}`, '--benchmark_out_format=json']);
  if (run.status !== 0) throw new Error(`${program}: ${run.stderr}`);
  const result = JSON.parse(fs.readFileSync(out, 'utf8'));
  return Object.fromEntries(
    result.benchmarks
      .filter((b) => b.aggregate_name === 'median')
      .map((b) => [b.run_name.replace(/\/repeats:\d+$/, ''), b.cpu_time]),
  );
}

async function pageRuns(page) {
  return page.evaluate(
    async (batch, batches) => {
      const vemo = await VemoCore.load();
      vemo.table.grid('10', '10', '80.5', '100.25');
      const settings = {
        BM_Shear100: { tension: false, ordinary: false },
        BM_TensionHighStrength100: { tension: true, ordinary: false },
        BM_TensionOrdinary100: { tension: true, ordinary: true },
      };
      const medians = {};
      // The page's case of each kind: the type and kind, and the loads
      // typed into the fields (the table then has no rows).
      const useKind = ({ tension, ordinary }, typedLoads) => {
        vemo.setType(tension);
        vemo.setKind(ordinary);
        if (!typedLoads) return;
        vemo.setLoad('N', '100');
        vemo.setLoad('V', '50');
        vemo.setLoad('M', '20');
      };
      const runOf = () => () => vemo.calculate();
      // calc_bench.cpp's ThirtyCombinations, through the page's own calls.
      const rows = Array.from({ length: 30 }, (_, i) => {
        const k = i + 1;
        return {
          name: '',
          situation: k % 2 === 0 ? 'seismic' : 'persistent',
          N: String(((k * 7) % 41) - 20),
          V: String((k * 13) % 37),
          M: String(((k * 11) % 53) - 26),
        };
      });
      const checkSettings = {
        ...vemo.check.settings(),
        enabled: true,
        connection: 'friction',
        grade: '10.9S',
        diameter: 20,
        steel: 'Q235',
        frictionPlanes: 1,
        surface: 'grit',
        hole: 'standard',
      };
      const withCombinations = (on) => {
        vemo.combinations.set({ gamma0: '1.0', allRows: false, rows: on ? rows : [] });
        vemo.check.set({ ...checkSettings, enabled: on });
      };
      const combinationRun = () => {
        const outcome = vemo.calculate();
        if (outcome.status !== 'done') throw new Error(outcome.message);
        return vemo.lastSummary();
      };
      // Every type warmed up first: the engine optimizes the code they share.
      for (const kind of Object.values(settings)) {
        useKind(kind, true);
        const run = runOf(kind);
        for (let i = 0; i < batch * 10; ++i) run();
      }
      const runs = Object.entries(settings).map(([name, kind]) => [name, runOf(kind), false, kind]);
      const combinationKind = { tension: true, ordinary: false };
      runs.push(['BM_Combinations30Rows100', combinationRun, true, combinationKind]);
      withCombinations(true);
      useKind(combinationKind, false);
      for (let i = 0; i < batch; ++i) combinationRun();
      for (const [name, run, combined, kind] of runs) {
        withCombinations(combined);
        useKind(kind, !combined);
        const times = [];
        for (let b = 0; b < batches; ++b) {
          const start = performance.now();
          for (let i = 0; i < batch; ++i) run();
          times.push(((performance.now() - start) * 1000) / batch);
        }
        times.sort((x, y) => x - y);
        medians[name] = times[Math.floor(times.length / 2)];
      }
      return medians;
    },
    kBatch,
    kBatches,
  );
}

// Navigation to ready, and 计算 to the report shown (the report's frame
// loaded), in a fresh page; also the part before the frame gets the report.
async function pageTimes(session, bolts) {
  const page = await browser.openPage(session.browser, session.url);
  const ready = await page.evaluate(() => performance.getEntriesByName('vemo-ready')[0].startTime);
  await browser.newCase(page); // the last page's case was kept
  await page.click('#quick-model');
  for (const [id, text] of [['#grid-rows', String(bolts / 10)], ['#grid-columns', '10'], ['#grid-row-spacing', '80.5'], ['#grid-column-spacing', '100.25']]) {
    await page.type(id, text);
  }
  await page.click('#grid-apply');
  await page.click('#grid-exit');
  for (const [id, text] of [['#load-n', '100'], ['#load-v', '50'], ['#load-m', '20']]) await page.type(id, text);
  await page.click('#calculate');
  await page.waitForFunction(() => performance.getEntriesByName('vemo-report-shown').length > 0);
  const [clicked, handed, shown] = await page.evaluate(() =>
    ['vemo-calculate', 'vemo-report-handed', 'vemo-report-shown'].map((name) => performance.getEntriesByName(name)[0].startTime),
  );
  await page.close();
  return { ready, firstReport: shown - clicked, handed: handed - clicked };
}

(async () => {
  const size = moduleSize();
  console.log(`module: ${(size.raw / 1024).toFixed(1)} KiB, gzipped ${(size.gzipped / 1024).toFixed(1)} KiB`);

  const session = await browser.start();
  try {
    const inPage = await pageRuns(session.page);
    const native = nativeRuns();
    for (const [name, micros] of Object.entries(inPage)) {
      const nativeMicros = native[name];
      const ratio = nativeMicros ? `, native ${nativeMicros.toFixed(1)} us (processor time): ${(micros / nativeMicros).toFixed(2)}x` : '';
      console.log(`${name}: page ${micros.toFixed(1)} us${ratio}`);
    }
    for (const bolts of [10, 100]) {
      const times = [];
      for (let i = 0; i < 5; ++i) times.push(await pageTimes(session, bolts));
      const ms = (key) => median(times.map((t) => t[key])).toFixed(1);
      console.log(`page ready: median ${ms('ready')} ms after navigation`);
      console.log(`计算 to report shown, ${bolts} bolts: median ${ms('firstReport')} ms (${ms('handed')} ms to hand it to the frame)`);
    }
  } finally {
    await session.close();
  }
})().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
