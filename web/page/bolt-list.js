// The main dialog's list of bolts: it mirrors the core's table row by row,
// with one row selected by a click or the arrow keys.
'use strict';

function VemoBoltList(vemo, list, rows) {
  const { table } = vemo;
  let selected = -1; // the selection mark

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
    if (selected >= 0 && selected < rows.rows.length) rows.rows[selected].setAttribute('aria-selected', 'false');
    selected = index;
    if (index >= 0 && index < rows.rows.length) {
      rows.rows[index].setAttribute('aria-selected', 'true');
      rows.rows[index].scrollIntoView({ block: 'nearest' });
    }
  }

  rows.addEventListener('click', (event) => {
    const row = event.target.closest('tr');
    if (row) select(row.sectionRowIndex);
  });
  list.addEventListener('keydown', (event) => {
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (!step || table.size === 0) return;
    event.preventDefault();
    select(Math.min(Math.max(selected + step, 0), table.size - 1));
  });

  return Object.freeze({
    // The whole table anew, nothing selected.
    refill() {
      rows.replaceChildren(...Array.from({ length: table.size }, (_, i) => listRow(i)));
      selected = -1;
    },
    // The table's last bolt, just added.
    appendLast: () => rows.append(listRow(table.size - 1)),
    // The selected bolt's index; -1 when none is.
    selected: () => (selected >= 0 && selected < table.size ? selected : -1),
  });
}
