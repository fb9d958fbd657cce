// The quick modeling dialog: Apply replaces the table by a grid and may be
// pressed again; the main dialog shows the grid once the dialog is closed.
'use strict';

function VemoQuickModel(vemo, openButton, whenApplied) {
  const { byId, showMessage } = VemoShared;
  const dialog = byId('quick-model-dialog');
  const fields = ['grid-rows', 'grid-columns', 'grid-row-spacing', 'grid-column-spacing'].map(byId);
  const status = byId('grid-status');
  let applied = false;

  openButton.addEventListener('click', () => {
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
