// The browser game played by touch on a phone-sized page, as a player meets it.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

// The strokes that solve "Easy" level 1, from the first-session example the desktop plays too.
function firstLevelStrokes() {
  const script = fs.readFileSync(path.join(h.ROOT, 'examples', 'first-session.sim'), 'utf8');
  return script.split('\n').filter((line) => line.startsWith('drag '))
    .map((line) => line.split(/\s+/).slice(1).map(Number));
}

// A test on a fresh phone: the page, its server and browser closed whatever happens.
function phoneTest(name, body) {
  test(name, async () => {
    const s = await h.open();
    try {
      await body(s, s.page);
    } finally {
      await s.close();
    }
  });
}

// Only a stuck page reaches the limit: a loaded two-core machine is slow, never this slow.
async function waitFor(page, condition, argument, timeout = 30000) {
  await page.waitForFunction(condition, argument, { timeout });
}

// Opens "Easy" level 1 from the home screen, by taps.
async function openFirstEasyLevel(page) {
  await h.tap(page, 'HomeScene/Easy');
  await waitFor(page, () => window.dotlink.visible('CurrentLevelNo/Button1'));
  await h.tap(page, 'CurrentLevelNo/Button1');
  await h.boardSettled(page);
}

phoneTest('Easy level 1 solved by touch shows its verdict and keeps its mark after a reload',
  async (s, page) => {
    await h.load(s);
    assert.equal(await page.evaluate(() => window.dotlink.visible('HomeScene')), true);
    assert.equal(await page.evaluate(() => window.dotlink.label('Easy/Level')), '0/60');

    await openFirstEasyLevel(page);
    assert.equal(await page.evaluate(() => window.dotlink.label('LevelText')), 'Level 1');
    const clicks = await page.evaluate(() => window.dotlink.sounds());
    assert.ok(clicks.length >= 2 && clicks.every((name) => name === 'ButtonClick'),
              clicks.join(' '));

    for (const stroke of firstLevelStrokes()) await h.drag(page, stroke);
    await waitFor(page, () => window.dotlink.visible('WellPlayed'), undefined, 3000);
    assert.equal(await page.evaluate(() => window.dotlink.label('Well played')), 'Excellent !');
    assert.equal(await page.evaluate(() => window.dotlink.label('Moves')),
                 'You have competed level in 5 moves.');
    assert.equal(await page.evaluate(() => window.dotlink.pref('P1L1')), 1);

    // No share sheet for files here: the panel shows the invite, and its picture downloads.
    const shared = page.waitForEvent('console', (m) => m.text().startsWith('dotlink: share'));
    await h.tap(page, 'WellPlayed/Invite');
    await shared;
    await waitFor(page, () => window.dotlink.drawn('Download picture') !== null);
    const download = page.waitForEvent('download');
    await h.tapBox(page, await page.evaluate(() => window.dotlink.drawn('Download picture')));
    const picture = fs.readFileSync(await (await download).path());
    assert.deepEqual([...picture.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
    await h.tapBox(page, await page.evaluate(() => window.dotlink.drawn('Close')));
    await waitFor(page, () => window.dotlink.drawn('Download picture') === null);

    await page.reload();
    await waitFor(page, () => window.dotlink && window.dotlink.firstFrameMs !== null);
    assert.equal(await page.evaluate(() => window.dotlink.pref('P1L1')), 1);
    assert.equal(await page.evaluate(() => window.dotlink.label('Easy/Level')), '1/60');
    assert.deepEqual(s.errors, []);
  });

// A reload at once after a stroke (before the game's own once-a-second save) keeps it: the
// page saves what is in progress as it is hidden, and Continue brings it back.

// The keys that draw `strokes` with the board's cursor on an n x n board, from the top-left
// cell: arrows to each stroke's first box, Space to pick up, an arrow a box to its other dot
// (which ends the stroke there).
function keysFor(strokes, n) {
  const keys = [];
  let at = 1;
  const moveTo = (box) => {
    const row = (b) => Math.floor((b - 1) / n);
    const column = (b) => (b - 1) % n;
    for (let d = column(box) - column(at); d !== 0; d -= Math.sign(d))
      keys.push(d > 0 ? 'ArrowRight' : 'ArrowLeft');
    for (let d = row(box) - row(at); d !== 0; d -= Math.sign(d))
      keys.push(d > 0 ? 'ArrowDown' : 'ArrowUp');
    at = box;
  };
  for (const [first, ...rest] of strokes) {
    moveTo(first);
    keys.push('Space');
    for (const box of rest) moveTo(box);
  }
  return keys;
}

phoneTest('Easy level 1 solved with the keyboard alone shows its verdict', async (s, page) => {
  await h.load(s);
  await openFirstEasyLevel(page);
  await page.evaluate(() => window.dotlink.sounds());
  const scrolled = () => page.evaluate(() => [window.scrollX, window.scrollY]);
  const before = await scrolled();
  for (const key of keysFor(firstLevelStrokes(), 5)) await page.keyboard.press(key);
  await waitFor(page, () => window.dotlink.visible('WellPlayed'), undefined, 5000);
  assert.equal(await page.evaluate(() => window.dotlink.label('Well played')), 'Excellent !');
  assert.equal(await page.evaluate(() => window.dotlink.label('Moves')),
               'You have competed level in 5 moves.');
  // Each colour joined by a step into its dot, with the join's click; nothing cut.
  assert.deepEqual((await page.evaluate(() => window.dotlink.sounds()))
    .filter((name) => name !== 'ButtonClick'), Array(5).fill('ShortClick'));
  // Arrows and Space played the game rather than scrolling the page.
  assert.deepEqual(await scrolled(), before);
  assert.deepEqual(s.errors, []);
});
// The live region a screen reader follows: read politely, never seen.
async function announced(page, words) {
  await waitFor(page, (w) => document.getElementById('announcer').textContent.trim() === w, words);
}

phoneTest('a screen reader hears each screen, each colour joined and the solve with its verdict',
  async (s, page) => {
    await h.load(s);
    const board = page.getByRole('application', { name: 'dotlink puzzle board' });
    assert.equal(await board.count(), 1);
    assert.match(await board.evaluate((canvas) =>
      document.getElementById(canvas.getAttribute('aria-describedby')).textContent),
    /Drag from a dot/);
    const region = await page.evaluate(() => {
      const live = document.getElementById('announcer');
      const box = live.getBoundingClientRect();
      return { polite: live.getAttribute('aria-live'), area: box.width * box.height };
    });
    assert.deepEqual(region, { polite: 'polite', area: 1 });
    await announced(page, 'Home');

    await openFirstEasyLevel(page);
    await announced(page, 'Level 1');
    const [red, ...rest] = firstLevelStrokes();
    await h.drag(page, red);
    await announced(page, 'red joined');
    for (const stroke of rest) await h.drag(page, stroke);
    await announced(page, 'Level solved in 5 moves, Excellent');
    assert.deepEqual(s.errors, []);
  });

// Chromium on a desktop reports no insets: the test gives the page a phone's, a notch and a home
// bar upright, the notch at the side turned. The canvas is centred in what they leave.
async function layOutWithInsets(page, [top, right, bottom, left]) {
  // Through the style object: the page's policy refuses a style sheet of the test's own.
  await page.evaluate((padding) => document.getElementById('safe-area').style
    .setProperty('padding', padding, 'important'), `${top}px ${right}px ${bottom}px ${left}px`);
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await h.nextFrames(page, 5);
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
  });
  const { width, height } = page.viewportSize();
  const margins = [box.top - top, width - right - box.right, height - bottom - box.bottom,
                   box.left - left];
  assert.ok(margins.every((m) => m >= -0.5), `${JSON.stringify(box)} ${margins}`);
  assert.ok(Math.abs(margins[0] - margins[2]) <= 1 && Math.abs(margins[1] - margins[3]) <= 1,
            `${JSON.stringify(box)} ${margins}`);
  return box;
}

