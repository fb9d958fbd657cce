// The packed site (vemo-web.zip) unpacked into a fresh directory and opened
// from disk, as an engineer without a web server opens it: it loads and
// calculates.
//
// Environment: VEMO_SITE_ZIP (the packed site), VEMO_CMAKE (cmake, which
// unpacks it), and what browser.js reads.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, describe, it } = require('node:test');

const browser = require('./browser.js');
const { typeInto, calculated } = browser;

describe('packed site', () => {
  let chromium;
  before(async () => {
    chromium = await browser.launchBrowser();
  });
  after(async () => {
    if (chromium) await chromium.close();
  });

  it('runs unpacked and opened as a file', async () => {
    const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'vemo-web-zip-'));
    const unpack = spawnSync(process.env.VEMO_CMAKE, ['-E', 'tar', 'xf', process.env.VEMO_SITE_ZIP], { cwd: directory });
    assert.equal(unpack.status, 0, unpack.stderr.toString());
    assert.deepEqual(fs.readdirSync(directory).sort(), fs.readdirSync(browser.site).sort());
    const page = await browser.openPage(chromium, pathToFileURL(path.join(directory, 'index.html')).href);
    for (const [x, y] of [['0', '0'], ['100', '0']]) {
      await typeInto(page, '#x', x);
      await typeInto(page, '#y', y);
      await page.click('#add');
    }
    await typeInto(page, '#load-n', '100');
    await calculated(page, () => page.click('#calculate'));
    const frame = await (await page.$('#report-view')).contentFrame();
    assert.match(await frame.$eval('body', (body) => body.innerText), /计算螺栓形心/);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
    fs.rmSync(directory, { recursive: true, force: true });
  });
});
