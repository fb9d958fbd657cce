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
  // The order of the load fields in web_api.cpp (kLoadFields).
  const kLoadFieldNames = ['N', 'V', 'M'];
  // FieldCommand's place of the check dialog's OK.
  const kCheckSettingsCommand = 4;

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

    // Calls fn with a copy of the bytes on the heap and their count.
    function withBytes(bytes, fn) {
      const pointer = module._malloc(Math.max(bytes.length, 1));
      module.HEAPU8.set(bytes, pointer);
      try {
        return fn(pointer, bytes.length);
      } finally {
        module._free(pointer);
      }
    }

    // Views into the module's memory, taken afresh after each call (memory
    // that grows leaves older views empty).
    const view = (data, size) => module.HEAPU8.subarray(data, data + size);
    const resultText = () => utf8.decode(view(module._vemo_result_data(), module._vemo_result_size()));
    // The result's bytes as they are (a byte-order mark, GBK), copied.
    const resultBytes = () => view(module._vemo_result_data(), module._vemo_result_size()).slice();
    // A report is read in place: a browser allocates a new array of this
    // size far more slowly than the core writes the report.
    const reportView = () => view(module._vemo_report_data(), module._vemo_report_size());

    // The check's settings as JSON, which has no infinities: a field may
    // still give one ("1e999"), which travels as its text.
    const kNonFinite = ['Infinity', '-Infinity', 'NaN'];
    const settingsText = (settings) =>
      JSON.stringify(settings, (key, value) => (typeof value === 'number' && !Number.isFinite(value) ? String(value) : value));

    function outcome(code) {
      const status = kRunStatus[code];
      if (status === 'done') return { status, message: '', report: reportView() };
      return { status, message: resultText(), report: null };
    }

    // The case's bolt table, kept in the core under the desktop's rules.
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
      // 添加 and 修改 with the X and Y fields' texts: { changed, message }
      // (message: the refusal to show, '' when there is none; a text that
      // is not wholly a number is refused, naming the field).
      add(x, y) {
        const changed = withTexts([x, y], (px, py) => module._vemo_table_add(px, py)) === 1;
        return { changed, message: resultText() };
      },
      modify(index, x, y) {
        const changed = withTexts([x, y], (px, py) => module._vemo_table_modify(index, px, py)) === 1;
        return { changed, message: resultText() };
      },
      // true when the bolt was there and is deleted.
      remove: (index) => module._vemo_table_delete(index) === 1,
      clear: () => module._vemo_table_clear(),
      // Coordinates pasted from a spreadsheet, appended under the desktop's
      // rules, all or nothing: { status: 'appended' | 'none' | 'bad-row' |
      // 'too-many', message } (the message says what happened in every case).
      paste(text) {
        const status = kPasted[withTexts([text], (pointer) => module._vemo_table_paste(pointer))];
        return { status, message: resultText() };
      },
      // 快速建模 with the fields' texts: null when the grid replaced the
      // table, otherwise the message saying why not (the table is then as it was).
      grid(rows, columns, rowSpacing, columnSpacing) {
        const code = withTexts([rows, columns, rowSpacing, columnSpacing], (r, c, rs, cs) =>
          module._vemo_table_grid(r, c, rs, cs),
        );
        return code === 0 ? null : resultText();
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

      // The page's case, calculated (a load field that is not wholly a
      // number is refused, naming it); the run is kept with the case it ran.
      calculate: () => outcome(module._vemo_calculate()),
      // Whether the last run was done and describes the case as it stands
      // (again after a step back to it).
      runCurrent: () => module._vemo_run_current() === 1,

      // What the main dialog shows of the case: { type, kind, N, V, M,
      // loadsEditable } (false while load cases generate the rows).
      fields() {
        module._vemo_fields();
        return JSON.parse(resultText());
      },
      setType: (tension) => module._vemo_set_type(tension ? 1 : 0),
      setKind: (ordinary) => module._vemo_set_kind(ordinary ? 1 : 0),
      // name: 'N', 'V' or 'M'.
      setLoad: (name, text) => withTexts([text], (pointer) => module._vemo_set_load(kLoadFieldNames.indexOf(name), pointer)),

      // Reads a case file, its bytes as read from disk (a Uint8Array, read
      // as UTF-8 or refused, as vemo-calc reads it) or its text: { ok: true,
      // fields: { type, kind, N, V, M, check } } (check: whether it holds a
      // capacity check) or { ok: false, message } (in Chinese). Nothing
      // changes until adoptCase().
      readCase(data) {
        const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : data;
        const code = withBytes(bytes, (pointer, size) => module._vemo_read_case(pointer, size));
        return code === 0 ? { ok: true, fields: JSON.parse(resultText()) } : { ok: false, message: resultText() };
      },
      // Takes the case read last into the page (the check on with the file's
      // inputs, or off with the inputs kept), as the desktop opens it.
      adoptCase: () => module._vemo_adopt_case(),

      // The page's case as a case file's text, as the desktop writes it:
      // with the capacity check while it is on, unless withCheck is false.
      caseJson: (withCheck = true) => module.UTF8ToString(module._vemo_case_json(withCheck ? 1 : 0)),

      // The summary of the page's last run, as vemo-calc --summary gives it
      // (parsed): rows, governingRow, governingRowByForce with a combination
      // table; null while no run is current.
      lastSummary() {
        module._vemo_calculation_summary();
        const text = resultText();
        return text === '' ? null : JSON.parse(text);
      },

      // The bolt the layout marks after the page's last run: { bolt (an
      // index into the table; -1 when no bolt's force exceeds 0), verdict:
      // 'passes' | 'fails' | null (no capacity check), colour: '#rrggbb', the
      // verdict's as the report writes it, black without a check }; null
      // while no run that was done is current.
      lastLayoutMark() {
        module._vemo_layout_mark();
        const text = resultText();
        return text === '' ? null : JSON.parse(text);
      },

      // What the layout of width x height pixels shows of the page's last
      // run that was done: { bolts: [{ x, y (drawing point), colour (its
      // ring's, on the scale), force }], scaled, governing: { bolt, colour
      // (its halo's: red when the check fails, else black) },
      // legend: { title, low, high, detailing ('构造不满足' or '') }, items }
      // (items: the overlay in drawing order, each { kind: 'text' | 'bar' |
      // 'dashes' | 'cross' | 'line', ... } in surface pixels, a line's
      // pixels as [x, y, x, y, …]); null while no run that was done is current. The page's font says how wide
      // a text is (measure(text, bold)) and how high a line; taken: the
      // boxes [x, y, w, h] of the bolt numbers written, which no result
      // covers.
      resultsView(width, height, { lineHeight, boldLineHeight, measure, taken }) {
        module._vemo_results_texts();
        const widths = JSON.parse(resultText()).map(({ text, bold }) => measure(text, bold));
        const metrics = JSON.stringify({ lineHeight, boldLineHeight, widths, taken });
        withTexts([metrics], (pointer) => module._vemo_results_view(width, height, pointer));
        const text = resultText();
        return text === '' ? null : JSON.parse(text);
      },

      // The case's project block (计算书信息): { project, member, drawing,
      // designer, checker, reviewer, date }, the texts as in case files; set(block) takes one
      // of that form (false when it is not).
      project: Object.freeze({
        get() {
          module._vemo_project();
          return JSON.parse(resultText());
        },
        set: (block) => withTexts([JSON.stringify(block)], (text) => module._vemo_set_project(text)) === 0,
      }),

      // What a copy of the report carries besides its body: { title,
      // pageHeader (the project block in one line, '' when empty), baseName
      // (the file name offered, without extension), pageNumber: [head,
      // middle, tail] around a printed page's number and the count of pages }.
      reportHeader() {
        module._vemo_report_header();
        return JSON.parse(resultText());
      },
      // The last report as the standalone HTML document the desktop saves
      // (GBK bytes: a charset, valid colours, the title); empty while its
      // run is not current.
      standaloneReport() {
        module._vemo_standalone_report();
        return resultBytes();
      },
      // The bolts as the desktop's 导出坐标 writes them (CSV, UTF-8 with a
      // byte-order mark); null when there is no bolt.
      coordinateCsv() {
        module._vemo_coordinate_csv();
        const bytes = resultBytes();
        return bytes.length === 0 ? null : bytes;
      },
      // A text file's bytes (a Uint8Array) as text, read in its encoding as
      // the desktop reads an imported coordinate file: a byte-order mark,
      // UTF-8, else GBK.
      textFile: (bytes) => withBytes(bytes, (pointer, size) => (module._vemo_text_file(pointer, size), resultText())),

      // The page's combination table, kept in the core with the case: the
      // load fields edit its first row.
      combinations: Object.freeze({
        // { gamma0, allRows, rows: [{ name, situation, N, V, M }], loadCases,
        // generator } (keys as in case files); a case without a table shows
        // the load fields as its one row.
        get() {
          module._vemo_combinations();
          return JSON.parse(resultText());
        },
        // Sets the table in that form, by the core's rule (one unnamed
        // 非抗震 row is the load fields, γ0 and the all-rows option kept);
        // gives the load fields' texts { N, V, M }, or null when the table is
        // not well formed.
        set(combinationTable) {
          const code = withTexts([JSON.stringify(combinationTable)], (text) => module._vemo_set_combinations(text));
          return code === 0 ? JSON.parse(resultText()) : null;
        },
        // A table pasted from a spreadsheet or an analysis program, read by
        // the core: negate { N, V, M } turns a column's sign, forceUnit and
        // momentUnit are places in choices.forceUnits, choices.momentUnits.
        // { rows: [{ name, situation, N, V, M }] (converted, as the table
        // takes them), lines, columns, headings, error } (error: Chinese,
        // and then no rows).
        readPasted(text, { negate = {}, forceUnit = 0, momentUnit = 0 } = {}) {
          const bits = (negate.N ? 1 : 0) | (negate.V ? 2 : 0) | (negate.M ? 4 : 0);
          const code = withTexts([text], (pointer) => module._vemo_read_pasted_combinations(pointer, bits, forceUnit, momentUnit));
          if (code !== 0) throw new Error('no such unit');
          return JSON.parse(resultText());
        },
        // { situations: [{ key, text }], gamma0: [{ key, text }], maxRows, forceUnits:
        // [text], momentUnits: [text] }
        choices: (() => {
          module._vemo_combination_choices();
          return JSON.parse(resultText());
        })(),
      }),

      // Load cases and the combinations the core generates from them (GB
      // 55001-2021, GB 55002-2021, or the former factors). A case: { name,
      // action, group, psiC, psiE, N, V, M } (texts, keys as in case files;
      // an empty group or ψ is the default); the generator's options: {
      // rules, designLife, windInSeismic, heavyIndustrialFloor }.
      loadCases: Object.freeze({
        // { rows: [{ name, situation, N, V, M }], error } (error: Chinese,
        // naming the case and the field; then no rows).
        generate(cases, generator) {
          const input = JSON.stringify({ cases, generator });
          const code = withTexts([input], (text) => module._vemo_generate_combinations(text));
          if (code !== 0) throw new Error('load cases not well formed');
          return JSON.parse(resultText());
        },
        // A pasted table of cases, as combinations.readPasted reads rows:
        // { cases, lines, columns, headings, error }.
        readPasted(text, { negate = {}, forceUnit = 0, momentUnit = 0 } = {}) {
          const bits = (negate.N ? 1 : 0) | (negate.V ? 2 : 0) | (negate.M ? 4 : 0);
          const code = withTexts([text], (pointer) => module._vemo_read_pasted_load_cases(pointer, bits, forceUnit, momentUnit));
          if (code !== 0) throw new Error('no such unit');
          return JSON.parse(resultText());
        },
        // The group a case is in when its group is left empty.
        defaultGroup: (name, action) =>
          withTexts([name, action], (n, a) => module.UTF8ToString(module._vemo_default_group(n, a))),
        // { actions: [{ key, text, psiC, psiE }], rules: [{ key, text }],
        // designLives, windInSeismic, defaultGenerator }
        choices: (() => {
          module._vemo_load_case_choices();
          return JSON.parse(resultText());
        })(),
      }),

      // 批量验算: a building's joints run over a force table with the page's
      // case as their design. The page opens the run's design and table in
      // its own module for the joints' reports; a worker (batch-worker.js)
      // opens them in another and runs the joints a few at a time.
      batch: Object.freeze({
        // The window's words: { caption, designHead, designNote, tablePrompt,
        // import, run, cancel, exportCsv, reportHint, outdated, csvFileName,
        // columns: [title], jointField }.
        texts: (() => {
          module._vemo_batch_texts();
          return JSON.parse(resultText());
        })(),
        // Why the page's case cannot be the design, or ''.
        designFault() {
          module._vemo_batch_design_fault();
          return resultText();
        },
        // The page's case as a case file, the design a worker opens.
        designJson: () => module.UTF8ToString(module._vemo_case_json(1)),
        // The table read for its preview, with conversion as
        // combinations.readPasted takes it: { error, summary, joints, rows:
        // [{ line, joint, name, situation (its text), N, V, M } or { joint,
        // error }] }.
        readTable(text, { negate = {}, forceUnit = 0, momentUnit = 0 } = {}) {
          const bits = (negate.N ? 1 : 0) | (negate.V ? 2 : 0) | (negate.M ? 4 : 0);
          const code = withTexts([text], (pointer) => module._vemo_batch_read_table(pointer, bits, forceUnit, momentUnit));
          if (code !== 0) throw new Error('no such unit');
          return JSON.parse(resultText());
        },
        // Opens a design (a case file's text) and a table for run and
        // report: { joints } or { error }.
        open(designJson, text, { negate = {}, forceUnit = 0, momentUnit = 0 } = {}) {
          const bits = (negate.N ? 1 : 0) | (negate.V ? 2 : 0) | (negate.M ? 4 : 0);
          const joints = withTexts([designJson, text], (design, table) =>
            module._vemo_batch_open(design, table, bits, forceUnit, momentUnit),
          );
          return joints < 0 ? { error: resultText() } : { joints };
        },
        // Runs count joints from first: [{ index, verdict (key), cells,
        // sortKey (a number, ±Infinity), csvRow }].
        run(first, count) {
          module._vemo_batch_run(first, count);
          return JSON.parse(resultText()).map((joint) => ({ ...joint, sortKey: Number(joint.sortKey) }));
        },
        // The joint's report as the page shows it (GBK bytes, copied: the
        // sketch inline, the colours as CSS has them), or null. The page's
        // own last report (lastReport) stays as it was.
        report: (index) => (module._vemo_batch_report(index) === 0 ? resultBytes() : null),
        // The summary CSV's first line as bytes, its byte-order mark included
        // (a decoded text would drop it).
        csvHead() {
          module._vemo_batch_csv_head();
          return resultBytes();
        },
        progressText(done, total) {
          module._vemo_batch_progress(done, total);
          return resultText();
        },
        // counts: { passes, fails, unchecked, refused }.
        countsText({ passes = 0, fails = 0, unchecked = 0, refused = 0 }, total, cancelled) {
          module._vemo_batch_counts(passes, fails, unchecked, refused, total, cancelled ? 1 : 0);
          return resultText();
        },
      }),

      // A copy of the last report a run gave (an empty array before any).
      lastReport: () => reportView().slice(),
      // The same as the page shows it: its layout sketch inline, as SVG, and
      // its colours in valid CSS (the report's style attributes write
      // "color=Brown", which today's browsers drop).
      lastReportShown: () => {
        const size = module._vemo_report_shown_size();
        return view(module._vemo_report_shown_data(), size).slice();
      },

      // The capacity check: its settings { enabled, connection, grade,
      // diameter, steel, shearPlanes, bearingThickness, threadsInShearPlane,
      // frictionPlanes, surface (null: μ typed in), slipCoefficient, hole,
      // detailing (as detailingForm takes it; settings without it keep the
      // case's) },
      // keys as in case files; the page's runs and saved cases include it
      // while it is on.
      check: Object.freeze({
        settings() {
          module._vemo_check_settings();
          return JSON.parse(resultText(), (key, value) => (kNonFinite.includes(value) ? Number(value) : value));
        },
        // false when the settings are not well formed (nothing changes).
        set: (settings) => withTexts([settingsText(settings)], (text) => module._vemo_set_check_settings(text)) === 0,
        // What the dialog's OK says of the settings for the bolt kind: the
        // message, or '' when they can be checked or the check is off.
        fault(settings, ordinary) {
          const code = withTexts([settingsText(settings)], (text) => module._vemo_check_fault(text, ordinary ? 1 : 0));
          if (code !== 0) throw new Error('capacity check settings not well formed');
          return resultText();
        },
        // The dialog's lists: { connections: { 'high-strength', ordinary: [{
        // key, text }] }, grades: { friction, bearing, ordinary: [key] },
        // diameters, steels, surfaces: [{ key, text }], holes: [{ key, text
        // }], typedSlip, slipRange, slipTabulated, slipNotAllowed }.
        choices: (() => {
          module._vemo_check_choices();
          return JSON.parse(resultText());
        })(),
        connectionFor(ordinary, wanted) {
          const code = withTexts([wanted], (key) => module._vemo_connection_for(ordinary ? 1 : 0, key));
          return code === 0 ? resultText() : null;
        },
        gradeUnder(connection, wanted) {
          const code = withTexts([connection, wanted], (c, g) => module._vemo_grade_under(c, g));
          return code === 0 ? resultText() : null;
        },
        // μ of Table 11.4.2-1, or null where the steel does not allow the treatment.
        tabulatedSlip(surface, steel) {
          const mu = withTexts([surface, steel], (a, b) => module._vemo_tabulated_slip(a, b));
          return Number.isNaN(mu) ? null : mu;
        },
        // The dialog's inputs that apply: { friction, bearing, ordinary (the
        // connections), grade, diameter, steel, shearPlanes, bearingThickness,
        // threadsInShearPlane, frictionPlanes, hole, surface, slipCoefficient,
        // slipNote, detailing (the 构造… button) }, each true or false.
        fieldsThatApply(enabled, ordinary, connection, slipTyped) {
          const code = withTexts([connection], (key) =>
            module._vemo_check_fields(enabled ? 1 : 0, ordinary ? 1 : 0, key, slipTyped ? 1 : 0),
          );
          if (code !== 0) throw new Error('no such connection');
          return JSON.parse(resultText());
        },
        // The detailing dialog (构造…). Its inputs travel as settings().detailing
        // does: { holeDiameter, plateThickness (null: not given), plate (null,
        // or { left, right, bottom, top }: the edges' coordinates), edges,
        // member, ends, longJoint (keys of detailingChoices), longJointLength,
        // stiffenedEdge, filler, singleSided, shortAngle }; its texts by the
        // fields' keys: { holeDiameter, plateThickness, withPlate (true or
        // false), left, right, bottom, top, longJointLength }. Plates are read
        // around the case's bolts.
        // Its lists: { edges, members, ends, longJoints: [{ key, text }],
        // fields: { key: { name, unit, tip } } }.
        detailingChoices: (() => {
          module._vemo_detailing_choices();
          return JSON.parse(resultText());
        })(),
        // The inputs that apply: { holeDiameter, plateThickness, withPlate,
        // plateDistances, edges, member, stiffenedEdge, ends, longJoint,
        // longJointLength, filler, singleSided, shortAngle }, each true or false.
        detailingFields(enabled, connection, tension, withPlate, longJoint) {
          const code = withTexts([connection, longJoint], (c, l) =>
            module._vemo_detailing_fields(enabled ? 1 : 0, c, tension ? 1 : 0, withPlate ? 1 : 0, l),
          );
          if (code !== 0) throw new Error('no such connection or rule');
          return JSON.parse(resultText());
        },
        // What the dialog shows of the inputs: { texts, inputs (those that do
        // not apply cleared) }.
        detailingForm(detailing, connection, tension) {
          const code = withTexts([settingsText(detailing), connection], (d, c) =>
            module._vemo_detailing_form(d, c, tension ? 1 : 0),
          );
          if (code !== 0) throw new Error('detailing inputs not well formed');
          return JSON.parse(resultText(), (key, value) => (kNonFinite.includes(value) ? Number(value) : value));
        },
        // The dialog's OK: the texts read into the inputs: { inputs, message }
        // (inputs null and the refusal's message when a field is refused).
        readDetailing(detailing, texts, connection, tension) {
          const code = withTexts([settingsText(detailing), JSON.stringify(texts), connection], (d, t, c) =>
            module._vemo_read_detailing(d, t, c, tension ? 1 : 0),
          );
          if (code === 2) throw new Error('detailing inputs not well formed');
          if (code === 1) return { inputs: null, message: resultText() };
          return {
            inputs: JSON.parse(resultText(), (key, value) => (kNonFinite.includes(value) ? Number(value) : value)),
            message: '',
          };
        },
        // The plate's coordinates beside its distances, or '' while there are none.
        plateNote: (texts) =>
          withTexts([JSON.stringify(texts)], (t) => module.UTF8ToString(module._vemo_plate_note(t))),
        // The OK's refusal of a number field (named as messages.field*) whose
        // text is not wholly a number, or ''.
        fieldRefusal: (field, text) =>
          withTexts([field, text], (f, t) => module.UTF8ToString(module._vemo_number_field_refusal(f, t, kCheckSettingsCommand))),
      }),

      // A number field's note on its text (that the commands refuse it), or
      // '' when the text is empty or wholly a number.
      numberNote: (text) => withTexts([text], (pointer) => module.UTF8ToString(module._vemo_number_note(pointer))),

      parseNumber: (text) => withTexts([text], (pointer) => module._vemo_parse_number(pointer)),
      formatFixed3: (x) => module.UTF8ToString(module._vemo_format_fixed3(x)),
      formatInt: (n) => module.UTF8ToString(module._vemo_format_int(n)),
      messages: JSON.parse(module.UTF8ToString(module._vemo_messages())),
      table,
    });
  }

  return Object.freeze({
    // Resolves to the API once the module is compiled and running; rejects
    // with the reason when it cannot be (vemo-core.js not loaded, the
    // WebAssembly not compiled).
    load(createModule = globalThis.createVemoCore) {
      if (typeof createModule !== 'function') {
        return Promise.reject(new Error('vemo-core.js 未载入（文件缺失、无法读取或被浏览器拦截）'));
      }
      return Promise.resolve()
        .then(() => createModule())
        .then(wrap);
    },
  });
})();

if (typeof module === 'object' && module.exports) module.exports = VemoCore;