phoneTest('the canvas stays inside the safe area, its buttons a fingertip wide', async (s, page) => {
  await h.load(s);
  const upright = await layOutWithInsets(page, [47, 0, 34, 0]);
  assert.equal(Math.round(upright.width), 390);
  for (const name of ['HomeScene/Stats', 'HomeScene/Sound', 'HomeScene/More Games']) {
    const r = await page.evaluate((n) => window.dotlink.rect(n), name);
    assert.ok(Math.min(r.width, r.height) >= 44, `${name}: ${JSON.stringify(r)}`);
  }
  // The finger still lands where the buttons are drawn.
  await openFirstEasyLevel(page);
  for (const name of ['BoardScene/Home', 'BoardScene/Undo', 'NextButtonBoard']) {
    const r = await page.evaluate((n) => window.dotlink.rect(n), name);
    assert.ok(Math.min(r.width, r.height) >= 44, `${name}: ${JSON.stringify(r)}`);
  }
  await page.setViewportSize({ width: 844, height: 390 });
  await layOutWithInsets(page, [0, 47, 21, 47]);
  assert.deepEqual(s.errors, []);
});

phoneTest('a reload mid-level keeps the board in progress for Continue', async (s, page) => {
  await h.load(s);
  await openFirstEasyLevel(page);
  await h.drag(page, [1, 6, 7]);
  await h.drag(page, [2, 3]);
  assert.equal(await page.evaluate(() => window.dotlink.label('Move')), 'Moves: 2');
  await page.reload();
  await waitFor(page, () => window.dotlink && window.dotlink.firstFrameMs !== null);
  assert.equal(await page.evaluate(() => window.dotlink.visible('HomeScene')), true);
  assert.equal(await page.evaluate(() => window.dotlink.pref('ResumeKind')), 1);
  await h.tap(page, 'HomeScene/Continue');
  await h.boardSettled(page);
  assert.equal(await page.evaluate(() => window.dotlink.label('LevelText')), 'Level 1');
  assert.equal(await page.evaluate(() => window.dotlink.label('Move')), 'Moves: 2');
  assert.equal(await page.evaluate(() => window.dotlink.label('BoardScene/Filled')), 'Filled: 20%');
  assert.deepEqual(s.errors, []);
});

