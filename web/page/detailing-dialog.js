// 构造…: the detailing check's inputs, opened from the capacity check dialog,
// as the desktop's dialog over the core's lists and rules. The plate is
// typed as its edges' distances from the outer bolts, with the coordinates
// they give shown beside; the inputs that do not apply are greyed out; OK
// refuses a number field that is not wholly a number and keeps the dialog
// open. What OK takes goes back to the capacity check dialog, whose OK
// makes it the case's.
'use strict';

function VemoDetailingDialog(vemo) {
  const { byId, showMessage } = VemoShared;
  const { check } = vemo;
  const choices = check.detailingChoices;
  const dialog = byId('detailing-dialog');
  const field = {
    holeDiameter: byId('detailing-hole-diameter'),
    plateThickness: byId('detailing-plate-thickness'),
    withPlate: byId('detailing-with-plate'),
    left: byId('detailing-left'),
    right: byId('detailing-right'),
    bottom: byId('detailing-bottom'),
    top: byId('detailing-top'),
    edges: byId('detailing-edges'),
    ends: byId('detailing-ends'),
    member: byId('detailing-member'),
    stiffenedEdge: byId('detailing-stiffened-edge'),
    longJoint: byId('detailing-long-joint'),
    longJointLength: byId('detailing-long-joint-length'),
    filler: byId('detailing-filler'),
    singleSided: byId('detailing-single-sided'),
    shortAngle: byId('detailing-short-angle'),
  };
  const plateNote = byId('detailing-plate-note');
  const textFields = ['holeDiameter', 'plateThickness', 'left', 'right', 'bottom', 'top', 'longJointLength'];
  const distances = ['left', 'right', 'bottom', 'top'];

  const fill = (select, items) => select.replaceChildren(...items.map(({ key, text }) => new Option(text, key)));
  fill(field.edges, choices.edges);
  fill(field.ends, choices.ends);
  fill(field.member, choices.members);
  fill(field.longJoint, choices.longJoints);
  // Each input's tooltip, its unit with it, on the input and its label.
  for (const control of Object.values(field)) {
    const { tip, unit } = choices.fields[control.dataset.field];
    const title = unit ? `${tip}（${unit}）` : tip;
    control.title = title;
    control.dataset.tip = title; // kept by the number fields' notes (VemoShared)
    const label = control.closest('label') ?? dialog.querySelector(`label[for="${control.id}"]`);
    if (label) label.title = title;
  }

  let context = null; // { inputs, connection, tension, taken }

  function texts() {
    const typed = { withPlate: field.withPlate.checked };
    for (const key of textFields) typed[key] = field[key].value;
    return typed;
  }
  function choicesChosen() {
    return {
      ...context.inputs,
      edges: field.edges.value,
      ends: field.ends.value,
      member: field.member.value,
      longJoint: field.longJoint.value,
      stiffenedEdge: field.stiffenedEdge.checked,
      filler: field.filler.checked,
      singleSided: field.singleSided.checked,
      shortAngle: field.shortAngle.checked,
    };
  }
  function showPlateNote() {
    plateNote.value = check.plateNote(texts());
  }
  // The inputs that apply, as the core rules them (DetailingFieldsThatApply).
  function updateEnabled() {
    const applies = check.detailingFields(
      true,
      context.connection,
      context.tension,
      field.withPlate.checked,
      field.longJoint.value,
    );
    for (const [key, control] of Object.entries(field)) {
      const on = distances.includes(key) ? applies.plateDistances : applies[key];
      control.disabled = !on;
      control.closest('label')?.classList.toggle('disabled', !on);
    }
    plateNote.classList.toggle('disabled', !applies.plateDistances);
  }

  function show(form) {
    for (const key of textFields) field[key].value = form.texts[key];
    field.withPlate.checked = form.texts.withPlate;
    const { inputs } = form;
    field.edges.value = inputs.edges;
    field.ends.value = inputs.ends;
    field.member.value = inputs.member;
    field.longJoint.value = inputs.longJoint;
    field.stiffenedEdge.checked = inputs.stiffenedEdge;
    field.filler.checked = inputs.filler;
    field.singleSided.checked = inputs.singleSided;
    field.shortAngle.checked = inputs.shortAngle;
    showPlateNote();
    updateEnabled();
    for (const key of textFields) field[key].dispatchEvent(new Event('input', { bubbles: true }));
  }

  for (const key of distances) field[key].addEventListener('input', showPlateNote);
  field.withPlate.addEventListener('change', () => {
    showPlateNote();
    updateEnabled();
  });
  field.longJoint.addEventListener('change', updateEnabled);
  byId('detailing-cancel').addEventListener('click', () => dialog.close());
  byId('detailing-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const read = check.readDetailing(choicesChosen(), texts(), context.connection, context.tension);
    if (read.message) {
      showMessage(read.message);
      return;
    }
    const { taken } = context;
    dialog.close();
    taken(read.inputs);
  });

  // Opens the dialog on the inputs for the connection and calculation type;
  // taken(inputs) hears what its OK takes.
  return Object.freeze({
    open(inputs, connection, tension, taken) {
      const form = check.detailingForm(inputs, connection, tension);
      context = { inputs: form.inputs, connection, tension, taken };
      show(form);
      dialog.showModal();
    },
  });
}
