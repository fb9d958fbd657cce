// The calculation core in the browser: a thin layer over the WebAssembly
// module (vemo-core.js, built from core/ and web/api/web_api.cpp) that hands
// texts across as UTF-8 and results back as plain objects. The core is the one
// source of every number and every report byte; nothing here computes.
//
//   const vemo = await VemoCore.load();
//   const outcome = vemo.run('{"N": "100", "bolts": [[0, 0], [100, 0]]}');
//   // outcome.status: 'done' | 'stopped' | 'refused' | 'invalid'
//   // outcome.report: the GBK bytes of the report file when 'done': a view
//   //   into the module's memory, valid until the next run (.slice() keeps it;
//   //   vemo.lastReport() copies the last report at any time)
//   // outcome.message: what stopped the run, or what is wrong with the case
//
// A classic script, so that the page also works opened as a file; in Node
// (the tests) it is a CommonJS module.
'use strict';

const VemoCore = (() => {
  // The order of web_api.cpp's RunStatus.
  const kRunStatus = ['done', 'stopped', 'refused', 'invalid'];
  // The order of CoordinateAppend::Status.
  const kPasted = ['appended', 'none', 'bad-row', 'too-many'];
  // The order of BoltTable::Edit.
  const kEdit = ['done', 'duplicate', 'full', 'no-such-bolt', 'too-many', 'not-finite'];

  function wrap(module) {
    const utf8 = new TextDecoder('utf-8');

    // Calls fn with each text as a NUL-terminated UTF-8 copy on the heap.
    function withTexts(texts, fn) {
      const pointers = texts.map((text) => {
        const size = module.lengthBytesUTF8(text) + 1;
        const pointer = module._malloc(size);
        module.stringToUTF8(text, pointer, size);
        return pointer;
      });
      try {
        return fn(...pointers, ...texts.map((text) => module.lengthBytesUTF8(text)));
      } finally {
        pointers.forEach((pointer) => module._free(pointer));
      }
    }

    // Views into the module's memory, taken afresh after each call (memory
    // that grows leaves older views empty).
    const view = (data, size) => module.HEAPU8.subarray(data, data + size);
    const resultText = () => utf8.decode(view(module._vemo_result_data(), module._vemo_result_size()));
    // A report is read in place: a browser allocates a new array of this
    // size far more slowly than the core writes the report.
    const reportView = () => view(module._vemo_report_data(), module._vemo_report_size());

    function outcome(code) {
      const status = kRunStatus[code];
      if (status === 'done') return { status, message: '', report: reportView() };
      return { status, message: resultText(), report: null };
    }

    // The page's bolt table, kept in the core under the desktop's rules.
    const table = Object.freeze({
      get size() {
        return module._vemo_table_size();
      },
      point(index) {
        return { x: module._vemo_table_x(index), y: module._vemo_table_y(index) };
      },
      points() {
        return Array.from({ length: this.size }, (_, i) => this.point(i));
      },
      add: (x, y) => kEdit[module._vemo_table_add(x, y)],
      modify: (index, x, y) => kEdit[module._vemo_table_modify(index, x, y)],
      remove: (index) => kEdit[module._vemo_table_delete(index)],
      clear: () => module._vemo_table_clear(),
      // Coordinates pasted from a spreadsheet, appended under the desktop's
      // rules, all or nothing: { status: 'appended' | 'none' | 'bad-row' |
      // 'too-many', message } (the message says what happened in every case).
      paste(text) {
        const status = kPasted[withTexts([text], (pointer) => module._vemo_table_paste(pointer))];
        return { status, message: resultText() };
      },
      // Quick modeling: null when the grid replaced the table, otherwise the
      // message saying why not (the table is then as it was).
      grid(rows, columns, rowSpacing, columnSpacing) {
        return module._vemo_table_grid(rows, columns, rowSpacing, columnSpacing) === 0 ? null : resultText();
      },
    });

    return Object.freeze({
      // A case file's text, calculated as vemo-calc calculates it.
      run: (caseJson) => outcome(withTexts([caseJson], (text, size) => module._vemo_run(text, size))),

      // A case file's run in brief, as vemo-calc --summary gives it: { status,
      // message, summary } with the summary parsed when 'done'.
      summary(caseJson) {
        const code = withTexts([caseJson], (text, size) => module._vemo_summary(text, size));
        const status = kRunStatus[code];
        return status === 'done'
          ? { status, message: '', summary: JSON.parse(resultText()) }
          : { status, message: resultText(), summary: null };
      },

      // The page's table with these settings: { tension, ordinary, n, v, m },
      // and the capacity check of the case file opened last.
      calculate({ tension, ordinary, n, v, m }) {
        return outcome(withTexts([n, v, m], (pn, pv, pm) => module._vemo_calculate(tension ? 1 : 0, ordinary ? 1 : 0, pn, pv, pm)));
      },

      // Opens a case file into the table. { ok: true, fields: { type, kind,
      // N, V, M, check } } (check: whether it holds a capacity check, which
      // the page's runs then include) or { ok: false, message } (in Chinese)
      // with everything unchanged.
      openCase(caseJson) {
        const code = withTexts([caseJson], (text, size) => module._vemo_open_case(text, size));
        return code === 0 ? { ok: true, fields: JSON.parse(resultText()) } : { ok: false, message: resultText() };
      },

      // Drops the capacity check that an opened case file brought.
      clearCheck: () => module._vemo_clear_check(),

      // The page's case as a case file's text, as the desktop writes it.
      caseJson({ tension, ordinary, n, v, m }) {
        return withTexts([n, v, m], (pn, pv, pm) => module.UTF8ToString(module._vemo_case_json(tension ? 1 : 0, ordinary ? 1 : 0, pn, pv, pm)));
      },

      // A copy of the last report a run gave (an empty array before any).
      lastReport: () => reportView().slice(),

      parseNumber: (text) => withTexts([text], (pointer) => module._vemo_parse_number(pointer)),
      formatFixed3: (x) => module.UTF8ToString(module._vemo_format_fixed3(x)),
      formatInt: (n) => module.UTF8ToString(module._vemo_format_int(n)),
      messages: JSON.parse(module.UTF8ToString(module._vemo_messages())),
      table,
    });
  }

  return Object.freeze({
    // Resolves to the API once the module is compiled and running.
    load: (createModule = globalThis.createVemoCore) => createModule().then(wrap),
  });
})();

if (typeof module === 'object' && module.exports) module.exports = VemoCore;