phoneTest('hints by touch solve Easy level 1 with the lesser mark, and undo takes one back',
  async (s, page) => {
    await h.load(s);
    await openFirstEasyLevel(page);
    for (let hint = 1; hint <= 2; ++hint) {
      await h.tap(page, 'BoardScene/Hint');
      await waitFor(page, (n) => window.dotlink.label('Move') === `Moves: ${n}`, hint);
    }
    await h.tap(page, 'BoardScene/Undo');
    await waitFor(page, () => window.dotlink.label('Move') === 'Moves: 1');
    for (let hint = 2; hint <= 5; ++hint) {
      await h.tap(page, 'BoardScene/Hint');
      await waitFor(page, (n) => window.dotlink.label('Move') === `Moves: ${n}`, hint);
    }
    await waitFor(page, () => window.dotlink.visible('WellPlayed'), undefined, 3000);
    assert.equal(await page.evaluate(() => window.dotlink.label('Well played')), 'Well Played !');
    assert.equal(await page.evaluate(() => window.dotlink.pref('P1L1')), 2);
    assert.deepEqual(s.errors, []);
  });

phoneTest('a second finger is ignored, and a stroke that leaves the game still ends',
  async (s, page) => {
    await h.load(s);
    await openFirstEasyLevel(page);
    const box = (b) => page.evaluate((n) => window.dotlink.box(n), b);
    const [first, ...rest] = firstLevelStrokes();

    // The first stroke, while a second finger presses another colour's dot and moves on.
    const path = [];
    for (const b of first) path.push(await box(b));
    const other = [await box(2), await box(3), await box(4)];
    await h.touches(page, 'touchStart', [{ ...path[0], id: 1 }]);
    await h.nextFrames(page);
    for (let i = 1; i < path.length; ++i) {
      const second = other[Math.min(i - 1, other.length - 1)];
      await h.touches(page, 'touchMove', [{ ...path[i], id: 1 }, { ...second, id: 2 }]);
      await h.nextFrames(page);
    }
    await h.touches(page, 'touchMove', [{ ...path[path.length - 1], id: 1 }]);  // it lifts
    await h.nextFrames(page);
    await h.touches(page, 'touchEnd', []);
    await h.nextFrames(page);

    // A stroke dragged down off the game into the bar below it, and lifted there.
    const canvas = await page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      return { bottom: r.bottom, height: window.innerHeight };
    });
    assert.ok(canvas.height - canvas.bottom > 20, 'no bar below the game');
    const from = await box(19), down = await box(24);
    await h.touches(page, 'touchStart', [{ ...from, id: 1 }]);
    await h.nextFrames(page);
    for (const y of [down.y, (down.y + canvas.bottom) / 2, canvas.bottom + 10]) {
      await h.touches(page, 'touchMove', [{ x: down.x, y, id: 1 }]);
      await h.nextFrames(page);
    }
    await h.touches(page, 'touchEnd', []);
    await h.nextFrames(page);

    // Play goes on: the rest solves the level, the strokes counted one each.
    for (const stroke of rest) await h.drag(page, stroke);
    await waitFor(page, () => window.dotlink.visible('WellPlayed'), undefined, 3000);
    assert.equal(await page.evaluate(() => window.dotlink.label('Moves')),
                 'You have competed level in 6 moves.');
    assert.deepEqual(s.errors, []);
  });

