// A table of rows edited in place, as the combination dialog's two tabs
// have them: the combinations, or the load cases. Each row is one object of
// texts; the buttons add, delete and move the selected row.
'use strict';

// columns: [key, kind] with kind 'name', 'number', 'factor', 'group' or a
// choice list [[value, text]]; changed(index, key) after an edit.
function VemoEditedTable(vemo, { body, buttons, columns, blank, max, label, changed }) {
  const { fill } = VemoShared;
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

// The buttons of the table whose ids start with prefix.
const VemoTableButtons = (prefix) => ({
  add: document.getElementById(`${prefix}-add`),
  remove: document.getElementById(`${prefix}-delete`),
  up: document.getElementById(`${prefix}-up`),
  down: document.getElementById(`${prefix}-down`),
});

