// What every browser test needs: the built page served on 127.0.0.1, Debian's
// Chromium started headless through puppeteer-core, and the page's own
// controls driven as a user drives them.
//
// Environment (set by web/test/CMakeLists.txt):
//   VEMO_SITE       the built page (build-web/site)
//   VEMO_ARTIFACTS  where screenshots and downloads go
//   VEMO_CHROMIUM   the browser (default /usr/bin/chromium)
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { after, before, beforeEach } = require('node:test');
const puppeteer = require('puppeteer-core');

const site = requiredPath('VEMO_SITE');
const artifacts = process.env.VEMO_ARTIFACTS || fs.mkdtempSync(path.join(os.tmpdir(), 'vemo-web-'));
fs.mkdirSync(artifacts, { recursive: true });

function requiredPath(name) {
  const value = process.env[name];
  if (!value || !fs.existsSync(value)) throw new Error(`${name} must name an existing path (got "${value}")`);
  return value;
}

const kContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

// A static server for the site on a free loopback port.
async function serveSite() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kContentTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.VEMO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'vemo-chromium-')),
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--font-render-hinting=none',
    ],
  });
}

// The page at url, once its core is loaded; errors in it fail the test.
async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(new Error(message.text()));
  });
  await page.goto(url);
  await page.waitForSelector('body[data-state="ready"]', { timeout: 20000 });
  page.pageErrors = errors;
  return page;
}

// The set-up every page test shares, for the describe block it is called
// in: one browser and page for all its tests, started before the first
// (handed to onStarted, the session with its page), closed after the last
// with no error left in the page, and each test begun from 新建.
function sharedPage(onStarted) {
  let session = null;
  before(async () => {
    session = await start();
    onStarted(session);
  });
  after(async () => {
    if (!session) return;
    await session.close();
    assert.deepEqual(session.page.pageErrors, []);
  });
  beforeEach(async () => {
    await newCase(session.page);
  });
}

// Starts everything; the returned close() stops it again.
async function start() {
  const server = await serveSite();
  const browser = await launchBrowser();
  const page = await openPage(browser, server.url);
  return {
    browser,
    page,
    url: server.url,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

async function typeInto(page, selector, text) {
  await page.$eval(selector, (input) => {
    input.value = '';
  });
  if (text !== '') await page.type(selector, text);
}

// The text of the message box the page shows, once it shows one; then OK.
async function takeMessage(page) {
  await page.waitForSelector('#message-box[open]', { timeout: 5000 });
  const text = await page.$eval('#message-text', (element) => element.textContent);
  await page.click('#message-ok');
  await page.waitForSelector('#message-box:not([open])');
  return text;
}

const messageShown = (page) => page.$eval('#message-box', (box) => box.open);

// Answers the unsaved-changes question with 'save', 'discard' or 'cancel'.
// Runs action, which closes the dialog, and returns once the dialog's close
// event has been handled. The page acts on a dialog's answer in its close
// listeners, and the event comes as a task of its own after close() returns:
// reading the page before it would race it.
async function closedBy(page, dialogSelector, action) {
  await page.$eval(dialogSelector, (dialog) => {
    dialog.closeHandled = new Promise((resolve) => dialog.addEventListener('close', resolve, { once: true }));
  });
  await action();
  await page.$eval(dialogSelector, (dialog) => dialog.closeHandled);
}

async function answerUnsaved(page, answer) {
  await page.waitForSelector('#unsaved-dialog[open]', { timeout: 5000 });
  await closedBy(page, '#unsaved-dialog', () => page.click(`#unsaved-${answer}`));
}

const isModified = (page) => page.$eval('body', (body) => body.dataset.modified === 'true');

// 新建, dropping unsaved changes: an empty case, nothing to save.
async function newCase(page) {
  const ask = await isModified(page);
  await page.click('#new-case');
  if (ask) await answerUnsaved(page, 'discard');
  await page.waitForFunction(() => document.body.dataset.modified === 'false');
}

// Opens a case file through the page's file input, dropping unsaved changes.
async function uploadCase(page, file) {
  const ask = await isModified(page);
  await (await page.$('#case-file')).uploadFile(file);
  if (ask) await answerUnsaved(page, 'discard');
}

// Runs action and waits until the page shows the report it makes.
async function calculated(page, action) {
  const before = await page.$eval('#results', (results) => Number(results.dataset.reports || 0));
  await action();
  await page.waitForFunction(
    (count) => Number(document.getElementById('results').dataset.reports || 0) > count,
    { timeout: 5000 },
    before,
  );
}

// Clicks the selector and gives the bytes of the file the page downloads.
let downloads = 0;
async function downloadOf(page, selector) {
  const directory = path.join(artifacts, 'downloads', String(++downloads));
  fs.rmSync(directory, { recursive: true, force: true }); // left by an earlier run
  fs.mkdirSync(directory, { recursive: true });
  const session = await page.browser().target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: directory,
    eventsEnabled: true,
  });
  const finished = new Promise((resolve, reject) => {
    session.on('Browser.downloadProgress', (event) => {
      if (event.state === 'completed') resolve();
      if (event.state === 'canceled') reject(new Error('download canceled'));
    });
  });
  await page.click(selector);
  await finished;
  await session.detach();
  const [name] = fs.readdirSync(directory);
  return { name, bytes: fs.readFileSync(path.join(directory, name)) };
}

module.exports = {
  artifacts,
  site,
  start,
  sharedPage,
  launchBrowser,
  openPage,
  typeInto,
  takeMessage,
  messageShown,
  answerUnsaved,
  closedBy,
  isModified,
  newCase,
  uploadCase,
  calculated,
  downloadOf,
};