phoneTest('where the browser shares files its sheet gets the picture; a refused sheet falls back',
  async (s, page) => {
    await page.addInitScript(() => {
      window.sharedData = [];
      navigator.canShare = (data) => Array.isArray(data.files);
      navigator.share = async (data) => {
        const bytes = new Uint8Array(await data.files[0].arrayBuffer());
        window.sharedData.push({ text: data.text, type: data.files[0].type,
                                 name: data.files[0].name, head: Array.from(bytes.slice(0, 4)) });
        if (window.sharedData.length > 1) throw new DOMException('no', 'NotAllowedError');
      };
    });
    await h.load(s);
    await openFirstEasyLevel(page);
    for (const attempt of [1, 2]) {
      await h.tap(page, 'BoardScene/Invite');
      await waitFor(page, (n) => window.sharedData.length === n, attempt);
      if (attempt === 1) {
        await h.nextFrames(page, 5);
        assert.equal(await page.evaluate(() => window.dotlink.drawn('Download picture')), null);
      }
    }
    const shared = await page.evaluate(() => window.sharedData);
    for (const data of shared) {
      assert.equal(data.type, 'image/png');
      assert.deepEqual(data.head, [137, 80, 78, 71]);
      assert.match(data.text, /https:\/\/apps\.example\.com\/store\/dotlink/);
    }
    // The second sheet refused: the panel shows instead.
    await waitFor(page, () => window.dotlink.drawn('Download picture') !== null);
    assert.deepEqual(s.errors, []);
  });

