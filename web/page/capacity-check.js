// 承载力验算…: the desktop's dialog over the core's lists and rules. The
// choices follow the main dialog's bolt kind; the inputs a connection does
// not use are greyed out; OK with the check on accepts only inputs the
// check can use and says what is wrong otherwise. 构造… opens the detailing
// inputs (VemoDetailingDialog); what it takes becomes the case's with OK.
'use strict';

function VemoCapacityCheck(vemo, openButton, ordinaryKind, tensionType, whenChanged) {
  const { byId, showMessage } = VemoShared;
  const { check } = vemo;
  const { choices } = check;
  const dialog = byId('capacity-dialog');
  const field = {
    enabled: byId('check-enabled'),
    grade: byId('check-grade'),
    diameter: byId('check-diameter'),
    steel: byId('check-steel'),
    shearPlanes: byId('check-shear-planes'),
    thickness: byId('check-thickness'),
    threads: byId('check-threads'),
    frictionPlanes: byId('check-friction-planes'),
    hole: byId('check-hole'),
    surface: byId('check-surface'),
    slip: byId('check-slip'),
    slipNote: byId('check-slip-note'),
  };
  const connectionRadios = {
    friction: byId('check-friction'),
    bearing: byId('check-bearing'),
    ordinary: byId('check-ordinary'),
  };
  const kTypedSlip = ''; // the surface list's last entry: μ typed in
  let connection = 'friction';
  let typedSlip = 0; // kept while a table treatment is chosen
  let showingTypedSlip = false;
  let detailing = null; // the case's detailing inputs, as 构造… last took them
  const detailingButton = byId('check-detailing');
  const detailingDialog = VemoDetailingDialog(vemo);

  const fill = (select, items) =>
    select.replaceChildren(...items.map(({ value, text }) => new Option(text, value)));
  fill(field.diameter, choices.diameters.map((d) => ({ value: String(d), text: `M${vemo.formatInt(d)}` })));
  fill(field.steel, choices.steels.map((s) => ({ value: s, text: s })));
  fill(field.hole, choices.holes.map(({ key, text }) => ({ value: key, text })));
  fill(field.surface, [
    ...choices.surfaces.map(({ key, text }) => ({ value: key, text })),
    { value: kTypedSlip, text: choices.typedSlip },
  ]);

  // A number as the report prints it, without the zeros it does not need;
  // nothing for a value not set.
  function fieldText(value) {
    if (!(value > 0)) return '';
    return vemo.formatFixed3(value).replace(/0+$/, '').replace(/\.$/, '');
  }
  // A count typed in: only a whole number counts; anything else gives 0,
  // which the check refuses with its message.
  function wholeCount(text) {
    const value = vemo.parseNumber(text);
    return Number.isInteger(value) && Math.abs(value) <= 1e6 ? value : 0;
  }

  function showConnection(key) {
    connection = key;
    for (const [name, radio] of Object.entries(connectionRadios)) radio.checked = name === key;
  }
  function fillGrades(key, wanted) {
    fill(field.grade, choices.grades[key].map((grade) => ({ value: grade, text: grade })));
    field.grade.value = check.gradeUnder(key, wanted);
  }
  function showSlipCoefficient() {
    // The typed μ outlives a look at the table's values.
    if (showingTypedSlip) typedSlip = vemo.parseNumber(field.slip.value);
    const surface = field.surface.value;
    showingTypedSlip = surface === kTypedSlip;
    if (showingTypedSlip) {
      field.slip.value = fieldText(typedSlip);
      field.slipNote.value = choices.slipRange;
    } else {
      const tabulated = check.tabulatedSlip(surface, field.steel.value);
      field.slip.value = tabulated === null ? '' : fieldText(tabulated);
      field.slipNote.value = tabulated === null ? choices.slipNotAllowed : choices.slipTabulated;
    }
    field.slip.dispatchEvent(new Event('input', { bubbles: true }));
  }
  // The inputs that apply, as the core rules them (CheckFieldsThatApply).
  function updateEnabled() {
    const applies = check.fieldsThatApply(
      field.enabled.checked,
      ordinaryKind(),
      connection,
      field.surface.value === kTypedSlip,
    );
    const controls = [
      [connectionRadios.friction, 'friction'],
      [connectionRadios.bearing, 'bearing'],
      [connectionRadios.ordinary, 'ordinary'],
      [field.grade, 'grade'],
      [field.diameter, 'diameter'],
      [field.steel, 'steel'],
      [field.shearPlanes, 'shearPlanes'],
      [field.thickness, 'bearingThickness'],
      [field.threads, 'threadsInShearPlane'],
      [field.frictionPlanes, 'frictionPlanes'],
      [field.hole, 'hole'],
      [field.surface, 'surface'],
      [field.slip, 'slipCoefficient'],
      [field.slipNote, 'slipNote'],
      [detailingButton, 'detailing'],
    ];
    for (const [control, key] of controls) {
      control.disabled = !applies[key];
      control.closest('label')?.classList.toggle('disabled', !applies[key]);
    }
  }

  function showSettings(settings) {
    field.enabled.checked = settings.enabled;
    const shown = check.connectionFor(ordinaryKind(), settings.connection);
    showConnection(shown);
    fillGrades(shown, settings.grade);
    field.diameter.value = String(settings.diameter);
    field.steel.value = settings.steel;
    field.shearPlanes.value = vemo.formatInt(settings.shearPlanes);
    field.thickness.value = fieldText(settings.bearingThickness);
    field.threads.checked = settings.threadsInShearPlane;
    field.frictionPlanes.value = vemo.formatInt(settings.frictionPlanes);
    field.hole.value = settings.hole;
    detailing = settings.detailing;
    typedSlip = settings.slipCoefficient;
    showingTypedSlip = false;
    field.surface.value = settings.surface === null ? kTypedSlip : settings.surface;
    showSlipCoefficient();
    updateEnabled();
    for (const input of [field.shearPlanes, field.thickness, field.frictionPlanes]) {
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }

  function settings() {
    const surface = field.surface.value;
    return {
      enabled: field.enabled.checked,
      connection,
      grade: field.grade.value,
      diameter: Number(field.diameter.value),
      steel: field.steel.value,
      shearPlanes: wholeCount(field.shearPlanes.value),
      bearingThickness: vemo.parseNumber(field.thickness.value),
      threadsInShearPlane: field.threads.checked,
      frictionPlanes: wholeCount(field.frictionPlanes.value),
      hole: field.hole.value,
      surface: surface === kTypedSlip ? null : surface,
      slipCoefficient: surface === kTypedSlip ? vemo.parseNumber(field.slip.value) : typedSlip,
      detailing,
    };
  }

  field.enabled.addEventListener('change', updateEnabled);
  for (const [key, radio] of Object.entries(connectionRadios)) {
    radio.addEventListener('change', () => {
      const before = connection;
      showConnection(key);
      // The same strength class under the other connection, else its lowest grade.
      if (key !== before) fillGrades(key, field.grade.value);
      updateEnabled();
    });
  }
  field.steel.addEventListener('change', showSlipCoefficient);
  field.surface.addEventListener('change', () => {
    showSlipCoefficient();
    updateEnabled();
  });

  detailingButton.addEventListener('click', () =>
    detailingDialog.open(detailing, connection, tensionType(), (taken) => {
      detailing = taken;
    }),
  );

  openButton.addEventListener('click', () => {
    showSettings(check.settings());
    dialog.showModal();
  });
  byId('check-cancel').addEventListener('click', () => dialog.close());
  byId('capacity-form').addEventListener('submit', (event) => {
    event.preventDefault();
    // A number field that applies and is not wholly a number is refused by its name.
    const { messages } = vemo;
    for (const [input, name] of [
      [field.shearPlanes, messages.fieldShearPlanes],
      [field.thickness, messages.fieldBearingThickness],
      [field.frictionPlanes, messages.fieldFrictionPlanes],
      [field.slip, messages.fieldSlipCoefficient],
    ]) {
      const refusal = input.disabled ? '' : check.fieldRefusal(name, input.value);
      if (refusal) {
        showMessage(refusal);
        return;
      }
    }
    const chosen = settings();
    const fault = check.fault(chosen, ordinaryKind());
    if (fault) {
      showMessage(fault);
      return;
    }
    check.set(chosen);
    dialog.close();
    whenChanged();
  });
}
