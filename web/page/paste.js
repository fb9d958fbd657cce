// Bolt coordinates pasted from a spreadsheet or a text: one bolt a row, x
// then y, cells split by tabs, else semicolons, else commas (full-width ；
// and ， too), else blanks. Blank rows are ignored; rows are numbered as lines
// of the text. A first row none of whose cells is a number is a heading and
// skipped. A cell must be a number and nothing else; full-width digits and
// signs read as in the fields. The rows are appended under the duplicate rule
// of 添加 (a row equal to a bolt already there, or to an earlier row, is
// skipped), all or nothing: a row that is not two finite numbers, or a bolt
// past the hundredth, leaves the table as it was, and the message names the
// first such row.
'use strict';

const VemoPaste = (() => {
  const kMaxBolts = 100;
  const kNumber = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

  // Full-width digits, signs, point and e as their ASCII twins, as the fields read them.
  const ascii = (text) =>
    text.replace(/[\uFF10-\uFF19\uFF0B\uFF0D\uFF0E\uFF45\uFF25]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));

  function cellsOf(row) {
    let cells;
    if (row.includes('\t')) cells = row.split('\t');
    else if (/[;；]/.test(row)) cells = row.split(/[;；]/);
    else if (/[,，]/.test(row)) cells = row.split(/[,，]/);
    else cells = row.trim().split(/[ \u3000]+/);
    cells = cells.map((cell) => {
      const trimmed = cell.replace(/^[ \u3000]+|[ \u3000]+$/g, '');
      return /^".*"$/.test(trimmed) ? trimmed.slice(1, -1) : trimmed;
    });
    while (cells.length > 0 && cells[cells.length - 1] === '') cells.pop();
    return cells;
  }

  const isNumber = (cell) => kNumber.test(ascii(cell));

  // { status: 'appended' | 'none' | 'bad-row' | 'too-many', message } after
  // appending the text's rows to the table (VemoCore's).
  function append(vemo, text) {
    const rows = text
      .replace(/^\uFEFF/, '')
      .split(/\r\n|\r|\n/)
      .map((row, i) => ({ line: i + 1, row }))
      .filter(({ row }) => row.trim() !== '');
    if (rows.length > 0 && !cellsOf(rows[0].row).some(isNumber)) rows.shift(); // a heading

    const points = [];
    for (const { line, row } of rows) {
      const cells = cellsOf(row);
      const [x, y] = cells.length === 2 && cells.every(isNumber) ? cells.map(vemo.parseNumber) : [NaN, NaN];
      if (!Number.isFinite(x) || !Number.isFinite(y)) {
        return { status: 'bad-row', message: `第${line}行不是X、Y两个数：“${row}”。未添加任何螺栓。` };
      }
      points.push({ line, x, y });
    }
    if (points.length === 0) {
      return { status: 'none', message: '没有找到坐标：每行应为X、Y两个数，以制表符、逗号、分号或空格分开。' };
    }

    // Which rows are new, before anything changes.
    const taken = vemo.table.points();
    const same = (a, b) => a.x === b.x && a.y === b.y;
    const fresh = [];
    const duplicates = [];
    for (const point of points) {
      if (taken.some((bolt) => same(bolt, point)) || fresh.some((other) => same(other, point))) {
        duplicates.push(point.line);
        continue;
      }
      if (taken.length + fresh.length === kMaxBolts) {
        return { status: 'too-many', message: `第${point.line}行将是第101个螺栓，超过上限100个。未添加任何螺栓。` };
      }
      fresh.push(point);
    }
    fresh.forEach(({ x, y }) => vemo.table.add(x, y));

    let message = `已添加${vemo.formatInt(fresh.length)}个螺栓。`;
    if (duplicates.length > 0) {
      const listed = duplicates.slice(0, 10).map(vemo.formatInt).join('、');
      message += `第${listed}行${duplicates.length > 10 ? '等' : ''}与已有螺栓重合，已跳过。`;
    }
    return { status: 'appended', message };
  }

  return Object.freeze({ append });
})();
