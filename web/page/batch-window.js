// 批量验算: the page's case as the design of a building's joints, run over a
// force table pasted or imported, as the desktop's window runs it. The run
// goes in a Web Worker (batch-worker.js) so that the page never waits for
// it; its joints fill the table as they come, each line in its verdict's
// colours, sortable by any column (利用率 by the core's sort key); 取消 stops
// it, keeping the joints done. A click shows the joint's report; the summary
// downloads as the core's CSV. Every word, list and number is the core's.
'use strict';

function VemoBatchWindow(vemo, openButton) {
  const { byId, showMessage, download, fill, htmlText, kPrintedPage, kPrintedBody } = VemoShared;
  const texts = vemo.batch.texts;
  const { choices } = vemo.combinations;
  const ui = {
    window: byId('batch-window'),
    caption: byId('batch-caption'),
    design: byId('batch-design'),
    prompt: byId('batch-prompt'),
    text: byId('batch-text'),
    importButton: byId('batch-import'),
    file: byId('batch-file'),
    negate: { N: byId('batch-negate-n'), V: byId('batch-negate-v'), M: byId('batch-negate-m') },
    force: byId('batch-force'),
    moment: byId('batch-moment'),
    summary: byId('batch-table-summary'),
    error: byId('batch-table-error'),
    previewHead: byId('batch-preview-head'),
    previewRows: byId('batch-preview-rows'),
    run: byId('batch-run'),
    cancel: byId('batch-cancel'),
    progress: byId('batch-progress'),
    status: byId('batch-status'),
    outdated: byId('batch-outdated'),
    jointsHead: byId('batch-joints-head'),
    jointsRows: byId('batch-joints-rows'),
    hint: byId('batch-hint'),
    csv: byId('batch-csv'),
    print: byId('batch-print'),
    pdfAll: byId('batch-pdf-all'),
    pdfAllText: byId('batch-pdf-all-text'),
    printView: byId('batch-print-view'),
    report: byId('batch-report'),
  };
  const kUtilisationColumn = texts.columns.length - 2;
  const kNumberColumns = new Set([2, 4, 5]);
  const kMessageColumn = texts.columns.length - 1;

  openButton.textContent = `${texts.caption}…`;
  ui.caption.textContent = texts.caption;
  ui.prompt.textContent = texts.tablePrompt;
  ui.importButton.textContent = texts.import;
  ui.run.textContent = texts.run;
  ui.cancel.textContent = texts.cancel;
  ui.outdated.textContent = texts.outdated;
  ui.hint.textContent = texts.reportHint;
  ui.csv.textContent = texts.exportCsv;
  ui.print.textContent = texts.printPdf;
  ui.pdfAllText.textContent = texts.pdfAll;
  fill(ui.force, choices.forceUnits.map((text, i) => [String(i), text]));
  fill(ui.moment, choices.momentUnits.map((text, i) => [String(i), text]));
  const headRow = document.createElement('tr');
  for (const title of ['行', texts.jointField, '名称', '类别', 'N（拉为正）', 'V', 'M']) {
    const th = document.createElement('th');
    th.textContent = title;
    headRow.append(th);
  }
  ui.previewHead.replaceChildren(headRow);
  ui.jointsHead.replaceChildren(
    ...texts.columns.map((title, column) => {
      const th = document.createElement('th');
      th.textContent = title;
      th.dataset.column = String(column);
      th.addEventListener('click', () => sortBy(column));
      return th;
    }),
  );

  const conversion = () => ({
    negate: Object.fromEntries(Object.entries(ui.negate).map(([key, box]) => [key, box.checked])),
    forceUnit: Number(ui.force.value),
    momentUnit: Number(ui.moment.value),
  });

  // The table as the next run takes it, shown as read.
  let tableReadable = false;
  function readTable() {
    const text = ui.text.value;
    const read = vemo.batch.readTable(text, conversion());
    tableReadable = text.trim() !== '' && read.error === '';
    ui.summary.textContent = read.summary;
    ui.error.textContent = text.trim() === '' ? '' : read.error;
    ui.error.hidden = ui.error.textContent === '';
    ui.previewRows.replaceChildren(
      ...read.rows.map((row) => {
        const tr = document.createElement('tr');
        const cells = row.error !== undefined ? ['', row.joint, row.error] : [row.line, row.joint, row.name, row.situation, row.N, row.V, row.M];
        cells.forEach((cell, i) => {
          const td = document.createElement('td');
          td.textContent = String(cell);
          if (row.error !== undefined && i === 2) {
            td.colSpan = 5;
            td.className = 'refusal';
          }
          if (row.error === undefined && i >= 4) td.className = 'number';
          tr.append(td);
        });
        return tr;
      }),
    );
    updateCommands();
  }
  for (const control of [ui.text, ...Object.values(ui.negate), ui.force, ui.moment]) {
    control.addEventListener(control === ui.text ? 'input' : 'change', readTable);
  }
  ui.importButton.addEventListener('click', () => ui.file.click());
  ui.file.addEventListener('change', async () => {
    const [file] = ui.file.files;
    ui.file.value = '';
    if (!file) return;
    // Read in its encoding, as the desktop reads a file (DecodeTextFile).
    ui.text.value = vemo.textFile(new Uint8Array(await file.arrayBuffer()));
    readTable();
  });

  // The run: the joints shown, in the table's order, and what they were run from.
  let run = null; // { design, table, conversion, total, worker or local }
  let joints = [];
  let counts = { passes: 0, fails: 0, unchecked: 0, refused: 0 };
  let sort = { column: -1, descending: false };
  let outdated = false;
  const running = () => run !== null && run.going;

  function showDesign() {
    ui.design.textContent = `${texts.designHead}${texts.designNote}`;
  }

  function updateCommands() {
    ui.run.disabled = running() || !tableReadable;
    ui.cancel.disabled = !running();
    ui.importButton.disabled = running();
    ui.csv.disabled = running() || outdated || joints.length === 0;
    ui.print.disabled = ui.csv.disabled;
  }

  function lineOf(joint) {
    const tr = document.createElement('tr');
    tr.className = joint.verdict;
    tr.dataset.index = String(joint.index);
    joint.cells.forEach((cell, column) => {
      const td = document.createElement('td');
      td.textContent = cell;
      if (kNumberColumns.has(column)) td.className = 'number';
      if (column === kMessageColumn) td.className = 'message';
      tr.append(td);
    });
    tr.addEventListener('click', () => showReport(joint.index, tr));
    joint.row = tr;
    return tr;
  }

  // Sorted by the column's numbers (利用率 by the core's sort key) or texts;
  // among equals the table's order stands.
  function compare(column) {
    if (column === kUtilisationColumn) return (a, b) => a.sortKey - b.sortKey || a.index - b.index;
    if (kNumberColumns.has(column)) {
      const number = (joint) => (joint.cells[column] === '' ? -Infinity : Number(joint.cells[column]));
      return (a, b) => number(a) - number(b) || a.index - b.index;
    }
    return (a, b) => a.cells[column].localeCompare(b.cells[column], 'zh-CN') || a.index - b.index;
  }
  // The joints in the order shown: the table's, or sorted.
  let shownOrder = [];
  const sortedBy = () => {
    const ascending = compare(sort.column);
    return sort.descending ? (a, b) => ascending(b, a) : ascending;
  };
  function showSorted() {
    shownOrder = sort.column >= 0 ? [...joints].sort(sortedBy()) : [...joints];
    const rows = document.createDocumentFragment();
    for (const joint of shownOrder) rows.appendChild(joint.row);
    ui.jointsRows.replaceChildren(rows);
    for (const th of ui.jointsHead.children) {
      const column = Number(th.dataset.column);
      if (column === sort.column) {
        th.setAttribute('aria-sort', sort.descending ? 'descending' : 'ascending');
      } else {
        th.removeAttribute('aria-sort');
      }
    }
  }
  // A joint that arrives takes its place among those shown: found by halves,
  // so that a sorted table of thousands keeps up with the run.
  function showArrived(joint) {
    if (sort.column < 0) {
      shownOrder.push(joint);
      ui.jointsRows.append(joint.row);
      return;
    }
    const before = sortedBy();
    let low = 0;
    let high = shownOrder.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (before(shownOrder[middle], joint) <= 0) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    ui.jointsRows.insertBefore(joint.row, low < shownOrder.length ? shownOrder[low].row : null);
    shownOrder.splice(low, 0, joint);
  }
  function sortBy(column) {
    sort = { column, descending: sort.column === column ? !sort.descending : false };
    showSorted();
  }

  function take(arrived) {
    for (const joint of arrived) {
      lineOf(joint);
      joints.push(joint);
      counts[joint.verdict] += 1;
      showArrived(joint);
    }
    ui.progress.value = joints.length;
    ui.status.value = vemo.batch.progressText(joints.length, run.total);
  }

  function finished(whole) {
    run.going = false;
    if (run.worker) run.worker.terminate();
    ui.status.value = vemo.batch.countsText(counts, run.total, !whole);
    ui.window.dataset.runs = String(Number(ui.window.dataset.runs || 0) + 1);
    updateCommands();
  }

  // Joints arrived and not yet shown: shown a few times a second, so that
  // the table of thousands is laid out once for all that came in between.
  const kShowEveryMs = 100;
  let pending = [];
  function flush() {
    const arrived = pending;
    pending = [];
    if (arrived.length > 0 && run) take(arrived);
  }
  function answer(message) {
    if (!run || !run.going) return;
    if (message.type === 'joints') {
      const first = joints.length === 0 && pending.length === 0;
      if (pending.length === 0 && !first) setTimeout(flush, kShowEveryMs);
      pending.push(...message.joints);
      // The run's first joints are shown as they come: the user sees it going.
      if (first) flush();
    }
    if (message.type === 'finished') {
      flush();
      finished(message.whole);
    }
    if (message.type === 'refused') {
      finished(false);
      showMessage(message.message);
    }
  }

  // In a worker where the browser starts one; else on the page, a slice at a time.
  function startRun(request) {
    try {
      const worker = new Worker('batch-worker.js');
      worker.addEventListener('message', ({ data }) => answer(data));
      worker.addEventListener('error', (event) => {
        event.preventDefault();
        if (run && run.worker === worker && joints.length === 0) {
          run.worker = null;
          run.local = VemoBatchRun.start(vemo, request, answer);
        }
      });
      worker.postMessage({ type: 'start', ...request });
      return { worker };
    } catch {
      return { local: VemoBatchRun.start(vemo, request, answer) };
    }
  }

  async function startBatch() {
    if (running()) return;
    const fault = vemo.batch.designFault();
    if (fault) {
      await showMessage(fault);
      return;
    }
    const request = { design: vemo.batch.designJson(), table: ui.text.value, conversion: conversion() };
    // The page's own copy, for the joints' reports.
    const opened = vemo.batch.open(request.design, request.table, request.conversion);
    if (opened.error !== undefined) {
      await showMessage(opened.error);
      return;
    }
    joints = [];
    pending = [];
    shownOrder = [];
    counts = { passes: 0, fails: 0, unchecked: 0, refused: 0 };
    ui.jointsRows.replaceChildren();
    ui.report.hidden = true;
    setOutdated(false);
    ui.progress.max = Math.max(opened.joints, 1);
    ui.progress.value = 0;
    ui.status.value = vemo.batch.progressText(0, opened.joints);
    run = { design: request.design, total: opened.joints, going: true };
    Object.assign(run, startRun(request));
    updateCommands();
  }
  ui.run.addEventListener('click', startBatch);
  ui.cancel.addEventListener('click', () => {
    if (!running()) return;
    if (run.worker) run.worker.postMessage({ type: 'cancel' });
    if (run.local) run.local.cancel();
  });

  // The PDF of the joints, as the desktop exports it: a contents page, then
  // each failing or refused joint's report (every joint's with 含全部节点),
  // each from a new page, in the table's order; printed, or saved as PDF, from
  // the browser's print dialog. Each report is made again from the run's
  // design and table (vemo.batch.report), as the desktop makes it.
  function printedJoints(included) {
    const gbk = new TextDecoder('gbk');
    const [jointColumn, verdictColumn] = [0, 1];
    const contents = included
      .map((joint) => `<tr><td>${htmlText(joint.cells[jointColumn])}</td><td>${htmlText(joint.cells[verdictColumn])}</td><td class="number">${htmlText(joint.cells[kUtilisationColumn])}</td></tr>`)
      .join('');
    // Without page numbers to find a report by, each is headed by its joint.
    const reports = included
      .map((joint) => `<section class="joint"><h2>${htmlText(`${texts.columns[jointColumn]} ${joint.cells[jointColumn]}`)}</h2>${gbk.decode(vemo.batch.report(joint.index))}</section>`)
      .join('');
    return (
      `<!DOCTYPE html><html lang="zh-CN"><head><meta charset="utf-8"><title>${htmlText(texts.pdfTitle)}</title><style>` +
      `@page{${kPrintedPage}}` +
      kPrintedBody +
      'table.contents{border-collapse:collapse;width:100%;}table.contents th,table.contents td{border:1px solid #000;padding:2px 4px;}' +
      'td.number{text-align:right;}section.joint{break-before:page;}' +
      `</style></head><body><h2>${htmlText(texts.contentsTitle)}</h2><table class="contents"><thead><tr>` +
      texts.contentsColumns.map((title) => `<th>${htmlText(title)}</th>`).join('') +
      `</tr></thead><tbody>${contents}</tbody></table>${reports}</body></html>`
    );
  }
  ui.print.addEventListener('click', async () => {
    if (ui.print.disabled) return;
    const included = joints.filter((joint) => ui.pdfAll.checked || joint.verdict === 'fails' || joint.verdict === 'refused');
    if (included.length === 0) {
      await showMessage(texts.nothingToExport);
      return;
    }
    ui.printView.addEventListener('load', () => ui.printView.contentWindow.print(), { once: true });
    ui.printView.srcdoc = printedJoints(included);
  });

  function showReport(index, tr) {
    if (!run) return;
    const bytes = vemo.batch.report(index);
    if (!bytes) return;
    for (const selected of ui.jointsRows.querySelectorAll('tr[aria-selected="true"]')) selected.removeAttribute('aria-selected');
    tr.setAttribute('aria-selected', 'true');
    const html = new TextDecoder('gbk').decode(bytes);
    ui.report.srcdoc = `<base target="_blank">${html}`;
    ui.report.hidden = false;
    ui.report.dataset.joint = String(index);
  }

  ui.csv.addEventListener('click', () => {
    if (ui.csv.disabled) return;
    const rows = joints.map((joint) => joint.csvRow).join('');
    download(new Blob([vemo.batch.csvHead(), rows]), 'text/csv; charset=utf-8', texts.csvFileName);
  });

  function setOutdated(value) {
    outdated = value;
    ui.outdated.hidden = !value;
    ui.window.classList.toggle('outdated', value);
    updateCommands();
  }

  openButton.addEventListener('click', () => {
    showDesign();
    ui.window.hidden = false;
    ui.window.scrollIntoView({ block: 'start' });
    ui.text.focus();
  });

  showDesign();
  readTable();
  return Object.freeze({
    // After every change of the case: the results shown are of the design
    // as it was run, and say so once it is no longer the case's.
    update() {
      if (run && !outdated && vemo.batch.designJson() !== run.design) setOutdated(true);
    },
  });
}
