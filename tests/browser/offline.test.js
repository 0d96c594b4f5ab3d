// The offline copy across deploys: never two builds in one copy or one page, a new build offered
// to the player and reloaded into on a tap, and storage the browser is asked once to keep.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const h = require('./harness');
const b = require('./builds');

// A test on a copy of the built site served through a holding proxy, with the next build ready
// to deploy; all of it removed whatever happens.
function deployTest(name, { hold = () => false, ...options }, body) {
  test(name, async () => {
    const site = b.siteCopy();
    const next = b.nextBuild();
    const s = await h.open({ site: site.dir, ...options });
    const proxy = await b.holdingProxy(s.server.url, hold);
    s.server = { ...s.server, url: proxy.url };
    try {
      await body({ s, page: s.page, site, next, proxy });
    } finally {
      proxy.stop();
      await s.close();
      for (const dir of [site.dir, next.dir]) fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}

// Whether the page started its game, or the words it stopped with.
function started(page) {
  return page.waitForFunction(() => {
    if (window.dotlink && window.dotlink.firstFrameMs !== null) return 'started';
    const message = document.getElementById('message');
    return message && /could not/.test(message.textContent) && message.textContent;
  }, undefined, { timeout: 30000 }).then((answer) => answer.jsonValue());
}

// Every copy the site's workers keep: {cache: {file: hash}}.
function copies(page) {
  return page.evaluate(async () => {
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      found[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        found[name][new URL(request.url).pathname.slice(1)] =
          `sha256-${btoa(String.fromCharCode(...digest))}`;
      }
    }
    return found;
  });
}

// A finger's tap on the page's offer, and the reload it brings.
async function tapOffer(page) {
  const box = await page.locator('#update').boundingBox();
  const reloaded = page.waitForEvent('load');
  await h.touches(page, 'touchStart', [{ x: box.x + box.width / 2, y: box.y + box.height / 2,
                                         id: 1 }]);
  await h.touches(page, 'touchEnd', []);
  await reloaded;
}

// The worker's own file requests go past the browser's cache (the page's do not): the first
// visit's copy of the game's code is held until the next build is in place.
const copyingCode = (request) => new URL(request.url, 'http://x').pathname === '/dotlink.wasm' &&
  request.headers.pragma === 'no-cache';

deployTest('a deploy while the first visit is being kept offline leaves one whole build, which ' +
           'plays offline', { hold: copyingCode }, async ({ s, page, site, next, proxy }) => {
  await page.goto(s.server.url);
  assert.equal(await started(page), 'started');
  await proxy.held();
  b.deploy(next.dir, site.dir);
  proxy.release();
  // The first build's copy cannot be had whole any more: the page turns to the next build's.
  await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => !!r.active));

  await s.context.setOffline(true);
  await page.reload();
  assert.equal(await started(page), 'started');
  assert.equal(await page.evaluate(() => window.dotlinkOffline.build), next.version);
  assert.equal(await page.evaluate(() => window.dotlinkCodeOf), 'next');
  const files = b.buildFiles(next.dir);
  assert.deepEqual(await copies(page), { [`dotlink-${next.version}`]: files });
});

// The page of the first build, loaded as the deploy replaces the rest of the site: neither
// the next build's loader nor its code runs with it, and the page offers the next build.
for (const file of ['dotlink.js', 'dotlink.wasm']) {
  deployTest(`an old page never runs the new build's ${file}, and offers the new build`, {
    serviceWorkers: 'block',
    hold: (request) => new URL(request.url, 'http://x').pathname === `/${file}`
  }, async ({ s, page, site, next, proxy }) => {
    const loading = page.goto(s.server.url);
    await proxy.held();
    b.deploy(next.dir, site.dir);
    proxy.release();
    await loading;
    assert.match(await started(page), /the game could not load/);
    await page.waitForSelector('#update', { state: 'visible' });
    assert.equal(await page.evaluate(() => window.dotlinkCodeOf), undefined);

    await tapOffer(page);
    assert.equal(await started(page), 'started');
    assert.equal(await page.evaluate(() => window.dotlinkOffline.build), next.version);
    assert.equal(await page.evaluate(() => window.dotlinkCodeOf), 'next');
  });
}

deployTest('a new build is offered on every open page, and a tap reloads into it', {},
  async ({ s, page, site, next }) => {
    await h.load(s);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const other = await h.newPage(s);
    await h.load(s, other);
    const first = await page.evaluate(() => window.dotlinkOffline.build);
    b.deploy(next.dir, site.dir);

    // The player comes back to the page: it looks for a new build, which installs and waits.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    const offer = page.locator('#update');
    await offer.waitFor({ state: 'visible' });
    assert.equal(await offer.textContent(), 'A new version is ready — tap to reload');
    assert.equal(await page.evaluate(() => document.getElementById('announcer').textContent),
                 'A new version is ready — tap to reload');
    // Reached from the keyboard too: the game keeps Tab, Escape goes to the offer.
    await page.focus('#game');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'update');
    // Meanwhile the old build plays on.
    assert.equal(await page.evaluate(() => window.dotlinkOffline.build), first);

    await tapOffer(page);
    assert.equal(await started(page), 'started');
    assert.equal(await page.evaluate(() => window.dotlinkOffline.build), next.version);
    assert.equal(await page.evaluate(() => window.dotlinkCodeOf), 'next');
    assert.equal(await page.locator('#update').isVisible(), false);
    // The other page, still of the first build and now served by the next build's worker,
    // offers the reload too.
    await other.locator('#update').waitFor({ state: 'visible' });
    assert.equal(await other.evaluate(() => window.dotlinkOffline.build), first);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`dotlink-${next.version}`]);
    assert.deepEqual(s.errors, []);
  });

// The strokes that solve "Easy" level 1, as the first-session example plays them.
function firstLevelStrokes() {
  const script = fs.readFileSync(path.join(h.ROOT, 'examples', 'first-session.sim'), 'utf8');
  return script.split('\n').filter((line) => line.startsWith('drag '))
    .map((line) => line.split(/\s+/).slice(1).map(Number));
}

test('the browser is asked to keep the game\'s storage once, after the first solve', async () => {
  const s = await h.open();
  try {
    // Each page counts the asks it makes; the browser keeps nothing until asked.
    await s.context.addInitScript(() => {
      window.storageAsks = 0;
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => {
        ++window.storageAsks;
        return Promise.resolve(false);
      };
    });
    const solveFirstLevel = async (page) => {
      await h.tap(page, 'HomeScene/Easy');
      await page.waitForFunction(() => window.dotlink.visible('CurrentLevelNo/Button1'));
      await h.tap(page, 'CurrentLevelNo/Button1');
      await h.boardSettled(page);
      const [first, ...rest] = firstLevelStrokes();
      await h.drag(page, first);
      assert.equal(await page.evaluate(() => window.storageAsks), 0);
      for (const stroke of rest) await h.drag(page, stroke);
      await page.waitForFunction(() => window.dotlink.visible('WellPlayed'));
    };
    const page = s.page;
    await h.load(s);
    await solveFirstLevel(page);
    assert.equal(await page.evaluate(() => window.storageAsks), 1);
    await h.tap(page, 'WellPlayed/Home');
    await page.reload();
    await page.waitForFunction(() => window.dotlink && window.dotlink.firstFrameMs !== null);
    await solveFirstLevel(page);
    assert.equal(await page.evaluate(() => window.storageAsks), 0);
    assert.deepEqual(s.errors, []);
  } finally {
    await s.close();
  }
});
