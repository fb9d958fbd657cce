// 批量验算's run, a few joints at a time so that a cancel is heard between
// them: in a Web Worker of its own (the page never waits for it), with its
// own copy of the core, or on the page itself where a browser starts no
// worker (a page opened as a file), there between the page's own events.
//
// A run is started with { type: 'start', design (a case file's text), table
// (the force table's text), conversion } and stopped with { type: 'cancel' };
// it answers { type: 'joints', joints } (vemo.batch.run's, in the table's
// order), then { type: 'finished', whole } or { type: 'refused', message }.
'use strict';

const VemoBatchRun = (() => {
  // How long a run holds its thread before it posts what it has and listens:
  // short enough that 取消 is heard at once, long enough that the page lays
  // out its table a few times a second, not for every few joints.
  const kSliceMs = 150;
  const kJointsAtOnce = 8;

  // Starts the run on vemo; post receives the answers. Gives { cancel() }.
  function start(vemo, { design, table, conversion }, post) {
    let cancelled = false;
    const opened = vemo.batch.open(design, table, conversion);
    if (opened.error !== undefined) {
      post({ type: 'refused', message: opened.error });
      return { cancel() {} };
    }
    let next = 0;
    function slice() {
      if (cancelled) {
        post({ type: 'finished', whole: false });
        return;
      }
      // The first joints are posted at once, so that the page shows them
      // (and can cancel) without waiting out a whole slice.
      const budgetMs = next === 0 ? 0 : kSliceMs;
      const started = performance.now();
      const joints = [];
      do {
        const ran = vemo.batch.run(next, kJointsAtOnce);
        joints.push(...ran);
        next += ran.length;
      } while (next < opened.joints && performance.now() - started < budgetMs);
      post({ type: 'joints', joints });
      if (next >= opened.joints) {
        post({ type: 'finished', whole: true });
      } else {
        setTimeout(slice, 0);
      }
    }
    setTimeout(slice, 0);
    return {
      cancel() {
        cancelled = true;
      },
    };
  }

  return Object.freeze({ start });
})();

// As a worker: the core loaded, then one run (the page starts a worker for
// each). A cancel that comes while the core is still loading stops the run
// before its first joint.
if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  importScripts('vemo-core.js', 'vemo-api.js');
  const loaded = VemoCore.load();
  let running = null;
  let cancelled = false;
  self.onmessage = async ({ data }) => {
    if (data.type === 'cancel') {
      cancelled = true;
      if (running) running.cancel();
      return;
    }
    if (data.type === 'start') {
      let vemo;
      try {
        vemo = await loaded;
      } catch (error) {
        self.postMessage({ type: 'refused', message: String((error && error.message) || error) });
        return;
      }
      running = VemoBatchRun.start(vemo, data, (answer) => self.postMessage(answer));
      if (cancelled) running.cancel();
    }
  };
}
