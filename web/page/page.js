// The page's main dialog: the same commands as the desktop's, over the core
// in WebAssembly (VemoCore). Every number shown is formatted by the core and
// every report byte comes from it; this file only wires the controls.
'use strict';

(() => {
  const kLayoutDelayMs = 500; // the layout is drawn this long after the last change
  const kReportFileName = 'quenby.htm';
  const kCaseFileName = 'vemo-case.json';

  const byId = (id) => document.getElementById(id);
  const controls = {
    form: byId('main-dialog'),
    calculate: byId('calculate'),
    layout: byId('layout'),
    publisher: byId('publisher'),
    status: byId('status'),
    list: byId('bolt-list'),
    rows: byId('bolt-rows'),
    x: byId('x'),
    y: byId('y'),
    add: byId('add'),
    remove: byId('delete'),
    modify: byId('modify'),
    n: byId('load-n'),
    v: byId('load-v'),
    m: byId('load-m'),
    typeLeft: byId('type-left'),
    typeRight: byId('type-right'),
    quickModel: byId('quick-model'),
    deleteAll: byId('delete-all'),
    highStrength: byId('kind-high-strength'),
    ordinary: byId('kind-ordinary'),
    openCase: byId('open-case'),
    saveCase: byId('save-case'),
    caseFile: byId('case-file'),
    pasteBolts: byId('paste-bolts'),
    results: byId('results'),
    reportView: byId('report-view'),
    downloadReport: byId('download-report'),
  };

  // Message boxes, one at a time over whatever dialog is open.
  const messageBox = byId('message-box');
  function showMessage(text) {
    byId('message-text').textContent = text;
    messageBox.showModal();
    return new Promise((resolve) => messageBox.addEventListener('close', resolve, { once: true }));
  }

  function download(bytes, type, fileName) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  // The report's style attributes write "color=Brown" where CSS has
  // "color:Brown"; old browsers forgave it and showed the colours, today's
  // drop the declaration. The view reads them as meant, as the desktop's view
  // does; the downloaded file keeps its bytes.
  function withCssColours(html) {
    return html.replace(/style='[^']*'/g, (attribute) => attribute.replaceAll('color=', 'color:'));
  }

  function start(vemo) {
    const { table, messages } = vemo;
    let selected = -1; // the list's selection mark
    let layoutTimer = 0;
    let reported = false; // a report is shown

    controls.publisher.textContent = `青禾工坊（${messages.publisherUrl}）在线计算配套软件`;

    // The layout timer: drawn once, kLayoutDelayMs after the last start.
    function drawLayout() {
      layoutTimer = 0;
      VemoLayout.draw(controls.layout, table.points(), (i) => vemo.formatInt(i + 1));
      controls.layout.dataset.drawn = String(table.size);
    }
    function startLayoutTimer() {
      clearTimeout(layoutTimer);
      layoutTimer = setTimeout(drawLayout, kLayoutDelayMs);
    }

    // The list mirrors the table row by row.
    function listRow(index) {
      const point = table.point(index);
      const row = document.createElement('tr');
      for (const text of [vemo.formatInt(index + 1), vemo.formatFixed3(point.x), vemo.formatFixed3(point.y)]) {
        row.insertCell().textContent = text;
      }
      row.setAttribute('aria-selected', 'false');
      return row;
    }
    function select(index) {
      const rows = controls.rows.rows;
      if (selected >= 0 && selected < rows.length) rows[selected].setAttribute('aria-selected', 'false');
      selected = index;
      if (index >= 0 && index < rows.length) {
        rows[index].setAttribute('aria-selected', 'true');
        rows[index].scrollIntoView({ block: 'nearest' });
      }
    }
    function refillList() {
      controls.rows.replaceChildren(...Array.from({ length: table.size }, (_, i) => listRow(i)));
      selected = -1;
    }
    const selectedBolt = () => (selected >= 0 && selected < table.size ? selected : -1);

    controls.rows.addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (row) select(row.sectionRowIndex);
    });
    controls.list.addEventListener('keydown', (event) => {
      const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (!step || table.size === 0) return;
      event.preventDefault();
      select(Math.min(Math.max(selected + step, 0), table.size - 1));
    });

    // X and Y as typed; null when either is empty, which refuses the command.
    function typedPoint() {
      const xText = controls.x.value;
      const yText = controls.y.value;
      if (xText === '' || yText === '') return null;
      return { x: vemo.parseNumber(xText), y: vemo.parseNumber(yText) };
    }

    controls.add.addEventListener('click', () => {
      const point = typedPoint();
      if (!point) return;
      const edit = table.add(point.x, point.y);
      if (edit === 'full') {
        showMessage(messages.boltTableFull);
      } else if (edit === 'not-finite') {
        showMessage(messages.coordinateNotFinite);
      } else if (edit === 'done') {
        controls.rows.append(listRow(table.size - 1));
        startLayoutTimer();
      }
    });

    controls.modify.addEventListener('click', () => {
      const index = selectedBolt();
      if (index < 0) return;
      const point = typedPoint();
      if (!point) return;
      const edit = table.modify(index, point.x, point.y);
      if (edit === 'not-finite') showMessage(messages.coordinateNotFinite);
      if (edit !== 'done') return;
      refillList();
      startLayoutTimer();
    });

    controls.remove.addEventListener('click', () => {
      const index = selectedBolt();
      if (index < 0 || table.remove(index) !== 'done') return;
      refillList();
      startLayoutTimer();
    });

    // The drawing keeps the old layout until the next redraw.
    controls.deleteAll.addEventListener('click', () => {
      table.clear();
      refillList();
    });

    const showType = () => {
      controls.status.value = controls.typeRight.checked ? messages.typeRight : messages.typeLeft;
    };
    controls.typeLeft.addEventListener('change', showType);
    controls.typeRight.addEventListener('change', showType);

    function showReport(bytes) {
      reported = true;
      const html = withCssColours(new TextDecoder('gbk').decode(bytes));
      // Links in the report open apart from the page.
      controls.reportView.srcdoc = `<base target="_blank">${html}`;
      controls.results.hidden = false;
      controls.results.dataset.reports = String(Number(controls.results.dataset.reports || 0) + 1);
      performance.mark('vemo-report-handed');
    }
    controls.reportView.addEventListener('load', () => {
      if (reported) performance.mark('vemo-report-shown');
    });

    // The case: the table with the dialog's type, kind and load texts.
    function currentSettings() {
      return {
        tension: controls.typeRight.checked,
        ordinary: controls.ordinary.checked,
        n: controls.n.value,
        v: controls.v.value,
        m: controls.m.value,
      };
    }

    // 计算, and Enter in any field of the dialog.
    controls.form.addEventListener('submit', (event) => {
      event.preventDefault();
      performance.mark('vemo-calculate');
      const outcome = vemo.calculate(currentSettings());
      if (outcome.status === 'done') {
        showReport(outcome.report);
      } else {
        showMessage(outcome.message);
      }
    });

    controls.downloadReport.addEventListener('click', () => {
      if (reported) download(vemo.lastReport(), 'text/html; charset=gbk', kReportFileName);
    });

    controls.saveCase.addEventListener('click', () => {
      download(vemo.caseJson(currentSettings()), 'application/json', kCaseFileName);
    });

    controls.openCase.addEventListener('click', () => controls.caseFile.click());
    controls.caseFile.addEventListener('change', async () => {
      const file = controls.caseFile.files[0];
      controls.caseFile.value = '';
      if (!file) return;
      const opened = vemo.openCase(await file.text());
      if (!opened.ok) {
        await showMessage(opened.message);
        return;
      }
      const { type, kind, N, V, M, check } = opened.fields;
      byId('check-note').hidden = !check;
      (type === 'tension' ? controls.typeRight : controls.typeLeft).checked = true;
      (kind === 'ordinary' ? controls.ordinary : controls.highStrength).checked = true;
      controls.n.value = N;
      controls.v.value = V;
      controls.m.value = M;
      showType();
      refillList();
      startLayoutTimer();
    });

    // Coordinates from a spreadsheet: the paste dialog, or Ctrl+V anywhere
    // outside a text field.
    async function pasteCoordinates(text) {
      const pasted = table.paste(text);
      if (pasted.status === 'appended') {
        refillList();
        startLayoutTimer();
      }
      await showMessage(pasted.message);
    }
    const pasteDialog = byId('paste-dialog');
    controls.pasteBolts.addEventListener('click', () => {
      byId('paste-text').value = '';
      pasteDialog.returnValue = '';
      pasteDialog.showModal();
    });
    pasteDialog.addEventListener('close', () => {
      if (pasteDialog.returnValue === 'append') pasteCoordinates(byId('paste-text').value);
    });
    document.addEventListener('paste', (event) => {
      if (event.target.closest('input, textarea') || document.querySelector('dialog[open]')) return;
      event.preventDefault();
      pasteCoordinates(event.clipboardData.getData('text/plain'));
    });

    byId('check-clear').addEventListener('click', () => {
      vemo.clearCheck();
      byId('check-note').hidden = true;
    });

    QuickModel(vemo, showMessage, () => {
      refillList();
      startLayoutTimer();
    });

    // The desktop redraws the layout after every paint of its dialog; a page
    // is painted anew when it is shown again or resized.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') startLayoutTimer();
    });
    window.addEventListener('resize', startLayoutTimer);

    showType();
    startLayoutTimer();
    controls.calculate.disabled = false;
    document.body.dataset.state = 'ready';
    performance.mark('vemo-ready');
  }

  // The quick modeling dialog: Apply replaces the table by a grid and may be
  // pressed again; the main dialog shows the grid once the dialog is closed.
  function QuickModel(vemo, showMessage, whenApplied) {
    const dialog = byId('quick-model-dialog');
    const fields = ['grid-rows', 'grid-columns', 'grid-row-spacing', 'grid-column-spacing'].map(byId);
    const status = byId('grid-status');
    let applied = false;

    controls.quickModel.addEventListener('click', () => {
      fields.forEach((field) => {
        field.value = '';
      });
      status.value = '';
      applied = false;
      dialog.showModal();
    });

    byId('quick-model-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const [rows, columns, rowSpacing, columnSpacing] = fields.map((field) => field.value);
      if ([rows, columns, rowSpacing, columnSpacing].some((text) => text === '')) {
        showMessage(vemo.messages.gridFieldEmpty);
        return;
      }
      const parse = vemo.parseNumber;
      const refusal = vemo.table.grid(parse(rows), parse(columns), parse(rowSpacing), parse(columnSpacing));
      if (refusal) {
        showMessage(refusal);
        return;
      }
      applied = true;
      status.value = `已应用，${rows}行，${columns}列，行距：${rowSpacing}，列距：${columnSpacing}`;
    });

    byId('grid-exit').addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => {
      if (applied) whenApplied();
      applied = false;
    });
  }

  VemoCore.load().then(start, (error) => {
    document.body.dataset.state = 'failed';
    controls.status.value = `计算模块无法加载：${error}`;
  });
})();