phoneTest('a store link opens in a new tab that cannot reach the game', async (s, page) => {
  await s.context.route('https://apps.example.com/**',
                        (route) => route.fulfill({ contentType: 'text/html', body: 'store' }));
  await h.load(s);
  const opened = s.context.waitForEvent('page');
  await h.tap(page, 'HomeScene/More Games');
  const tab = await opened;
  await tab.waitForLoadState();
  assert.match(tab.url(), /^https:\/\/apps\.example\.com\/store\//);
  assert.equal(await tab.evaluate(() => window.opener), null);
  assert.deepEqual(s.errors, []);
});

// Hides or shows the page as a switch to another tab does.
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

phoneTest('a 30-second timed run counts down in real time, stops while hidden, and ends with ' +
          'its dialog', async (s, page) => {
  await h.load(s);
  await h.tap(page, 'HomeScene/Time Track');
  await waitFor(page, () => window.dotlink.visible('thirtyS'));
  await h.tap(page, 'thirtyS');
  await h.tap(page, 'TimeTrack/Start');
  await waitFor(page, () => window.dotlink.visible('BoardObject'));
  const started = Date.now();
  assert.match(await page.evaluate(() => window.dotlink.label('LevelText')), /^Time: (29|30)$/);
  assert.equal(await page.evaluate(() => window.dotlink.visible('WellPlayed')), false);

  await page.waitForTimeout(2000);
  await setHidden(page, true);
  await h.nextFrames(page, 3);  // the frame already asked for may still run
  const frozen = await page.evaluate(() => window.dotlink.label('LevelText'));
  await page.waitForTimeout(4000);
  assert.equal(await page.evaluate(() => window.dotlink.label('LevelText')), frozen);
  await setHidden(page, false);
  // Back on the tab the clock goes on from where it stopped, without a jump (it may tick once).
  await h.nextFrames(page, 3);
  const left = (label) => Number(label.replace('Time: ', ''));
  const after = left(await page.evaluate(() => window.dotlink.label('LevelText')));
  assert.ok(after === left(frozen) || after === left(frozen) - 1, `${frozen} then ${after}`);

  await waitFor(page, () => window.dotlink.visible('WellPlayed'), undefined, 60000);
  const seconds = (Date.now() - started) / 1000;
  assert.ok(seconds > 31 && seconds < 55, `the run took ${seconds} s`);
  assert.equal(await page.evaluate(() => window.dotlink.label('Well played')), 'Times up !');
  assert.equal(await page.evaluate(() => window.dotlink.label('Moves')),
               'You have competed 0 puzzles.');
  assert.deepEqual(s.errors, []);
});

phoneTest('turning the phone lays the game out again in its largest portrait area', async (s, page) => {
  await h.load(s);
  await page.setViewportSize({ width: 844, height: 390 });
  await h.nextFrames(page, 5);
  // A layout that keeps the size still clears the canvas.
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await h.nextFrames(page, 5);
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('game');
    const box = canvas.getBoundingClientRect();
    const tile = window.dotlink.rect('HomeScene/Easy');
    // The canvas was cleared by the resize: the tile must have been painted again.
    const x = Math.round((tile.x + tile.width / 2 - box.left) * canvas.width / box.width);
    const y = Math.round((tile.y + 2 - box.top) * canvas.height / box.height);
    const pixel = Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data);
    return { box: [box.left, box.top, box.width, box.height],
             pixels: [canvas.width, canvas.height], pixel };
  });
  assert.deepEqual(layout.box.map(Math.round), [312, 0, 219, 390]);
  assert.deepEqual(layout.pixels, [658, 1170]);
  assert.ok(layout.pixel[0] + layout.pixel[1] + layout.pixel[2] > 40, `${layout.pixel}`);
  assert.deepEqual(s.errors, []);
});

phoneTest('a level turned mid-play still answers the finger where its dots are drawn',
  async (s, page) => {
    await h.load(s);
    await openFirstEasyLevel(page);
    const [first, ...rest] = firstLevelStrokes();
    await h.drag(page, first);
    await page.setViewportSize({ width: 844, height: 390 });
    await h.nextFrames(page, 5);
    for (const stroke of rest) await h.drag(page, stroke);
    await waitFor(page, () => window.dotlink.visible('WellPlayed'), undefined, 3000);
    assert.equal(await page.evaluate(() => window.dotlink.label('Well played')), 'Excellent !');
    assert.deepEqual(s.errors, []);
  });

phoneTest('a second visit plays with no network', async (s, page) => {
  await h.load(s);
  // The worker is active once it has cached every file; the next visit goes through it.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await s.context.setOffline(true);
  await page.reload();
  await waitFor(page, () => window.dotlink && window.dotlink.firstFrameMs !== null);
  await h.tap(page, 'HomeScene/Easy');
  await waitFor(page, () => window.dotlink.visible('CurrentLevelNo/Button1'));
  assert.deepEqual(s.errors, []);
});

