// The page's layout drawing against the desktop's (desktop_drawing.js):
// every pixel of the dots, rings and arms the same, on canvases of the
// page's size and of the worked example's.
//
// Environment: what desktop_drawing.js and browser.js read. Leaves a
// screenshot of the page in VEMO_ARTIFACTS.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const { artifacts, start, typeInto, calculated } = require('./browser.js');
const { kGreen, kBlack, desktopDrawing, compare } = require('./desktop_drawing.js');

// The worked example and the other groups whose marks are known.
// Centres are drawing points: origin bottom-left, y upward.
const layouts = [
  {
    name: 'worked example',
    width: 300,
    height: 400,
    bolts: [[0, 0], [100, 0], [0, 200], [100, 200]],
    centres: [[75, 50], [225, 50], [75, 350], [225, 350]],
  },
  {
    name: 'worked example moved',
    width: 300,
    height: 400,
    bolts: [[100, 100], [200, 100], [100, 300], [200, 300]],
    centres: [[75, 50], [225, 50], [75, 350], [225, 350]],
  },
  {
    name: 'one vertical line',
    width: 300,
    height: 400,
    bolts: [[0, 0], [0, 80], [0, 160]],
    centres: [[150, 50], [150, 200], [150, 350]],
  },
  { name: 'two bolts', width: 300, height: 400, bolts: [[-60, 0], [60, 0]], centres: [[50, 200], [250, 200]] },
  {
    name: 'x the tighter axis',
    width: 300,
    height: 400,
    bolts: [[0, 0], [50, 0], [25, 40]],
    centres: [[50, 120], [250, 120], [150, 280]],
  },
  { name: 'all bolts on one point', width: 300, height: 400, bolts: [[5, 5], [5, 5]], centres: [[150, 200]] },
  { name: 'one bolt', width: 275, height: 347, bolts: [[-40, 70]], centres: [[137, 173]] },
  {
    name: 'worked example on the page area',
    width: 275,
    height: 347,
    bolts: [[0, 0], [100, 0], [0, 200], [100, 200]],
    // s = min(175 / 100, 247 / 200) = 1.235; 200 * s is a hair above 247, so
    // offY = trunc(49.99...) = 49 and the top row lands at 247 + 49.
    centres: [[75, 49], [198, 49], [75, 296], [198, 296]],
  },
];

describe('layout drawing', () => {
  let session;
  before(async () => {
    session = await start();
  });
  after(async () => {
    if (!session) return;
    await session.close();
    assert.deepEqual(session.page.pageErrors, []);
  });

  for (const layout of layouts) {
    it(`${layout.name}: the desktop's pixels`, async () => {
      const { width, height, bolts, centres } = layout;
      const canvas = Buffer.from(
        await session.page.evaluate(
          (width, height, bolts) => {
            const canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            VemoLayout.draw(canvas, bolts.map(([x, y]) => ({ x, y })), (i) => String(i + 1));
            return Array.from(canvas.getContext('2d').getImageData(0, 0, width, height).data);
          },
          width,
          height,
          bolts,
        ),
      );
      // The arms cross at the centre; the ring passes 3 px above it.
      const surfaceCentres = centres.map(([x, y]) => [x, height - y]);
      const pixel = (x, row) => [...canvas.subarray((row * width + x) * 4, (row * width + x) * 4 + 3)];
      for (const [x, row] of surfaceCentres) {
        assert.deepEqual(pixel(x, row), kBlack, `centre (${x}, ${row})`);
        assert.deepEqual(pixel(x, row - 3), kGreen, `ring above (${x}, ${row})`);
      }
      const result = compare(width, height, canvas, desktopDrawing(width, height, bolts), surfaceCentres);
      assert.deepEqual(result.differences.slice(0, 10), []);
      assert.deepEqual(result.unlabelled, []);
    });
  }

  it('the dialog draws the layout 500 ms after a change, as the desktop does', async () => {
    const { page } = session;
    const layout = layouts.find((l) => l.name === 'worked example on the page area');
    await page.click('#delete-all');
    for (const [x, y] of layout.bolts) {
      await typeInto(page, '#x', String(x));
      await typeInto(page, '#y', String(y));
      // The drawing follows later, never within the command.
      const drawnAtOnce = await page.evaluate(() => {
        const canvas = document.getElementById('layout');
        const before = canvas.dataset.drawn;
        document.getElementById('add').click();
        return canvas.dataset.drawn !== before;
      });
      assert.equal(drawnAtOnce, false);
    }
    await page.waitForFunction(() => document.getElementById('layout').dataset.drawn === '4', { timeout: 5000 });

    const { width, height } = await page.$eval('#layout', (canvas) => ({ width: canvas.width, height: canvas.height }));
    assert.deepEqual([width, height], [layout.width, layout.height]);
    const canvas = Buffer.from(
      await page.$eval('#layout', (element) =>
        Array.from(element.getContext('2d').getImageData(0, 0, element.width, element.height).data),
      ),
    );
    const result = compare(
      width,
      height,
      canvas,
      desktopDrawing(width, height, layout.bolts),
      layout.centres.map(([x, y]) => [x, height - y]),
    );
    assert.deepEqual(result.differences.slice(0, 10), []);
    assert.deepEqual(result.unlabelled, []);

    // The page as a user sees it, with a report, to look at.
    await typeInto(page, '#load-n', '100');
    await typeInto(page, '#load-v', '50');
    await typeInto(page, '#load-m', '20');
    await calculated(page, () => page.click('#calculate'));
    await page.screenshot({ path: path.join(artifacts, 'page.png'), fullPage: true });
  });
});
