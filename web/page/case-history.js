// The document: the case as it stands, its history (undo, redo) and whether
// it differs from the file last opened or saved; the case is also kept in
// the browser and shown again on the next visit. A state is what
// snapshot() gives; show(state) puts one back on the page; changed() runs
// after every step.
'use strict';

function VemoCaseHistory({ snapshot, show, changed }) {
  const kKeptWorkKey = 'vemo.keptCase'; // localStorage: the case as it stands
  const kHistorySteps = 200; // undo steps kept
  const keyOf = (state) => JSON.stringify(state);

  let history = [{ state: snapshot(), typing: null }];
  let position = 0;
  let typingSession = 0;
  let savedKey = keyOf(history[0].state);

  // Makes what changed since the last step one step; typing in one load
  // field (typing, the field's name) is one step until the field is left.
  function record(typing = null) {
    const state = snapshot();
    const top = history[position];
    if (keyOf(state) !== keyOf(top.state)) {
      const merges = typing !== null && position > 0 && top.typing === `${typing}:${typingSession}`;
      history.splice(position + 1);
      if (merges) {
        history[position] = { state, typing: top.typing };
        // Typing that ends where it began leaves no step.
        if (keyOf(state) === keyOf(history[position - 1].state)) history.splice(position--);
      } else {
        history.push({ state, typing: typing === null ? null : `${typing}:${typingSession}` });
        if (history.length > kHistorySteps) history.shift();
        position = history.length - 1;
      }
    }
    changed();
  }
  function undoOrRedo(step) {
    const next = position + step;
    if (next < 0 || next >= history.length) return;
    ++typingSession;
    position = next;
    show(history[position].state);
    changed();
  }

  const modified = () => keyOf(history[position].state) !== savedKey;

  function keepWork() {
    try {
      localStorage.setItem(kKeptWorkKey, JSON.stringify({ state: history[position].state, savedKey }));
    } catch {
      // Storage refused (private mode, full): the page works without it.
    }
  }
  function restoreKeptWork() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(kKeptWorkKey));
    } catch {
      kept = null;
    }
    if (!kept || !kept.state) return;
    try {
      show(kept.state);
    } catch {
      localStorage.removeItem(kKeptWorkKey);
      return;
    }
    history = [{ state: snapshot(), typing: null }];
    position = 0;
    savedKey = typeof kept.savedKey === 'string' ? kept.savedKey : '';
  }
  window.addEventListener('beforeunload', (event) => {
    if (!modified()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  return Object.freeze({
    record,
    undo: () => undoOrRedo(-1),
    redo: () => undoOrRedo(1),
    canUndo: () => position > 0,
    canRedo: () => position < history.length - 1,
    // Typing into a field after this is a step of its own.
    endTyping: () => ++typingSession,
    modified,
    markSaved() {
      savedKey = keyOf(history[position].state);
      changed();
    },
    keepWork,
    restoreKeptWork,
  });
}
