// The paste preview of the combination dialog (粘贴…, Ctrl+V): the core reads
// the pasted table, combinations or load cases; the preview shows them as
// the table would take them, the columns negated and converted as chosen.
// 替换全部 and 追加 hand the rows to taken(name, how, items).
'use strict';

function VemoCombinationPaste(vemo, taken) {
  const { byId, fill } = VemoShared;
  const { choices } = vemo.combinations;
  const situationText = Object.fromEntries(choices.situations.map(({ key, text }) => [key, text]));
  const actionOf = Object.fromEntries(vemo.loadCases.choices.actions.map((action) => [action.key, action]));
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
    },
  };
  let modeName = 'combinations';
  let pasted = { items: [], error: '' };
  function readPasted() {
    const mode = pasteModes[modeName];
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
  paste.dialog.addEventListener('close', () => {
    const how = paste.dialog.returnValue;
    if ((how !== 'replace' && how !== 'append') || pasted.items.length === 0) return;
    taken(modeName, how, pasted.items);
  });

  // Opens the preview for name ('combinations' or 'loadCases'); text: what
  // it starts with (Ctrl+V's clipboard), else empty.
  function open(name, text = '') {
    modeName = name;
    const mode = pasteModes[name];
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
  return Object.freeze({ open });
}