// The site's service worker versions as the browser reports them, through the DevTools
// protocol from a blank page, so that watching holds no page of the site open: `until(test)`
// resolves once `test` holds for the versions' statuses, oldest first.
async function watchWorkers(s) {
  const blank = await s.context.newPage();
  const client = await s.context.newCDPSession(blank);
  const statuses = new Map();
  const now = () => [...statuses.keys()].sort((a, b) => a - b).map((id) => statuses.get(id));
  let waiting = [];
  client.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const v of versions) statuses.set(Number(v.versionId), v.status);
    waiting = waiting.filter((w) => !(w.test(now()) && (w.resolve(), true)));
  });
  await client.send('ServiceWorker.enable');
  return {
    until(what, test, timeout = 30000) {
      if (test(now())) return Promise.resolve();
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no ${what} within ${timeout} ms ` +
                                                        `(workers: ${now().join(', ')})`)),
                                 timeout);
        waiting.push({ test, resolve: () => { clearTimeout(timer); resolve(); } });
      });
    }
  };
}

test('a new build reaches the player once no page of the old one is open', async () => {
  // A copy of the site that the test rebuilds by hand: a page and a version of its own.
  const site = fs.mkdtempSync(path.join(require('os').tmpdir(), 'dotlink-site-'));
  fs.cpSync(h.defaultSite(), site, { recursive: true });
  const s = await h.open({ site });
  try {
    const workers = await watchWorkers(s);
    const page = s.page;
    const served = (p) => p.evaluate(() => fetch('page.js').then((r) => r.text()));
    await h.load(s);
    await workers.until('first worker', (v) => v.length === 1 && v[0] === 'activated');
    const first = await served(page);

    fs.appendFileSync(path.join(site, 'page.js'), '\n// the next build\n');
    const next = h.stamp(site);
    // Each visit is one navigation that waits for the game's first frame: a second navigation
    // while the first still streams the game's code would abort that download.
    await h.load(s, page);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    // The new build's worker has cached its files and waits: meanwhile the old files are
    // served whole.
    await workers.until('waiting worker', (v) => v.length === 2 && v[1] === 'installed');
    assert.equal(await served(page), first);

    // The browser lets go of a closed page a moment after it is gone: a visit in that moment
    // still gets the old build whole. Once it has, the new worker takes over.
    await page.close();
    await workers.until('new worker', (v) => v[v.length - 1] === 'activated' &&
                                             v.slice(0, -1).every((x) => x === 'redundant'));
    const later = await h.newPage(s);
    // Only the navigation's start is awaited: a loaded machine has held back the load event of
    // a page whose files all came from the worker; the first frame is what the test needs.
    await later.goto(s.server.url, { waitUntil: 'commit' });
    await later.waitForFunction(() => window.dotlink && window.dotlink.firstFrameMs !== null);
    assert.match(await served(later), /the next build/);
    assert.deepEqual(await later.evaluate(() => caches.keys()), [`dotlink-${next}`]);
    assert.deepEqual(s.errors, []);
  } finally {
    await s.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});

test('a page outside the offline copy loads its own build, whatever the browser kept', async () => {
  const site = fs.mkdtempSync(path.join(require('os').tmpdir(), 'dotlink-site-'));
  fs.cpSync(h.defaultSite(), site, { recursive: true });
  // A host that lets browsers keep every file but the page for an hour, and a browser that runs
  // no service worker: only the browser's own cache stands between the page and the host.
  const s = await h.open({ site, serverArgs: ['--max-age', '3600'], serviceWorkers: 'block' });
  try {
    await h.load(s);
    // The next build: its page script changed, under the version scripts/build-web names.
    fs.appendFileSync(path.join(site, 'page.js'), '\nwindow.dotlinkNextBuild = true;\n');
    const version = h.stamp(site);
    const next = await h.newPage(s);
    await h.load(s, next);
    assert.equal(await next.evaluate(() => window.dotlinkNextBuild), true);
    const fetched = await next.evaluate(() =>
      performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname +
                                                   new URL(e.name).search));
    for (const file of ['/dotlink.js', '/page.js', '/dotlink.wasm'])
      assert.ok(fetched.includes(`${file}?v=${version}`), `${file} in ${fetched}`);
    assert.deepEqual(s.errors, []);
  } finally {
    await s.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});

phoneTest('storage the browser refuses is reported once and the game goes on in memory', async (s, page) => {
  await page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('storage is disabled', 'SecurityError'); }
    });
  });
  await h.load(s);
  const before = await page.evaluate(() => window.dotlink.pref('Sound'));
  await h.tap(page, 'HomeScene/Sound');
  await h.nextFrames(page, 5);
  const reports = s.errors.filter((line) => line.includes('preferences'));
  assert.equal(reports.length, 1, s.errors.join('\n'));
  assert.equal(s.errors.length, 1, s.errors.join('\n'));
  assert.equal(await page.evaluate(() => window.dotlink.pref('Sound')), before === 0 ? 1 : 0);
});

phoneTest('a damaged stored value is kept aside and the game starts afresh', async (s, page) => {
  await page.goto(s.server.url + 'manifest.webmanifest');
  await page.evaluate(() => localStorage.setItem('dotlink.preferences', 'P1L1 1\nhalf a fi'));
  await h.load(s);
  assert.equal(await page.evaluate(() => window.dotlink.pref('P1L1')), 0);
  assert.equal(await page.evaluate(() => localStorage.getItem('dotlink.preferences.corrupt-1')),
               'P1L1 1\nhalf a fi');
  assert.equal(s.errors.length, 1, s.errors.join('\n'));
  assert.match(s.errors[0], /dotlink: preferences "dotlink.preferences": .*kept aside/);
});

phoneTest('a quick drag that enters the other dot and lifts before the next frame joins it with a click',
  async (s, page) => {
    await h.load(s);
    await openFirstEasyLevel(page);
    await page.evaluate(() => window.dotlink.sounds());
    // Cyan, 19 to 25 through 24: the pointer moves into 25 and lifts there in one task, so the
    // game gets both before its next frame.
    const [from, via, to] = await page.evaluate(
      () => [19, 24, 25].map((b) => window.dotlink.box(b)));
    const canvas = 'canvas';
    const pointer = (type, point) => page.$eval(canvas, (c, [t, p]) => {
      c.dispatchEvent(new PointerEvent(t, { pointerId: 7, isPrimary: true, pointerType: 'touch',
                                            clientX: p.x, clientY: p.y, bubbles: true }));
    }, [type, point]);
    await pointer('pointerdown', from);
    await h.nextFrames(page);
    await pointer('pointermove', via);
    await h.nextFrames(page);
    await page.$eval(canvas, (c, [p]) => {
      for (const t of ['pointermove', 'pointerup'])
        c.dispatchEvent(new PointerEvent(t, { pointerId: 7, isPrimary: true,
                                              pointerType: 'touch', clientX: p.x, clientY: p.y,
                                              bubbles: true }));
    }, [to]);
    await h.nextFrames(page, 4);
    assert.deepEqual(await page.evaluate(() => window.dotlink.sounds()), ['ShortClick']);
    assert.equal(await page.evaluate(() => window.dotlink.label('BoardScene/Filled')),
                 'Filled: 12%');
  });

// The page reads each record's words itself: short ASCII ones by hand, the rest by a decoder.
phoneTest('the page paints texts as the game wrote them, outside ASCII too', async (s, page) => {
  await h.load(s);
  await page.waitForFunction(() => window.dotlink.visible('HomeScene/Continue'));
  await h.nextFrames(page, 5);
  const [hint, title] = await page.evaluate(() => [window.dotlink.label('HomeScene/Continue/Hint'),
                                                   window.dotlink.label('HomeScene/Endless/Hint')]);
  assert.match(hint, /\u00b7/);
  for (const words of [hint, title])
    assert.notEqual(await page.evaluate((w) => window.dotlink.drawn(w), words), null, words);
});

// The next `frames` painted frames, each as its damaged rectangles left the canvas against the
// same draw list painted whole, while `act` plays: the differing bytes of each.
async function damagedAgainstWhole(page, frames, act) {
  const checks = page.evaluate(async (n) => {
    const differing = [];
    for (let i = 0; i < n; ++i) differing.push((await window.dotlink.compareWithWholeRepaint()).bytes);
    return differing;
  }, frames);
  await act();
  return checks;
}

phoneTest('frames painted only where they changed match the same frames painted whole',
  async (s, page) => {
    await h.load(s);
    await openFirstEasyLevel(page);
    // A stroke drawn across dots and the grid, then the home page sliding in over the board.
    const stroke = await damagedAgainstWhole(page, 4, () => h.drag(page, firstLevelStrokes()[0]));
    assert.deepEqual(stroke, [0, 0, 0, 0]);
    const slide = await damagedAgainstWhole(page, 10, () => h.tap(page, 'Home'));
    assert.deepEqual(slide, new Array(10).fill(0));
  });

// The desktop renderer's picture of the home screen at the page's canvas size, from the
// development build's dotlink-sim, after the same taps on the sound button.
function desktopHome(width, height, soundTaps) {
  const sim = process.env.DOTLINK_SIM ||
    path.join(h.ROOT, 'build', 'dev', 'apps', 'dotlink-sim', 'dotlink-sim');
  if (!fs.existsSync(sim))
    throw new Error(`no dotlink-sim at ${sim} (build the dev preset or set DOTLINK_SIM)`);
  const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'dotlink-sprite-'));
  try {
    const file = path.join(dir, 'home.png');
    const taps = 'frames 30\ntap Sound\n'.repeat(soundTaps);
    require('child_process').execFileSync(sim, ['--screen', `${width}x${height}`, '-'],
      { input: `${taps}frames 60\nscreenshot ${file}\n` });
    return fs.readFileSync(file).toString('base64');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Within the sound button's box: pixels bright in either picture (the icon's ink), and pixels
// whose brightness differs by more than a third between the page and the desktop.
async function compareSoundIcon(page, png) {
  return page.evaluate(async ({ data, box }) => {
    const game = document.getElementById('game');
    const scale = game.width / game.getBoundingClientRect().width;
    const bounds = game.getBoundingClientRect();
    const x = Math.round((box.x - bounds.left) * scale), y = Math.round((box.y - bounds.top) * scale);
    const w = Math.round(box.width * scale), h = Math.round(box.height * scale);
    // From the bytes, not an address: the page's policy loads no picture from a data: address.
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const other = document.createElement('canvas');
    other.width = game.width;
    other.height = game.height;
    other.getContext('2d').drawImage(image, 0, 0);
    const desktop = other.getContext('2d').getImageData(x, y, w, h).data;
    const browser = game.getContext('2d').getImageData(x, y, w, h).data;
    const light = (d, i) => (d[i] + d[i + 1] + d[i + 2]) / 3;
    let ink = 0, differing = 0;
    for (let i = 0; i < desktop.length; i += 4) {
      const a = light(desktop, i), b = light(browser, i);
      if (a > 160 || b > 160) ++ink;
      if (Math.abs(a - b) > 85) ++differing;
    }
    return { ink, differing, sameSize: image.width === game.width && image.height === game.height };
  }, { data: png, box: await page.evaluate(() => window.dotlink.rect('Sound')) });
}

phoneTest('the page paints the sound icons with the desktop painter\'s shapes', async (s, page) => {
  await h.load(s);
  const [width, height] = await page.evaluate(() => {
    const game = document.getElementById('game');
    return [game.width, game.height];
  });
  const pictures = [desktopHome(width, height, 0), desktopHome(width, height, 1)];
  for (const [taps, own] of [[0, 0], [1, 1]]) {
    if (taps) {
      await h.tap(page, 'Sound');
      await h.nextFrames(page, 30);
    }
    await h.nextFrames(page, 60);
    const same = await compareSoundIcon(page, pictures[own]);
    const swapped = await compareSoundIcon(page, pictures[1 - own]);
    assert.equal(same.sameSize, true);
    assert.ok(same.ink > 200, `sound icon ${taps}: only ${same.ink} pixels of ink`);
    // Edges are smoothed a little differently; other shapes differ in whole strokes, as the
    // other icon shows.
    assert.ok(same.differing < same.ink * 0.05,
      `sound icon ${taps}: ${same.differing} of ${same.ink} pixels differ from the desktop`);
    assert.ok(swapped.differing > same.ink * 0.2,
      `sound icon ${taps}: the other icon differs in only ${swapped.differing} pixels`);
    console.log(`sound icon ${taps}: ${same.differing} of ${same.ink} ink pixels differ; ` +
      `against the other icon ${swapped.differing}`);
  }
});
