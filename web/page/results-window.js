// The results window: the report of the last run, shown as the desktop's
// view shows it, marked out of date once the inputs no longer match it,
// downloaded as the bytes the core wrote or as the standalone HTML document
// the desktop saves, and printed (or saved as PDF from the browser's print
// dialog) with the desktop's page header and page numbers.
'use strict';

function VemoResultsWindow(vemo) {
  const { byId, download, htmlText, kPrintedPage, kPrintedBody } = VemoShared;
  const kReportFileName = 'quenby.htm';
  const resultsWindow = byId('results');
  const view = byId('report-view');
  const staleNote = byId('report-stale');
  staleNote.textContent = vemo.messages.reportOutdated;
  const downloadButton = byId('download-report');
  const htmlButton = byId('download-html');
  const printButton = byId('print-report');
  const printView = byId('print-view');
  let shown = false; // whether a report is shown: the core's last run's
  let reportMark = null; // that run's governing bolt, as the layout marks it

  view.addEventListener('load', () => {
    if (shown) performance.mark('vemo-report-shown');
  });
  // The report shown is of the case as it stands (the core keeps the run with the case it ran).
  const current = () => shown && vemo.runCurrent();
  downloadButton.addEventListener('click', () => {
    if (current()) download(vemo.lastReport(), 'text/html; charset=gbk', kReportFileName);
  });
  htmlButton.addEventListener('click', () => {
    if (current()) download(vemo.standaloneReport(), 'text/html; charset=gbk', `${vemo.reportHeader().baseName}.htm`);
  });

  // Text for a CSS string in a style element: quotes and backslashes
  // escaped, a line break as \A, "<" as \3C (no "</style>" ends it early).
  const cssString = (text) =>
    `"${text
      .replace(/[\\"]/g, (c) => `\\${c}`)
      .replace(/\n/g, '\\A ')
      .replace(/</g, '\\3C ')}"`;
  // The report as it is printed: A4, the title and the project block above
  // every page, "第 k 页 / 共 n 页" below it, as the desktop prints it.
  function printedReport() {
    const { title, pageHeader, pageNumber } = vemo.reportHeader();
    const [head, middle, tail] = pageNumber.map(cssString);
    const header = pageHeader === '' ? title : `${title}\n${pageHeader}`;
    const body = new TextDecoder('gbk').decode(vemo.lastReportShown());
    return (
      `<!DOCTYPE html><html lang="zh-CN"><head><meta charset="utf-8"><title>${htmlText(title)}</title><style>` +
      `@page{${kPrintedPage}` +
      `@top-center{content:${cssString(header)};white-space:pre;font-size:8pt;}` +
      `@bottom-center{content:${head} counter(page) ${middle} counter(pages) ${tail};font-size:8pt;}}` +
      kPrintedBody +
      `</style></head><body>${body}</body></html>`
    );
  }
  printButton.addEventListener('click', () => {
    if (!current()) return;
    printView.addEventListener('load', () => printView.contentWindow.print(), { once: true });
    printView.srcdoc = printedReport();
  });

  return Object.freeze({
    // Shows the report the last run wrote, its sketch inline, for the case
    // as it stands.
    show() {
      shown = true;
      // The governing bolt's mark on the layout, in the verdict's colour.
      const { bolt, verdict, colour } = vemo.lastLayoutMark();
      reportMark = { bolt, colour, checked: verdict !== null };
      // The core's copy for the view: the sketch inline, the colours as CSS has them.
      const html = new TextDecoder('gbk').decode(vemo.lastReportShown());
      // Links in the report open apart from the page.
      view.srcdoc = `<base target="_blank">${html}`;
      resultsWindow.hidden = false;
      resultsWindow.dataset.reports = String(Number(resultsWindow.dataset.reports || 0) + 1);
    },
    // Says whether the report shown no longer stands for the case as it now
    // is (the core keeps the run with the case it ran): true when it does not.
    update() {
      const stale = shown && !vemo.runCurrent();
      staleNote.hidden = !stale;
      resultsWindow.classList.toggle('outdated', stale);
      for (const button of [downloadButton, htmlButton, printButton]) button.disabled = stale;
      return stale;
    },
    // The mark the layout shows: the run's governing bolt while its report is current.
    mark: (stale) => (stale ? null : reportMark),
  });
}
