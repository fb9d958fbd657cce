// The results window: the report of the last run, shown as the desktop's
// view shows it, marked out of date once the inputs no longer match it, and
// downloaded as the bytes the core wrote.
'use strict';

function VemoResultsWindow(vemo, runKey) {
  const { byId, download } = VemoShared;
  const kReportFileName = 'quenby.htm';
  // The governing bolt's mark on the layout: the verdict's colour as the
  // report writes it (green, red), black without a capacity check.
  const kMarkColours = { passes: '#008000', fails: '#ff0000', none: '#000000' };
  const resultsWindow = byId('results');
  const view = byId('report-view');
  const staleNote = byId('report-stale');
  const downloadButton = byId('download-report');
  let reportKey = null; // the case the shown report was calculated from
  let reportMark = null; // that run's governing bolt, as the layout marks it

  // The report's style attributes write "color=Brown" where CSS has
  // "color:Brown"; old browsers forgave it and showed the colours, today's
  // drop the declaration. The view reads them as meant, as the desktop's view
  // does; the downloaded file keeps its bytes.
  function withCssColours(html) {
    return html.replace(/style='[^']*'/g, (attribute) => attribute.replaceAll('color=', 'color:'));
  }

  view.addEventListener('load', () => {
    if (reportKey !== null) performance.mark('vemo-report-shown');
  });
  downloadButton.addEventListener('click', () => {
    if (reportKey !== null && reportKey === runKey()) {
      download(vemo.lastReport(), 'text/html; charset=gbk', kReportFileName);
    }
  });

  return Object.freeze({
    // Shows the report the last run wrote, its sketch inline, for the case
    // as it stands.
    show() {
      reportKey = runKey();
      const { bolt, verdict } = vemo.lastLayoutMark();
      reportMark = { bolt, colour: kMarkColours[verdict || 'none'] };
      const html = withCssColours(new TextDecoder('gbk').decode(vemo.lastReportShown()));
      // Links in the report open apart from the page.
      view.srcdoc = `<base target="_blank">${html}`;
      resultsWindow.hidden = false;
      resultsWindow.dataset.reports = String(Number(resultsWindow.dataset.reports || 0) + 1);
    },
    // Says whether the report shown stands for key, the case as it now is;
    // true when it no longer does.
    update(key) {
      const stale = reportKey !== null && key !== reportKey;
      staleNote.hidden = !stale;
      resultsWindow.classList.toggle('outdated', stale);
      downloadButton.disabled = stale;
      return stale;
    },
    // Whether a report is shown that is not stale.
    current: (stale) => reportKey !== null && !stale,
    // The mark the layout shows: the run's governing bolt while its report is current.
    mark: (stale) => (stale ? null : reportMark),
  });
}
