// 荷载组合…: the combination table, edited in a copy that OK takes into
// the case as one step (the load fields then show its first row), and the
// load cases that may generate it. The situations and γ0 are the core's
// lists.
'use strict';

function VemoCombinationDialog(vemo, openButtons, currentSettings, whenTaken) {
  const { byId, showMessage, fill } = VemoShared;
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
  fill(gamma0, choices.gamma0.map(({ key, text }) => [key, text]));
  fill(generator.rules, caseChoices.rules.map(({ key, text }) => [key, text]));
  fill(generator.designLife, caseChoices.designLives.map((years) => [String(years), `${vemo.formatInt(years)}年`]));
  fill(generator.windInSeismic, caseChoices.windInSeismic.map((text) => [text, text]));
  const actionOf = Object.fromEntries(caseChoices.actions.map((action) => [action.key, action]));

  // Whether the combination table is the one the load cases generate; it
  // then follows every change of the cases, until a row is edited by hand.
  let generated = false;
  const loads = [['N', 'number'], ['V', 'number'], ['M', 'number']];
  const combinations = VemoEditedTable(vemo, {
    body: byId('combination-rows'),
    buttons: VemoTableButtons('combination'),
    columns: [['name', 'name'], ['situation', choices.situations.map(({ key, text }) => [key, text])], ...loads],
    blank: () => ({ name: '', situation: choices.situations[0].key, N: '', V: '', M: '' }),
    max: choices.maxRows,
    label: '组',
    changed: () => {
      generated = false;
      showSource();
    },
  });
  const loadCases = VemoEditedTable(vemo, {
    body: byId('load-case-rows'),
    buttons: VemoTableButtons('load-case'),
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
  for (const button of openButtons) button.addEventListener('click', open);

  const paste = VemoCombinationPaste(vemo, (name, how, items) => {
    const table = name === 'loadCases' ? loadCases : combinations;
    const kept = how === 'append' ? table.rows : [];
    if (kept.length + items.length > choices.maxRows) {
      const { messages } = vemo;
      const total = vemo.formatInt(kept.length + items.length);
      showMessage(`${messages.pasteTooManyHead}${total}${messages.pasteTooManyTail}${messages.pasteNothingTaken}`);
      return;
    }
    table.rows = [...kept, ...items];
    table.selected = kept.length;
    table.refill();
    if (table === loadCases) {
      table.rows.forEach((_, index) => showDefaults(index));
      if (generated) generate(false);
    } else {
      generated = false;
      showSource();
    }
  });
  byId('combination-paste').addEventListener('click', () => paste.open('combinations'));
  byId('load-case-paste').addEventListener('click', () => paste.open('loadCases'));
  // Ctrl+V anywhere in the dialog pastes into the tab shown, through the
  // preview, as 粘贴… does. A cell takes a single text (no tab, no line
  // break) as its own; a table copied from a spreadsheet, which no cell
  // can hold, goes to the preview from a cell too.
  dialog.addEventListener('paste', (event) => {
    const text = event.clipboardData.getData('text/plain');
    if (event.target.closest('input[type="text"]') && !/[\t\r\n]/.test(text)) return;
    event.preventDefault();
    paste.open(shownTab === 'load-case' ? 'loadCases' : 'combinations', text);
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

