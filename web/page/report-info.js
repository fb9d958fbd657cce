// 计算书信息…: the project block of the report (工程名称, 节点/构件编号, 图号,
// 设计, 校对, 审核, 日期), the case's own. An empty signer's field (设计, 校对,
// 审核) starts from what was entered last (kept in the browser); what belongs
// to one member never does. OK takes the fields, trimmed, into the case as
// one step.
'use strict';

function VemoReportInfo(vemo, openButton, whenChanged) {
  const { byId } = VemoShared;
  const kRememberedKey = 'vemo.reportInfo'; // localStorage: the fields entered last
  const dialog = byId('report-info-dialog');
  const fields = {
    project: byId('info-project'),
    member: byId('info-member'),
    drawing: byId('info-drawing'),
    designer: byId('info-designer'),
    checker: byId('info-checker'),
    reviewer: byId('info-reviewer'),
    date: byId('info-date'),
  };
  const remembered = ['designer', 'checker', 'reviewer'];

  function lastEntered() {
    try {
      const kept = JSON.parse(localStorage.getItem(kRememberedKey));
      return kept && typeof kept === 'object' ? kept : {};
    } catch {
      return {};
    }
  }

  openButton.addEventListener('click', () => {
    const block = vemo.project.get();
    const last = lastEntered();
    for (const [key, field] of Object.entries(fields)) {
      const kept = remembered.includes(key) && typeof last[key] === 'string' ? last[key] : '';
      field.value = block[key] === '' ? kept : block[key];
    }
    dialog.returnValue = '';
    dialog.showModal();
  });
  byId('info-today').addEventListener('click', () => {
    const today = new Date();
    const two = (n) => String(n).padStart(2, '0');
    fields.date.value = `${today.getFullYear()}-${two(today.getMonth() + 1)}-${two(today.getDate())}`;
  });
  dialog.addEventListener('close', () => {
    if (dialog.returnValue !== 'ok') return;
    const block = Object.fromEntries(Object.entries(fields).map(([key, field]) => [key, field.value.trim()]));
    if (!vemo.project.set(block)) throw new Error('the report info dialog wrote a block the core does not read');
    try {
      localStorage.setItem(kRememberedKey, JSON.stringify(Object.fromEntries(remembered.map((key) => [key, block[key]]))));
    } catch {
      // Storage refused: the next visit starts empty.
    }
    whenChanged();
  });
}
