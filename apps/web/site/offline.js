// The page's offline copy and its updates: registers the service worker, offers the player a
// new build as soon as it is ready and reloads into it on a tap, and asks once, after the first
// solve, that the browser keep the game's storage when it runs short of space.
'use strict';

window.dotlinkOffline = (function () {
  const button = document.getElementById('update');
  // This page's build, as scripts/stamp-web names it in the page's address of this script.
  const build = new URLSearchParams(new URL(document.currentScript.src).search).get('v');
  const workers = 'serviceWorker' in navigator && window.isSecureContext
    ? navigator.serviceWorker : null;
  const PERSIST_ASKED = 'dotlink.persistence-asked';
  const RETRIES = 2;  // installs cut short by a deploy, each followed by the next build's
  let registration = null;
  let reloading = false;
  let retries = 0;

  // The offer, once: a real button (focusable, pressed by Enter or Space), read out by the
  // page's live region as it shows.
  function offer() {
    if (!button.hidden) return;
    button.hidden = false;
    const announcer = document.getElementById('announcer');
    if (announcer) announcer.textContent = button.textContent;
  }
  // The game keeps Tab for its own buttons: Escape reaches the offer from the keyboard.
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !button.hidden) button.focus();
  });
  button.addEventListener('click', () => {
    reloading = true;
    const waiting = registration && registration.waiting;
    // The waiting worker takes over; the page reloads as it does (controllerchange).
    if (waiting && workers.controller) waiting.postMessage('activate');
    else location.reload();
  });

  // The build of the worker that serves this page, or null without one.
  function workerBuild() {
    const worker = workers && workers.controller;
    if (!worker) return Promise.resolve(null);
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      worker.postMessage('build', [channel.port2]);
    });
  }

  function watch(worker) {
    worker.addEventListener('statechange', () => {
      // A new build's worker has kept its whole copy and waits for this page to let it in.
      if (worker.state === 'installed' && workers.controller) offer();
      // Its install failed: its build's files changed while it fetched them, so the site has a
      // newer build (or the network failed, which the next visit tries again). A first
      // install that fails takes its registration with it.
      if (worker.state === 'redundant' && retries++ < RETRIES) {
        workers.getRegistration().then((r) => (r ? r.update() : register()))
          .catch(() => {});
      }
    });
  }

  function register() {
    return workers.register('sw.js').then((r) => {
      if (!r) return;  // a browser set to run no worker
      registration = r;
      if (r.installing) watch(r.installing);
      if (r.waiting && workers.controller) offer();
      r.addEventListener('updatefound', () => watch(r.installing));
    }, (error) => console.warn(`dotlink: no offline copy: ${error}`));
  }

  if (workers) {
    workers.addEventListener('controllerchange', () => {
      if (reloading) {
        location.reload();
        return;
      }
      workerBuild().then((other) => {
        if (other !== null && other !== build) offer();
      });
    });
    window.addEventListener('load', register);
    // A page kept open for days looks for a new build whenever the player comes back to it.
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden && registration) registration.update().catch(() => {});
    });
  }

  // Browsers may clear a site's storage when the device runs short of space, unless it was
  // asked to be kept: asked once, when there is progress worth keeping.
  function solved() {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      if (window.localStorage.getItem(PERSIST_ASKED)) return;
      window.localStorage.setItem(PERSIST_ASKED, '1');
    } catch (error) {
      return;  // storage refused: nothing to keep either
    }
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
      .catch(() => {});
  }

  // The page could not load its build's files: when the site has a newer build (its files
  // replaced this build's), the offer says so; otherwise false.
  function stale() {
    return fetch('./', { cache: 'no-store' }).then((r) => r.text())
      .then((page) => {
        const current = page.match(/\?v=([0-9a-f]+)"/);
        if (!current || current[1] === build) return false;
        offer();
        return true;
      }, () => false);
  }

  return { build, solved, stale };
})();
