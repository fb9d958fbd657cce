// What every dialog of the page shares: finding its controls, the message
// box, the unsaved-changes question, downloads and the marking of number
// fields. The dialogs' own scripts (main-dialog.js and those it opens) use it.
'use strict';

const VemoShared = (() => {
  const byId = (id) => document.getElementById(id);

  // Message boxes, one at a time over whatever dialog is open.
  function showMessage(text) {
    const messageBox = byId('message-box');
    byId('message-text').textContent = text;
    messageBox.showModal();
    return new Promise((resolve) => messageBox.addEventListener('close', resolve, { once: true }));
  }

  // Unsaved changes: 'save', 'discard' or 'cancel'.
  function askToSave() {
    const unsavedDialog = byId('unsaved-dialog');
    unsavedDialog.returnValue = 'cancel';
    unsavedDialog.showModal();
    return new Promise((resolve) =>
      unsavedDialog.addEventListener('close', () => resolve(unsavedDialog.returnValue || 'cancel'), { once: true }),
    );
  }

  function download(bytes, type, fileName) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  // A select's options: items [[value, text]].
  const fill = (select, items) => select.replaceChildren(...items.map(([value, text]) => new Option(text, value)));

  // Number fields (input[data-number]) whose text is not wholly a number are
  // marked, with what the calculation reads from them, as they are typed in;
  // the returned function marks them all again (after fields are filled).
  // A field's own tooltip (data-tip) comes back once its text is a number.
  function markNumberFields(vemo) {
    function markNumberField(field) {
      const note = vemo.numberNote(field.value);
      field.classList.toggle('not-a-number', note !== '');
      if (note) {
        field.title = note;
      } else if (field.dataset.tip) {
        field.title = field.dataset.tip;
      } else {
        field.removeAttribute('title');
      }
    }
    document.addEventListener('input', (event) => {
      if (event.target.matches('input[data-number]')) markNumberField(event.target);
    });
    return () => document.querySelectorAll('input[data-number]').forEach(markNumberField);
  }

  // Text put into HTML that the page writes for a frame: &, <, > and " as
  // character references.
  const htmlText = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);

  // The printed report's page and type, as the desktop prints it: A4 with
  // its margins, 黑体 at 10 pt.
  const kPrintedPage = 'size:A4;margin:22mm 15mm 18mm;';
  const kPrintedBody = 'body{font-family:"SimHei","WenQuanYi Zen Hei","WenQuanYi Micro Hei",sans-serif;font-size:10pt;margin:0;}';

  return Object.freeze({ byId, showMessage, askToSave, download, fill, markNumberFields, htmlText, kPrintedPage, kPrintedBody });
})();
