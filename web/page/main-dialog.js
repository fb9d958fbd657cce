// The page's main dialog: the same commands as the desktop's, over the core
// in WebAssembly (VemoCore). Every number shown is formatted by the core and
// every report byte comes from it; this script only wires the controls and
// says when a report no longer matches the inputs. The dialogs it opens have
// scripts of their own; the case's history is case-history.js.
'use strict';

function VemoMainDialog(vemo) {
  const { byId, showMessage, askToSave, download } = VemoShared;
  const { table, messages } = vemo;
  const kLayoutDelayMs = 500; // the layout is drawn this long after the last change
  const kCaseFileName = 'vemo-case.json';
  const kCoordinateFileName = 'vemo-case.csv';
  const kGeneratedLoads = '由工况生成'; // the load fields' text while load cases generate the rows
  const kShowResultsKey = 'vemo.showResults'; // localStorage: whether the layout shows a run's results
  const controls = {
    form: byId('main-dialog'),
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
    importCoordinates: byId('import-coordinates'),
    exportCoordinates: byId('export-coordinates'),
    coordinateFile: byId('coordinate-file'),
    reportInfo: byId('report-info'),
    undo: byId('undo'),
    redo: byId('redo'),
    showResults: byId('show-results'),
  };
  const loadFields = [
    ['N', controls.n],
    ['V', controls.v],
    ['M', controls.m],
  ];
  let layoutTimer = 0;
  let layoutMark = null; // the mark the layout shows: the report's while it is current

  controls.publisher.textContent = `青禾工坊（${messages.publisherUrl}）在线计算配套软件`;
  const markAllNumberFields = VemoShared.markNumberFields(vemo);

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
  function hiddenText(fields) {
    const loads = loadFields.find(([name]) => !fieldShows(fields[name]));
    if (loads) return loads[0];
    const tables = [
      [fields.rowTexts, '组荷载组合的', ['名称', 'N', 'V', 'M']],
      [fields.caseTexts, '个荷载工况的', ['名称', '互斥组', 'ψc', 'ψE', 'N', 'V', 'M']],
    ];
    for (const [rows, what, names] of tables) {
      for (const [index, texts] of rows.entries()) {
        const at = texts.findIndex((text) => !fieldShows(text));
        if (at >= 0) return `第${vemo.formatInt(index + 1)}${what}${names[at]}`;
      }
    }
    return null;
  }

  // The layout timer: drawn once, kLayoutDelayMs after the last start. With
  // the mark of a run whose report is current, the run's results are drawn
  // too, as the desktop draws them, unless 显示结果 is off.
  function drawLayout() {
    clearTimeout(layoutTimer);
    layoutTimer = 0;
    const { width, height } = controls.layout;
    const results =
      layoutMark && controls.showResults.checked ? (metrics) => vemo.resultsView(width, height, metrics) : null;
    // Over the results, as on the desktop, a mark of its own is the check's;
    // without one the governing bolt keeps its colour on the scale.
    const marked = results && !layoutMark.checked ? null : layoutMark;
    VemoLayout.draw(controls.layout, table.points(), (i) => vemo.formatInt(i + 1), marked, results);
    controls.layout.dataset.drawn = String(table.size);
  }
  // 显示结果, kept for the next visit as the desktop keeps it.
  try {
    controls.showResults.checked = localStorage.getItem(kShowResultsKey) !== 'false';
  } catch {
    // Storage refused: the results are shown.
  }
  controls.showResults.addEventListener('change', () => {
    try {
      localStorage.setItem(kShowResultsKey, String(controls.showResults.checked));
    } catch {
      // Storage refused: the choice holds for this visit.
    }
    drawLayout();
  });
  function startLayoutTimer() {
    clearTimeout(layoutTimer);
    layoutTimer = setTimeout(drawLayout, kLayoutDelayMs);
  }

  const boltList = VemoBoltList(vemo, controls.list, controls.rows);
  const refillList = boltList.refill;

  const showType = () => {
    controls.status.value = controls.typeRight.checked ? messages.typeRight : messages.typeLeft;
  };

  // The load fields show the core's case: its loads, or the first row
  // generated from its load cases, which they do not edit.
  function showLoads() {
    const fields = vemo.fields();
    for (const [name, field] of loadFields) {
      if (field.value !== fields[name]) field.value = fields[name];
      field.readOnly = !fields.loadsEditable;
      field.classList.toggle('generated', !fields.loadsEditable);
      field.placeholder = fields.loadsEditable ? '' : kGeneratedLoads;
    }
  }

  // The whole case as the core holds it, after it was replaced.
  function showCase() {
    const { type, kind } = vemo.fields();
    (type === 'tension' ? controls.typeRight : controls.typeLeft).checked = true;
    (kind === 'ordinary' ? controls.ordinary : controls.highStrength).checked = true;
    showLoads();
    showType();
    refillList();
    startLayoutTimer();
  }

  // A state of the history is the case file the core writes (without the
  // check) and the check's settings, so that every coordinate comes back
  // bit for bit.
  function showState(state) {
    const read = vemo.readCase(state.caseJson);
    if (!read.ok) throw new Error(`a kept case does not read back: ${read.message}`);
    vemo.adoptCase();
    vemo.check.set(state.check);
    showCase();
  }
  const results = VemoResultsWindow(vemo);
  const history = VemoCaseHistory({
    snapshot: () => ({ caseJson: vemo.caseJson(false), check: vemo.check.settings() }),
    show: showState,
    changed,
  });
  const record = history.record;

  // While the table has more than one row, how many; after a run that
  // still matches the inputs, which row governed.
  function showCombinationNote() {
    const rows = vemo.combinations.get().rows.length;
    showLoads();
    const summary = vemo.lastSummary();
    const governing = summary && summary.rows && summary.rows.length > 1 ? summary.governingRow : 0;
    const parts = [];
    if (rows > 1) parts.push(`共${vemo.formatInt(rows)}组荷载组合`);
    if (governing > 0) parts.push(`控制组合：第${vemo.formatInt(governing)}组`);
    controls.combinationNote.textContent = parts.join('，');
    controls.combinationNote.hidden = parts.length === 0;
  }

  // After every change of the case, whatever made it.
  function changed() {
    const stale = results.update();
    batch.update();
    // At once, not after the layout delay: a mark never stands for inputs
    // that are no longer there.
    const mark = results.mark(stale);
    if (mark !== layoutMark) {
      layoutMark = mark;
      drawLayout();
    }
    controls.undo.disabled = !history.canUndo();
    controls.redo.disabled = !history.canRedo();
    controls.checkNote.hidden = !vemo.check.settings().enabled;
    showCombinationNote();
    const modified = history.modified();
    document.title = `${modified ? '* ' : ''}螺栓群内力计算 V2.0`;
    document.body.dataset.modified = String(modified);
    markAllNumberFields();
    history.keepWork();
  }

  controls.undo.addEventListener('click', history.undo);
  controls.redo.addEventListener('click', history.redo);
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    if (event.target.closest('input[type="text"], textarea') || document.querySelector('dialog[open]')) return;
    const key = event.key.toLowerCase();
    const step = key === 'z' ? (event.shiftKey ? 1 : -1) : key === 'y' ? 1 : 0;
    if (step === 0) return;
    event.preventDefault();
    if (step < 0) history.undo();
    else history.redo();
  });

  // Saves the case: false when it cannot be, with the message said.
  async function saveCase() {
    const fault = vemo.check.fault(vemo.check.settings(), controls.ordinary.checked);
    if (fault) {
      await showMessage(fault);
      return false;
    }
    download(vemo.caseJson(), 'application/json', kCaseFileName);
    history.markSaved();
    return true;
  }

  // Offers to save unsaved changes: false when the user cancelled.
  async function maybeSave() {
    if (!history.modified()) return true;
    const answer = await askToSave();
    if (answer === 'save') return saveCase();
    return answer === 'discard';
  }

  // 添加 and 修改 take X and Y as typed; the core refuses a text that is not
  // wholly a number, naming the field, and says why when it changes nothing.
  controls.add.addEventListener('click', () => {
    const { changed: added, message } = table.add(controls.x.value, controls.y.value);
    if (message) showMessage(message);
    if (!added) return;
    boltList.appendLast();
    startLayoutTimer();
    record();
  });

  controls.modify.addEventListener('click', () => {
    const index = boltList.selected();
    if (index < 0) return;
    const { changed: moved, message } = table.modify(index, controls.x.value, controls.y.value);
    if (message) showMessage(message);
    if (!moved) return;
    refillList();
    startLayoutTimer();
    record();
  });

  // 删除, and the Delete key in the list: every selected bolt, one step.
  function deleteSelected() {
    const chosen = boltList.chosen(); // from the last up: each index still names its bolt
    if (chosen.filter((index) => table.remove(index)).length === 0) return;
    refillList();
    startLayoutTimer();
    record();
  }
  controls.remove.addEventListener('click', deleteSelected);
  controls.list.addEventListener('keydown', (event) => {
    if (event.key !== 'Delete' || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    deleteSelected();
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
      vemo.setType(controls.typeRight.checked);
      vemo.setKind(controls.ordinary.checked);
      showType();
      record();
    });
  }
  for (const [name, field] of loadFields) {
    field.addEventListener('input', () => {
      vemo.setLoad(name, field.value);
      record(name);
    });
    field.addEventListener('change', history.endTyping);
  }

  // 计算, and Enter in any field of the dialog.
  controls.form.addEventListener('submit', (event) => {
    event.preventDefault();
    performance.mark('vemo-calculate');
    const outcome = vemo.calculate();
    if (outcome.status === 'done') {
      results.show();
      changed();
      performance.mark('vemo-report-handed');
    } else {
      showMessage(outcome.message);
    }
  });

  controls.saveCase.addEventListener('click', saveCase);

  controls.newCase.addEventListener('click', async () => {
    if (!(await maybeSave())) return;
    // The kept work becomes the empty case; the check's inputs stay for next time.
    showState({ caseJson: '{}', check: { ...vemo.check.settings(), enabled: false } });
    record();
    history.markSaved();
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
    const hidden = hiddenText(read.fields);
    if (hidden) {
      await showMessage(`${messages.loadTextNotShownHead}${hidden}${messages.loadTextNotShownTail}`);
      return;
    }
    if (!(await maybeSave())) return;
    vemo.adoptCase();
    showCase();
    record();
    history.markSaved();
  });

  // Coordinates from a spreadsheet: the paste dialog, or Ctrl+V anywhere
  // outside a text field; from a file: 导入坐标…, its name before the message.
  async function pasteCoordinates(text, messageHead = '') {
    const pasted = table.paste(text);
    if (pasted.status === 'appended') {
      refillList();
      startLayoutTimer();
      record();
    }
    await showMessage(`${messageHead}${pasted.message}`);
  }
  controls.importCoordinates.addEventListener('click', () => controls.coordinateFile.click());
  controls.coordinateFile.addEventListener('change', async () => {
    const file = controls.coordinateFile.files[0];
    controls.coordinateFile.value = '';
    if (!file) return;
    const text = vemo.textFile(new Uint8Array(await file.arrayBuffer()));
    await pasteCoordinates(text, `${messages.importHead}${file.name}${messages.importSeparator}`);
  });
  // 导出坐标…: the bolts as the desktop writes them, X and Y in mm.
  controls.exportCoordinates.addEventListener('click', () => {
    const csv = vemo.coordinateCsv();
    if (csv === null) {
      showMessage(messages.noBolts);
      return;
    }
    download(csv, 'text/csv; charset=utf-8', kCoordinateFileName);
  });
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

  VemoQuickModel(vemo, controls.quickModel, () => {
    refillList();
    startLayoutTimer();
    record();
  });
  VemoCapacityCheck(
    vemo,
    controls.capacityCheck,
    () => controls.ordinary.checked,
    () => controls.typeRight.checked,
    record,
  );
  VemoReportInfo(vemo, controls.reportInfo, record);
  const batch = VemoBatchWindow(vemo, byId('batch-open'));
  VemoCombinationDialog(vemo, [controls.combinations, controls.combinationsBeside], () => {
    showLoads();
    history.endTyping();
    record();
  });

  // The desktop redraws the layout after every paint of its dialog; a page
  // is painted anew when it is shown again or resized.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') startLayoutTimer();
  });
  window.addEventListener('resize', startLayoutTimer);

  showCase();
  history.restoreKeptWork();
  showType();
  startLayoutTimer();
  document.querySelectorAll('[data-command]').forEach((command) => {
    command.disabled = false;
  });
  changed();
  document.body.dataset.state = 'ready';
  performance.mark('vemo-ready');
}
