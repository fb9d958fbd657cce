// The page's main dialog: the same commands as the desktop's, over the core
// in WebAssembly (VemoCore). Every number shown is formatted by the core and
// every report byte comes from it; this file only wires the controls, keeps
// the case's history (undo, redo, the work kept in the browser) and says
// when a report no longer matches the inputs.
'use strict';

(() => {
  const kLayoutDelayMs = 500; // the layout is drawn this long after the last change
  const kReportFileName = 'quenby.htm';
  const kCaseFileName = 'vemo-case.json';
  const kKeptWorkKey = 'vemo.keptCase'; // localStorage: the case as it stands
  const kHistorySteps = 200; // undo steps kept
  const kLoadFailed = '计算模块无法加载：';
  const kGeneratedLoads = '由工况生成'; // the load fields' text while load cases generate the rows
  // The governing bolt's mark on the layout: the verdict's colour as the
  // report writes it (green, red), black without a capacity check.
  const kMarkColours = { passes: '#008000', fails: '#ff0000', none: '#000000' };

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
    capacityCheck: byId('capacity-check'),
    checkNote: byId('check-note'),
    combinations: byId('combinations'),
    combinationsBeside: byId('combinations-beside'),
    combinationNote: byId('combination-note'),
    newCase: byId('new-case'),
    openCase: byId('open-case'),
    saveCase: byId('save-case'),
    caseFile: byId('case-file'),
    pasteBolts: byId('paste-bolts'),
    undo: byId('undo'),
    redo: byId('redo'),
    results: byId('results'),
    reportView: byId('report-view'),
    reportStale: byId('report-stale'),
    downloadReport: byId('download-report'),
  };
  const loadFields = [
    ['N', controls.n],
    ['V', controls.v],
    ['M', controls.m],
  ];

  // Message boxes, one at a time over whatever dialog is open.
  const messageBox = byId('message-box');
  function showMessage(text) {
    byId('message-text').textContent = text;
    messageBox.showModal();
    return new Promise((resolve) => messageBox.addEventListener('close', resolve, { once: true }));
  }

  // Unsaved changes: 'save', 'discard' or 'cancel'.
  const unsavedDialog = byId('unsaved-dialog');
  function askToSave() {
    unsavedDialog.returnValue = 'cancel';
    unsavedDialog.showModal();
    return new Promise((resolve) =>
      unsavedDialog.addEventListener('close', () => resolve(unsavedDialog.returnValue || 'cancel'), { once: true }),
    );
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

  // Whether a single-line field shows the text exactly (a line break it
  // drops, and the calculation would read another number).
  function fieldShows(text) {
    const probe = document.createElement('input');
    probe.type = 'text';
    probe.value = text;
    return probe.value === text;
  }

  // Where a case's texts hold one a field cannot show: "N", a combination
  // row's "第2组荷载组合的M" or a load case's "第2个荷载工况的ψc"; null
  // when every one shows.
  function hiddenText(fields, formatInt) {
    const loads = loadFields.find(([name]) => !fieldShows(fields[name]));
    if (loads) return loads[0];
    const tables = [
      [fields.rowTexts, '组荷载组合的', ['名称', 'N', 'V', 'M']],
      [fields.caseTexts, '个荷载工况的', ['名称', '互斥组', 'ψc', 'ψE', 'N', 'V', 'M']],
    ];
    for (const [rows, what, names] of tables) {
      for (const [index, texts] of rows.entries()) {
        const at = texts.findIndex((text) => !fieldShows(text));
        if (at >= 0) return `第${formatInt(index + 1)}${what}${names[at]}`;
      }
    }
    return null;
  }

  function start(vemo) {
    const { table, messages } = vemo;
    let selected = -1; // the list's selection mark
    let layoutTimer = 0;
    let reportKey = null; // the case the shown report was calculated from
    let reportMark = null; // that run's governing bolt, as the layout marks it
    let layoutMark = null; // the mark the layout shows: reportMark while the report is current

    controls.publisher.textContent = `青禾工坊（${messages.publisherUrl}）在线计算配套软件`;

    // Number fields whose text is not wholly a number are marked, with what
    // the calculation reads from them.
    function markNumberField(field) {
      const note = vemo.numberNote(field.value);
      field.classList.toggle('not-a-number', note !== '');
      if (note) {
        field.title = note;
      } else {
        field.removeAttribute('title');
      }
    }
    const markAllNumberFields = () => document.querySelectorAll('input[data-number]').forEach(markNumberField);
    document.addEventListener('input', (event) => {
      if (event.target.matches('input[data-number]')) markNumberField(event.target);
    });

    // The layout timer: drawn once, kLayoutDelayMs after the last start.
    function drawLayout() {
      clearTimeout(layoutTimer);
      layoutTimer = 0;
      VemoLayout.draw(controls.layout, table.points(), (i) => vemo.formatInt(i + 1), layoutMark);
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

    const showType = () => {
      controls.status.value = controls.typeRight.checked ? messages.typeRight : messages.typeLeft;
    };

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

    // The document: the case as it stands, its history and whether it
    // differs from the file last opened or saved. A state is the case file
    // the core writes (without the check) and the check's settings, so that
    // every coordinate comes back bit for bit.
    const snapshot = () => ({ caseJson: vemo.caseJson(currentSettings(), false), check: vemo.check.settings() });
    const keyOf = (state) => JSON.stringify(state);
    // What a run reads: the case with the check while it is on.
    const runKey = () => vemo.caseJson(currentSettings());

    let history = [{ state: snapshot(), typing: null }];
    let position = 0;
    let typingSession = 0;
    let savedKey = keyOf(history[0].state);

    function showState(state) {
      const read = vemo.readCase(state.caseJson);
      if (!read.ok) throw new Error(`a kept case does not read back: ${read.message}`);
      vemo.adoptCase();
      vemo.check.set(state.check);
      showFields(read.fields);
    }

    function showFields({ type, kind, N, V, M }) {
      (type === 'tension' ? controls.typeRight : controls.typeLeft).checked = true;
      (kind === 'ordinary' ? controls.ordinary : controls.highStrength).checked = true;
      controls.n.value = N;
      controls.v.value = V;
      controls.m.value = M;
      showType();
      refillList();
      startLayoutTimer();
    }

    // While the table has more than one row, how many; after a run that
    // still matches the inputs, which row governed.
    function showCombinationNote(stale) {
      const table = vemo.combinations.get(currentSettings());
      const rows = table.rows.length;
      // Rows generated from load cases have no first row to type into.
      const fromCases = table.loadCases.length > 0;
      for (const [, field] of loadFields) {
        field.readOnly = fromCases;
        field.classList.toggle('generated', fromCases);
        field.placeholder = fromCases ? kGeneratedLoads : '';
      }
      const summary = reportKey !== null && !stale ? vemo.lastSummary() : null;
      const governing = summary && summary.rows && summary.rows.length > 1 ? summary.governingRow : 0;
      const parts = [];
      if (rows > 1) parts.push(`共${vemo.formatInt(rows)}组荷载组合`);
      if (governing > 0) parts.push(`控制组合：第${vemo.formatInt(governing)}组`);
      controls.combinationNote.textContent = parts.join('，');
      controls.combinationNote.hidden = parts.length === 0;
    }

    // After every change of the case, whatever made it.
    function changed() {
      const key = runKey();
      const stale = reportKey !== null && key !== reportKey;
      controls.reportStale.hidden = !stale;
      controls.results.classList.toggle('outdated', stale);
      controls.downloadReport.disabled = stale;
      // At once, not after the layout delay: a mark never stands for inputs
      // that are no longer there.
      const mark = stale ? null : reportMark;
      if (mark !== layoutMark) {
        layoutMark = mark;
        drawLayout();
      }
      controls.undo.disabled = position === 0;
      controls.redo.disabled = position === history.length - 1;
      controls.checkNote.hidden = !vemo.check.settings().enabled;
      showCombinationNote(stale);
      const modified = keyOf(history[position].state) !== savedKey;
      document.title = `${modified ? '* ' : ''}螺栓群内力计算 V2.0`;
      document.body.dataset.modified = String(modified);
      markAllNumberFields();
      keepWork();
    }

    // Makes what changed since the last step one step; typing in one load
    // field (typing, the field's name) is one step until the field is left.
    function record(typing = null) {
      const state = snapshot();
      const top = history[position];
      if (keyOf(state) !== keyOf(top.state)) {
        const merges = typing !== null && position > 0 && top.typing === `${typing}:${typingSession}`;
        history.splice(position + 1);
        if (merges) {
          history[position] = { state, typing: top.typing };
          // Typing that ends where it began leaves no step.
          if (keyOf(state) === keyOf(history[position - 1].state)) history.splice(position--);
        } else {
          history.push({ state, typing: typing === null ? null : `${typing}:${typingSession}` });
          if (history.length > kHistorySteps) history.shift();
          position = history.length - 1;
        }
      }
      changed();
    }
    function undoOrRedo(step) {
      const next = position + step;
      if (next < 0 || next >= history.length) return;
      ++typingSession;
      position = next;
      showState(history[position].state);
      changed();
    }
    controls.undo.addEventListener('click', () => undoOrRedo(-1));
    controls.redo.addEventListener('click', () => undoOrRedo(1));
    document.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      if (event.target.closest('input[type="text"], textarea') || document.querySelector('dialog[open]')) return;
      const key = event.key.toLowerCase();
      const step = key === 'z' ? (event.shiftKey ? 1 : -1) : key === 'y' ? 1 : 0;
      if (step === 0) return;
      event.preventDefault();
      undoOrRedo(step);
    });

    // The case as it stands, kept in the browser and shown again on the next
    // visit; 新建 starts afresh.
    function keepWork() {
      try {
        localStorage.setItem(kKeptWorkKey, JSON.stringify({ state: history[position].state, savedKey }));
      } catch {
        // Storage refused (private mode, full): the page works without it.
      }
    }
    function restoreKeptWork() {
      let kept = null;
      try {
        kept = JSON.parse(localStorage.getItem(kKeptWorkKey));
      } catch {
        kept = null;
      }
      if (!kept || !kept.state) return;
      try {
        showState(kept.state);
      } catch {
        localStorage.removeItem(kKeptWorkKey);
        return;
      }
      history = [{ state: snapshot(), typing: null }];
      position = 0;
      savedKey = typeof kept.savedKey === 'string' ? kept.savedKey : '';
    }
    window.addEventListener('beforeunload', (event) => {
      if (keyOf(history[position].state) === savedKey) return;
      event.preventDefault();
      event.returnValue = '';
    });

    const markSaved = () => {
      savedKey = keyOf(history[position].state);
      changed();
    };

    // Saves the case: false when it cannot be, with the message said.
    async function saveCase() {
      const settings = currentSettings();
      const fault = vemo.check.fault(vemo.check.settings(), settings.ordinary);
      if (fault) {
        await showMessage(fault);
        return false;
      }
      download(vemo.caseJson(settings), 'application/json', kCaseFileName);
      markSaved();
      return true;
    }

    // Offers to save unsaved changes: false when the user cancelled.
    async function maybeSave() {
      if (keyOf(history[position].state) === savedKey) return true;
      const answer = await askToSave();
      if (answer === 'save') return saveCase();
      return answer === 'discard';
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
        record();
      }
    });

    // X and Y as typed; null when either is empty, which refuses the command.
    function typedPoint() {
      const xText = controls.x.value;
      const yText = controls.y.value;
      if (xText === '' || yText === '') return null;
      return { x: vemo.parseNumber(xText), y: vemo.parseNumber(yText) };
    }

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
      record();
    });

    controls.remove.addEventListener('click', () => {
      const index = selectedBolt();
      if (index < 0 || table.remove(index) !== 'done') return;
      refillList();
      startLayoutTimer();
      record();
    });

    // At once, not after the layout delay: bolts that are gone are not shown.
    controls.deleteAll.addEventListener('click', () => {
      table.clear();
      refillList();
      drawLayout();
      record();
    });

    for (const radio of [controls.typeLeft, controls.typeRight, controls.highStrength, controls.ordinary]) {
      radio.addEventListener('change', () => {
        showType();
        record();
      });
    }
    for (const [name, field] of loadFields) {
      field.addEventListener('input', () => record(name));
      field.addEventListener('change', () => ++typingSession);
    }

    function showReport(bytes) {
      reportKey = runKey();
      const { bolt, verdict } = vemo.lastLayoutMark();
      reportMark = { bolt, colour: kMarkColours[verdict || 'none'] };
      const html = withCssColours(new TextDecoder('gbk').decode(bytes));
      // Links in the report open apart from the page.
      controls.reportView.srcdoc = `<base target="_blank">${html}`;
      controls.results.hidden = false;
      controls.results.dataset.reports = String(Number(controls.results.dataset.reports || 0) + 1);
      changed();
      performance.mark('vemo-report-handed');
    }
    controls.reportView.addEventListener('load', () => {
      if (reportKey !== null) performance.mark('vemo-report-shown');
    });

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
      if (reportKey !== null && reportKey === runKey()) {
        download(vemo.lastReport(), 'text/html; charset=gbk', kReportFileName);
      }
    });

    controls.saveCase.addEventListener('click', saveCase);

    controls.newCase.addEventListener('click', async () => {
      if (!(await maybeSave())) return;
      // The kept work becomes the empty case; the check's inputs stay for next time.
      showState({ caseJson: '{}', check: { ...vemo.check.settings(), enabled: false } });
      record();
      markSaved();
    });

    // A case file is read as vemo-calc reads it: its bytes, UTF-8 or refused.
    controls.openCase.addEventListener('click', () => controls.caseFile.click());
    controls.caseFile.addEventListener('change', async () => {
      const file = controls.caseFile.files[0];
      controls.caseFile.value = '';
      if (!file) return;
      const read = vemo.readCase(new Uint8Array(await file.arrayBuffer()));
      if (!read.ok) {
        await showMessage(read.message);
        return;
      }
      const hidden = hiddenText(read.fields, vemo.formatInt);
      if (hidden) {
        await showMessage(`${messages.loadTextNotShownHead}${hidden}${messages.loadTextNotShownTail}`);
        return;
      }
      if (!(await maybeSave())) return;
      vemo.adoptCase();
      showFields(read.fields);
      record();
      markSaved();
    });

    // Coordinates from a spreadsheet: the paste dialog, or Ctrl+V anywhere
    // outside a text field.
    async function pasteCoordinates(text) {
      const pasted = table.paste(text);
      if (pasted.status === 'appended') {
        refillList();
        startLayoutTimer();
        record();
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

    QuickModel(vemo, showMessage, () => {
      refillList();
      startLayoutTimer();
      record();
    });
    CapacityCheckDialog(vemo, showMessage, () => controls.ordinary.checked, record);
    CombinationDialog(vemo, showMessage, currentSettings, (fields) => {
      controls.n.value = fields.N;
      controls.v.value = fields.V;
      controls.m.value = fields.M;
      ++typingSession;
      record();
    });

    // The desktop redraws the layout after every paint of its dialog; a page
    // is painted anew when it is shown again or resized.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') startLayoutTimer();
    });
    window.addEventListener('resize', startLayoutTimer);

    restoreKeptWork();
    showType();
    startLayoutTimer();
    document.querySelectorAll('[data-command]').forEach((command) => {
      command.disabled = false;
    });
    changed();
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
        field.dispatchEvent(new Event('input', { bubbles: true }));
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
      const refusal =
        vemo.gridCountRefusal(rows, columns) ||
        vemo.table.grid(parse(rows), parse(columns), parse(rowSpacing), parse(columnSpacing));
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

  // 承载力验算…: the desktop's dialog over the core's lists and rules. The
  // choices follow the main dialog's bolt kind; the inputs a connection does
  // not use are greyed out; OK with the check on accepts only inputs the
  // check can use and says what is wrong otherwise.
  function CapacityCheckDialog(vemo, showMessage, ordinaryKind, whenChanged) {
    const { check } = vemo;
    const { choices } = check;
    const dialog = byId('capacity-dialog');
    const field = {
      enabled: byId('check-enabled'),
      grade: byId('check-grade'),
      diameter: byId('check-diameter'),
      steel: byId('check-steel'),
      shearPlanes: byId('check-shear-planes'),
      thickness: byId('check-thickness'),
      threads: byId('check-threads'),
      frictionPlanes: byId('check-friction-planes'),
      hole: byId('check-hole'),
      surface: byId('check-surface'),
      slip: byId('check-slip'),
      slipNote: byId('check-slip-note'),
    };
    const connectionRadios = {
      friction: byId('check-friction'),
      bearing: byId('check-bearing'),
      ordinary: byId('check-ordinary'),
    };
    const kTypedSlip = ''; // the surface list's last entry: μ typed in
    let connection = 'friction';
    let typedSlip = 0; // kept while a table treatment is chosen
    let showingTypedSlip = false;

    const fill = (select, items) =>
      select.replaceChildren(...items.map(({ value, text }) => new Option(text, value)));
    fill(field.diameter, choices.diameters.map((d) => ({ value: String(d), text: `M${vemo.formatInt(d)}` })));
    fill(field.steel, choices.steels.map((s) => ({ value: s, text: s })));
    fill(field.hole, choices.holes.map(({ key, text }) => ({ value: key, text })));
    fill(field.surface, [
      ...choices.surfaces.map(({ key, text }) => ({ value: key, text })),
      { value: kTypedSlip, text: choices.typedSlip },
    ]);

    // A number as the report prints it, without the zeros it does not need;
    // nothing for a value not set.
    function fieldText(value) {
      if (!(value > 0)) return '';
      return vemo.formatFixed3(value).replace(/0+$/, '').replace(/\.$/, '');
    }
    // A count typed in: only a whole number counts; anything else gives 0,
    // which the check refuses with its message.
    function wholeCount(text) {
      const value = vemo.parseNumber(text);
      return Number.isInteger(value) && Math.abs(value) <= 1e6 ? value : 0;
    }

    function showConnection(key) {
      connection = key;
      for (const [name, radio] of Object.entries(connectionRadios)) radio.checked = name === key;
    }
    function fillGrades(key, wanted) {
      fill(field.grade, choices.grades[key].map((grade) => ({ value: grade, text: grade })));
      field.grade.value = check.gradeUnder(key, wanted);
    }
    function showSlipCoefficient() {
      // The typed μ outlives a look at the table's values.
      if (showingTypedSlip) typedSlip = vemo.parseNumber(field.slip.value);
      const surface = field.surface.value;
      showingTypedSlip = surface === kTypedSlip;
      if (showingTypedSlip) {
        field.slip.value = fieldText(typedSlip);
        field.slipNote.value = choices.slipRange;
      } else {
        const tabulated = check.tabulatedSlip(surface, field.steel.value);
        field.slip.value = tabulated === null ? '' : fieldText(tabulated);
        field.slipNote.value = tabulated === null ? choices.slipNotAllowed : choices.slipTabulated;
      }
      field.slip.dispatchEvent(new Event('input', { bubbles: true }));
    }
    function updateEnabled() {
      const on = field.enabled.checked;
      const ordinary = ordinaryKind();
      const friction = connection === 'friction';
      const states = [
        [connectionRadios.friction, on && !ordinary],
        [connectionRadios.bearing, on && !ordinary],
        [connectionRadios.ordinary, on && ordinary],
        [field.grade, on],
        [field.diameter, on],
        [field.steel, on],
        [field.shearPlanes, on && !friction],
        [field.thickness, on && !friction],
        [field.threads, on && connection === 'bearing'],
        [field.frictionPlanes, on && friction],
        [field.hole, on && friction],
        [field.surface, on && friction],
        [field.slip, on && friction && field.surface.value === kTypedSlip],
        [field.slipNote, on && friction],
      ];
      for (const [control, enabled] of states) {
        control.disabled = !enabled;
        control.closest('label')?.classList.toggle('disabled', !enabled);
      }
    }

    function showSettings(settings) {
      field.enabled.checked = settings.enabled;
      const shown = check.connectionFor(ordinaryKind(), settings.connection);
      showConnection(shown);
      fillGrades(shown, settings.grade);
      field.diameter.value = String(settings.diameter);
      field.steel.value = settings.steel;
      field.shearPlanes.value = vemo.formatInt(settings.shearPlanes);
      field.thickness.value = fieldText(settings.bearingThickness);
      field.threads.checked = settings.threadsInShearPlane;
      field.frictionPlanes.value = vemo.formatInt(settings.frictionPlanes);
      field.hole.value = settings.hole;
      typedSlip = settings.slipCoefficient;
      showingTypedSlip = false;
      field.surface.value = settings.surface === null ? kTypedSlip : settings.surface;
      showSlipCoefficient();
      updateEnabled();
      for (const input of [field.shearPlanes, field.thickness, field.frictionPlanes]) {
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    }

    function settings() {
      const surface = field.surface.value;
      return {
        enabled: field.enabled.checked,
        connection,
        grade: field.grade.value,
        diameter: Number(field.diameter.value),
        steel: field.steel.value,
        shearPlanes: wholeCount(field.shearPlanes.value),
        bearingThickness: vemo.parseNumber(field.thickness.value),
        threadsInShearPlane: field.threads.checked,
        frictionPlanes: wholeCount(field.frictionPlanes.value),
        hole: field.hole.value,
        surface: surface === kTypedSlip ? null : surface,
        slipCoefficient: surface === kTypedSlip ? vemo.parseNumber(field.slip.value) : typedSlip,
      };
    }

    field.enabled.addEventListener('change', updateEnabled);
    for (const [key, radio] of Object.entries(connectionRadios)) {
      radio.addEventListener('change', () => {
        const before = connection;
        showConnection(key);
        // The same strength class under the other connection, else its lowest grade.
        if (key !== before) fillGrades(key, field.grade.value);
        updateEnabled();
      });
    }
    field.steel.addEventListener('change', showSlipCoefficient);
    field.surface.addEventListener('change', () => {
      showSlipCoefficient();
      updateEnabled();
    });

    controls.capacityCheck.addEventListener('click', () => {
      showSettings(check.settings());
      dialog.showModal();
    });
    byId('check-cancel').addEventListener('click', () => dialog.close());
    byId('capacity-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const chosen = settings();
      const fault = check.fault(chosen, ordinaryKind());
      if (fault) {
        showMessage(fault);
        return;
      }
      check.set(chosen);
      dialog.close();
      whenChanged();
    });
  }

  // 荷载组合…: the combination table, edited in a copy that OK takes into
  // the case as one step (the load fields then show its first row). The
  // situations and γ0 are the core's lists.
  function CombinationDialog(vemo, showMessage, currentSettings, whenTaken) {
    const { choices } = vemo.combinations;
    const caseChoices = vemo.loadCases.choices;
    const dialog = byId('combination-dialog');
    const gamma0 = byId('combination-gamma0');
    const allRows = byId('combination-all-rows');
    const count = byId('combination-count');
    const source = byId('combination-source');
    const generator = {
      rules: byId('generator-rules'),
      designLife: byId('generator-life'),
      windInSeismic: byId('generator-wind'),
      heavyIndustrialFloor: byId('generator-heavy-floor'),
    };
    const caseStatus = byId('load-case-status');
    const fill = (select, items) => select.replaceChildren(...items.map(([value, text]) => new Option(text, value)));
    fill(gamma0, choices.gamma0.map(({ key, text }) => [key, text]));
    fill(generator.rules, caseChoices.rules.map(({ key, text }) => [key, text]));
    fill(generator.designLife, caseChoices.designLives.map((years) => [String(years), `${vemo.formatInt(years)}年`]));
    fill(generator.windInSeismic, caseChoices.windInSeismic.map((text) => [text, text]));
    const situationText = Object.fromEntries(choices.situations.map(({ key, text }) => [key, text]));
    const actionOf = Object.fromEntries(caseChoices.actions.map((action) => [action.key, action]));

    // A table of rows edited in place: the combinations, or the load cases.
    // columns: [key, kind] with kind 'name', 'number', 'factor', 'group' or a
    // choice list [[value, text]]; changed(index, key) after an edit.
    function EditedTable({ body, buttons, columns, blank, max, label, changed }) {
      const table = { rows: [], selected: -1 };
      function cell(row, index, [key, kind]) {
        const control = Array.isArray(kind) ? document.createElement('select') : document.createElement('input');
        if (Array.isArray(kind)) {
          fill(control, kind);
        } else {
          control.type = 'text';
          control.className = kind;
          if (kind === 'number') control.dataset.number = '';
        }
        control.dataset.key = key;
        control.value = row[key];
        control.setAttribute('aria-label', `第${vemo.formatInt(index + 1)}${label} ${key}`);
        control.addEventListener(Array.isArray(kind) ? 'change' : 'input', () => {
          table.rows[index][key] = control.value;
          changed(index, key);
        });
        return control;
      }
      function rowElement(row, index) {
        const tr = document.createElement('tr');
        tr.insertCell().textContent = vemo.formatInt(index + 1);
        for (const column of columns) tr.insertCell().append(cell(row, index, column));
        tr.addEventListener('focusin', () => select(index));
        tr.cells[0].addEventListener('click', () => select(index));
        return tr;
      }
      function select(index) {
        table.selected = index;
        Array.from(body.rows).forEach((tr, i) => tr.setAttribute('aria-selected', String(i === index)));
        buttons.add.disabled = table.rows.length >= max;
        buttons.remove.disabled = index < 0;
        buttons.up.disabled = index <= 0;
        buttons.down.disabled = index < 0 || index >= table.rows.length - 1;
      }
      table.refill = (focusKey = null) => {
        body.replaceChildren(...table.rows.map(rowElement));
        body.querySelectorAll('input[data-number]').forEach((input) => input.dispatchEvent(new Event('input', { bubbles: true })));
        select(Math.min(table.selected, table.rows.length - 1));
        if (focusKey && table.selected >= 0) body.rows[table.selected].querySelector(`[data-key="${focusKey}"]`).focus();
      };
      table.show = (rows) => {
        table.rows = rows;
        table.selected = rows.length > 0 ? 0 : -1;
        table.refill();
      };
      // The cells that follow from others (a case's defaults) shown anew.
      table.update = (index, key, value) => {
        body.rows[index].querySelector(`[data-key="${key}"]`).placeholder = value;
      };
      buttons.add.addEventListener('click', () => {
        if (table.rows.length >= max) return;
        table.rows.splice(table.selected + 1, 0, blank(table.rows.length));
        table.selected += 1;
        table.refill(columns[0][0]);
        changed(table.selected, null);
      });
      buttons.remove.addEventListener('click', () => {
        if (table.selected < 0) return;
        table.rows.splice(table.selected, 1);
        table.refill();
        changed(table.selected, null);
      });
      const move = (step) => {
        const from = table.selected;
        const to = from + step;
        if (from < 0 || to < 0 || to >= table.rows.length) return;
        [table.rows[from], table.rows[to]] = [table.rows[to], table.rows[from]];
        table.selected = to;
        table.refill();
        changed(to, null);
      };
      buttons.up.addEventListener('click', () => move(-1));
      buttons.down.addEventListener('click', () => move(1));
      return table;
    }
    const tableButtons = (prefix) => ({
      add: byId(`${prefix}-add`),
      remove: byId(`${prefix}-delete`),
      up: byId(`${prefix}-up`),
      down: byId(`${prefix}-down`),
    });

    // Whether the combination table is the one the load cases generate; it
    // then follows every change of the cases, until a row is edited by hand.
    let generated = false;
    const loads = [['N', 'number'], ['V', 'number'], ['M', 'number']];
    const combinations = EditedTable({
      body: byId('combination-rows'),
      buttons: tableButtons('combination'),
      columns: [['name', 'name'], ['situation', choices.situations.map(({ key, text }) => [key, text])], ...loads],
      blank: () => ({ name: '', situation: choices.situations[0].key, N: '', V: '', M: '' }),
      max: choices.maxRows,
      label: '组',
      changed: () => {
        generated = false;
        showSource();
      },
    });
    const loadCases = EditedTable({
      body: byId('load-case-rows'),
      buttons: tableButtons('load-case'),
      columns: [
        ['name', 'name'],
        ['action', caseChoices.actions.map(({ key, text }) => [key, `${key} ${text}`])],
        ['group', 'group'],
        ['psiC', 'factor'],
        ['psiE', 'factor'],
        ...loads,
      ],
      blank: () => ({ name: '', action: caseChoices.actions[0].key, group: '', psiC: '', psiE: '', N: '', V: '', M: '' }),
      max: choices.maxRows,
      label: '个工况',
      changed: (index, key) => {
        if (index >= 0 && (key === 'name' || key === 'action')) showDefaults(index);
        if (generated) generate(false);
      },
    });
    // An empty group or ψ is the action's default, shown greyed in its cell.
    function showDefaults(index) {
      const c = loadCases.rows[index];
      loadCases.update(index, 'group', vemo.loadCases.defaultGroup(c.name, c.action));
      loadCases.update(index, 'psiC', actionOf[c.action].psiC);
      loadCases.update(index, 'psiE', actionOf[c.action].psiE);
    }
    const generatorOptions = () => ({
      rules: generator.rules.value,
      designLife: Number(generator.designLife.value),
      windInSeismic: generator.windInSeismic.value,
      heavyIndustrialFloor: generator.heavyIndustrialFloor.checked,
    });
    for (const control of Object.values(generator)) {
      control.addEventListener('change', () => {
        if (generated) generate(false);
      });
    }

    function showSource() {
      count.textContent = `共${vemo.formatInt(combinations.rows.length)}组`;
      source.value = generated ? `由${vemo.formatInt(loadCases.rows.length)}个荷载工况生成，随工况更新` : '';
    }
    // 生成组合, and again after every change of the cases while the table
    // follows them: the core's rows, or its message (the table then stays).
    function generate(asked) {
      const table = vemo.loadCases.generate(loadCases.rows, generatorOptions());
      caseStatus.value = table.error;
      if (table.error) {
        if (asked) showMessage(table.error);
        return;
      }
      combinations.show(table.rows);
      generated = true;
      showSource();
      if (asked) showTab('combination');
    }
    byId('generate-combinations').addEventListener('click', () => generate(true));

    const tabs = { combination: byId('combination-tab'), 'load-case': byId('load-case-tab') };
    let shownTab = 'combination';
    function showTab(name) {
      shownTab = name;
      for (const [key, tab] of Object.entries(tabs)) {
        tab.setAttribute('aria-selected', String(key === name));
        byId(`${key}-panel`).hidden = key !== name;
      }
    }
    for (const [key, tab] of Object.entries(tabs)) tab.addEventListener('click', () => showTab(key));

    function open() {
      const table = vemo.combinations.get(currentSettings());
      gamma0.value = table.gamma0;
      allRows.checked = table.allRows;
      combinations.show(table.rows);
      const options = table.generator || caseChoices.defaultGenerator;
      generator.rules.value = options.rules;
      generator.designLife.value = String(options.designLife);
      generator.windInSeismic.value = options.windInSeismic;
      generator.heavyIndustrialFloor.checked = options.heavyIndustrialFloor;
      loadCases.show(table.loadCases || []);
      loadCases.rows.forEach((_, index) => showDefaults(index));
      generated = loadCases.rows.length > 0;
      caseStatus.value = '';
      showSource();
      if (generated) generate(false);
      showTab('combination');
      dialog.returnValue = '';
      dialog.showModal();
    }
    controls.combinations.addEventListener('click', open);
    controls.combinationsBeside.addEventListener('click', open);

    // 粘贴…: the core reads the pasted table, combinations or load cases;
    // the preview shows them as the table would take them, the columns
    // negated and converted as chosen.
    const paste = {
      dialog: byId('combination-paste-dialog'),
      prompt: byId('combination-paste-prompt'),
      text: byId('combination-paste-text'),
      negate: { N: byId('combination-paste-negate-n'), V: byId('combination-paste-negate-v'), M: byId('combination-paste-negate-m') },
      force: byId('combination-paste-force'),
      moment: byId('combination-paste-moment'),
      status: byId('combination-paste-status'),
      head: byId('combination-paste-head'),
      rows: byId('combination-paste-rows'),
      replace: byId('combination-paste-replace'),
      append: byId('combination-paste-append'),
    };
    fill(paste.force, choices.forceUnits.map((text, i) => [String(i), text]));
    fill(paste.moment, choices.momentUnits.map((text, i) => [String(i), text]));
    const pasteModes = {
      combinations: {
        caption: '粘贴荷载组合',
        prompt: '从表格或计算程序复制 N V M 三列（前面可有名称、类别两列），粘贴到这里：',
        head: ['行', '名称', '类别', 'N（拉为正）kN', 'V kN', 'M kN*m'],
        read: (text, conversion) => {
          const read = vemo.combinations.readPasted(text, conversion);
          return { ...read, items: read.rows };
        },
        cells: (row) => [row.name, situationText[row.situation], row.N, row.V, row.M],
        table: combinations,
      },
      loadCases: {
        caption: '粘贴荷载工况',
        prompt: '复制名称、类型、N、V、M五列（或名称、类型、互斥组、ψc、ψE、N、V、M八列），粘贴到这里：',
        head: ['行', '名称', '类型', '互斥组', 'ψc', 'ψE', 'N（拉为正）kN', 'V kN', 'M kN*m'],
        read: (text, conversion) => {
          const read = vemo.loadCases.readPasted(text, conversion);
          return { ...read, items: read.cases };
        },
        cells: (c) => [c.name, actionOf[c.action].text, c.group, c.psiC, c.psiE, c.N, c.V, c.M],
        table: loadCases,
      },
    };
    let mode = pasteModes.combinations;
    let pasted = { items: [], error: '' };
    function readPasted() {
      pasted = mode.read(paste.text.value, {
        negate: Object.fromEntries(Object.entries(paste.negate).map(([key, box]) => [key, box.checked])),
        forceUnit: Number(paste.force.value),
        momentUnit: Number(paste.moment.value),
      });
      paste.rows.replaceChildren(
        ...pasted.items.map((item, i) => {
          const tr = document.createElement('tr');
          for (const text of [vemo.formatInt(pasted.lines[i]), ...mode.cells(item)]) tr.insertCell().textContent = text;
          return tr;
        }),
      );
      paste.status.value = paste.text.value.trim() === '' ? '' : pasted.error;
      paste.replace.disabled = pasted.items.length === 0;
      paste.append.disabled = pasted.items.length === 0;
    }
    paste.text.addEventListener('input', readPasted);
    for (const control of [...Object.values(paste.negate), paste.force, paste.moment]) {
      control.addEventListener('change', readPasted);
    }
    // text: what the preview starts with (Ctrl+V's clipboard), else empty.
    function openPaste(name, text = '') {
      mode = pasteModes[name];
      byId('combination-paste-caption').textContent = mode.caption;
      paste.prompt.textContent = mode.prompt;
      const head = document.createElement('tr');
      for (const text of mode.head) head.append(Object.assign(document.createElement('th'), { textContent: text }));
      paste.head.replaceChildren(head);
      // Each paste starts from the table's own convention: a conversion
      // left over from another program's export would turn signs unseen.
      paste.text.value = text;
      Object.values(paste.negate).forEach((box) => {
        box.checked = false;
      });
      paste.force.value = '0';
      paste.moment.value = '0';
      readPasted();
      paste.dialog.returnValue = '';
      paste.dialog.showModal();
    }
    byId('combination-paste').addEventListener('click', () => openPaste('combinations'));
    byId('load-case-paste').addEventListener('click', () => openPaste('loadCases'));
    // Ctrl+V anywhere in the dialog pastes into the tab shown, through the
    // preview, as 粘贴… does. A cell takes a single text (no tab, no line
    // break) as its own; a table copied from a spreadsheet, which no cell
    // can hold, goes to the preview from a cell too.
    dialog.addEventListener('paste', (event) => {
      const text = event.clipboardData.getData('text/plain');
      if (event.target.closest('input[type="text"]') && !/[\t\r\n]/.test(text)) return;
      event.preventDefault();
      openPaste(shownTab === 'load-case' ? 'loadCases' : 'combinations', text);
    });
    paste.dialog.addEventListener('close', () => {
      const how = paste.dialog.returnValue;
      if ((how !== 'replace' && how !== 'append') || pasted.items.length === 0) return;
      const { table } = mode;
      const kept = how === 'append' ? table.rows : [];
      if (kept.length + pasted.items.length > choices.maxRows) {
        const { messages } = vemo;
        const total = vemo.formatInt(kept.length + pasted.items.length);
        showMessage(`${messages.pasteTooManyHead}${total}${messages.pasteTooManyTail}${messages.pasteNothingTaken}`);
        return;
      }
      table.rows = [...kept, ...pasted.items];
      table.selected = kept.length;
      table.refill();
      if (mode === pasteModes.loadCases) {
        table.rows.forEach((_, index) => showDefaults(index));
        if (generated) generate(false);
      } else {
        generated = false;
        showSource();
      }
    });

    dialog.addEventListener('close', () => {
      if (dialog.returnValue !== 'ok') return;
      const fields = vemo.combinations.set({
        gamma0: gamma0.value,
        allRows: allRows.checked,
        rows: combinations.rows,
        loadCases: generated ? loadCases.rows : [],
        generator: generatorOptions(),
      });
      if (!fields) throw new Error('the combination dialog wrote a table the core does not read');
      whenTaken(fields);
    });
  }

  function failed(error) {
    document.body.dataset.state = 'failed';
    const failure = byId('load-failure');
    failure.textContent = `${kLoadFailed}${error && error.message ? error.message : error}`;
    failure.hidden = false;
    controls.status.value = failure.textContent;
  }

  // The API itself may be what failed to load.
  if (typeof VemoCore === 'undefined') {
    failed(new Error('vemo-api.js 未载入（文件缺失、无法读取或被浏览器拦截）'));
  } else {
    VemoCore.load().then(start).catch(failed);
  }
})();
