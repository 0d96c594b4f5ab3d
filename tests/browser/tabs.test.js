// Two tabs of the game in one browser share one stored entry: neither loses what the other
// saved, each sees the other's marks, and a damaged stored value neither stops saving nor is
// changed as it is kept aside.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const KEY = 'dotlink.preferences';

// Only a stuck page reaches the limit: a loaded two-core machine is slow, never this slow.
async function waitFor(page, condition, argument, timeout = 30000) {
  await page.waitForFunction(condition, argument, { timeout });
}

// Switches to the tab, opens a level from the home screen by `taps` and solves it with hints,
// one per colour, then goes back home: as a player who leans on hints would.
async function solveByHints(page, taps) {
  await page.bringToFront();
  for (const name of taps) {
    await waitFor(page, (n) => window.dotlink.visible(n), name);
    await h.tap(page, name);
  }
  await h.boardSettled(page);
  const colours = await page.evaluate(() => Number(window.dotlink.label('Best').split(' ')[1]));
  for (let hint = 1; hint <= colours; ++hint) {
    await h.tap(page, 'BoardScene/Hint');
    await waitFor(page, (n) => window.dotlink.label('Move') === `Moves: ${n}`, hint);
  }
  await waitFor(page, () => window.dotlink.visible('WellPlayed'));
  await h.tap(page, 'WellPlayed/Home');
  await waitFor(page, () => window.dotlink.visible('HomeScene'));
}

// The marks of Easy 1-10 as the storage holds them now.
async function storedMarks(page) {
  return page.evaluate((key) => {
    const text = window.localStorage.getItem(key) || '';
    const marks = [];
    for (let level = 1; level <= 10; ++level)
      marks.push(new RegExp(`^P1L${level} (\\d+)$`, 'm').test(text) ? level : 0);
    return marks.filter((level) => level !== 0);
  }, KEY);
}

test('two tabs solving Easy 1-10 in turn keep all ten marks and both endless solves, and each sees the other\'s marks',
  async () => {
    const s = await h.open();
    try {
      const first = s.page;
      const second = await h.newPage(s);
      await h.load(s, first);
      await h.load(s, second);
      for (let level = 1; level <= 10; ++level) {
        await solveByHints(level % 2 === 1 ? first : second,
                           ['HomeScene/Easy', `CurrentLevelNo/Button${level}`]);
      }
      const kept = await storedMarks(first);
      console.log(`two tabs, Easy 1-10 in turn: ${kept.length} of 10 marks kept`);
      assert.deepEqual(kept, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
      // Each tab took the other's marks in as they were saved, without a reload.
      for (const page of [first, second]) {
        assert.equal(await page.evaluate(() => window.dotlink.pref('P1L10')), 2);
        assert.equal(await page.evaluate(() => window.dotlink.pref('P1L9')), 2);
      }
      // One entry both change: each tab's endless solve is counted.
      for (const page of [first, second])
        await solveByHints(page, ['HomeScene/Endless', 'Endless/5x5', 'Endless/Play']);
      const solved = await first.evaluate((key) =>
        Number((/^ESolved51 (-?\d+)$/m.exec(localStorage.getItem(key)) || [0, 0])[1]), KEY);
      console.log(`two tabs, one endless 5x5 solve each: ESolved51 ${solved}`);
      assert.equal(solved, 2);
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

// A value the page sets before the game starts, as a damaged or hand-edited storage holds it.
async function openWithStored(value) {
  const s = await h.open();
  await s.page.addInitScript(([key, text]) => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem(key, text);
    }
  }, [KEY, value]);
  return s;
}

test('a damaged value with a lone surrogate is kept aside exactly as it was stored',
  async () => {
    const damaged = 'dotlink-preferences 1\nP1L1 1\n\ud800 broken\n';
    const s = await openWithStored(damaged);
    try {
      const reported = s.page.waitForEvent('console',
        (m) => m.text().includes('kept aside as "dotlink.preferences.corrupt-1"'));
      await h.load(s);
      await reported;
      const kept = await s.page.evaluate((key) => localStorage.getItem(`${key}.corrupt-1`), KEY);
      assert.equal(kept, damaged);
    } finally {
      await s.close();
    }
  });

test('a damaged value too large to keep aside does not stop later saves', async () => {
  // Over half of the origin's storage: a copy of it cannot fit beside it.
  const damaged = 'x'.repeat(3 * 1024 * 1024);
  const s = await openWithStored(damaged);
  try {
    const reported = s.page.waitForEvent('console',
      (m) => m.text().includes('could not keep it aside'));
    await h.load(s);
    await reported;
    await h.tap(s.page, 'HomeScene/Easy');
    await waitFor(s.page, () => window.dotlink.visible('CurrentLevelNo/Button1'));
    await waitFor(s.page, (key) => /^PackNo 1$/m.test(localStorage.getItem(key) || ''), KEY);
    await s.page.reload();
    await waitFor(s.page, () => window.dotlink && window.dotlink.firstFrameMs !== null);
    assert.equal(await s.page.evaluate(() => window.dotlink.pref('PackNo')), 1);
  } finally {
    await s.close();
  }
});
