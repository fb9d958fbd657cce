// The main dialog's list of bolts: it mirrors the core's table row by row.
// A click selects a bolt, Ctrl+click adds one to the selection or takes it
// out, Shift+click selects the bolts from the last one clicked; the arrow
// keys move a single selection. The last bolt clicked is the current one,
// which 修改 changes.
'use strict';

function VemoBoltList(vemo, list, rows) {
  const { table } = vemo;
  let current = -1; // the bolt last clicked or moved to
  let chosen = new Set(); // the selected bolts

  function listRow(index) {
    const point = table.point(index);
    const row = document.createElement('tr');
    for (const text of [vemo.formatInt(index + 1), vemo.formatFixed3(point.x), vemo.formatFixed3(point.y)]) {
      Object.assign(row.insertCell(), { textContent: text }).setAttribute('role', 'gridcell');
    }
    row.setAttribute('role', 'row');
    row.setAttribute('aria-selected', 'false');
    return row;
  }
  function show() {
    Array.from(rows.rows).forEach((row, i) => row.setAttribute('aria-selected', String(chosen.has(i))));
    if (current >= 0 && current < rows.rows.length) rows.rows[current].scrollIntoView({ block: 'nearest' });
  }
  function select(index, how = 'only') {
    if (how === 'range' && current >= 0) {
      const [from, to] = current < index ? [current, index] : [index, current];
      chosen = new Set(Array.from({ length: to - from + 1 }, (_, i) => from + i));
    } else {
      if (how === 'toggle' && chosen.has(index)) {
        chosen.delete(index);
      } else {
        chosen = how === 'toggle' ? chosen.add(index) : new Set([index]);
      }
      current = index;
    }
    show();
  }

  rows.addEventListener('click', (event) => {
    const row = event.target.closest('tr');
    if (!row) return;
    const how = event.shiftKey ? 'range' : event.ctrlKey || event.metaKey ? 'toggle' : 'only';
    select(row.sectionRowIndex, how);
  });
  list.addEventListener('keydown', (event) => {
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (!step || table.size === 0) return;
    event.preventDefault();
    select(Math.min(Math.max(current + step, 0), table.size - 1));
  });

  return Object.freeze({
    // The whole table anew, nothing selected.
    refill() {
      rows.replaceChildren(...Array.from({ length: table.size }, (_, i) => listRow(i)));
      current = -1;
      chosen = new Set();
    },
    // The table's last bolt, just added.
    appendLast: () => rows.append(listRow(table.size - 1)),
    // The current bolt's index; -1 when none is.
    selected: () => (current >= 0 && current < table.size && chosen.has(current) ? current : -1),
    // The selected bolts' indices, from the last up.
    chosen: () => Array.from(chosen).filter((i) => i < table.size).sort((a, b) => b - a),
  });
}
