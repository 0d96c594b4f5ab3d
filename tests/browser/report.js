// The browser game's figures: the first frame's time after loading, screenshots of the home
// screen, of a board mid-play and of the endless and daily screens at two phone sizes, the frame
// benchmark (an 8 x 8 board mid-play, built and drawn, as a share of a 60 Hz frame) and the hint
// solver's time on the slowest stored level. Run by scripts/report-web.
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const PHONES = [
  { name: '390x844@3', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: '360x640@2', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 }
];
const FRAME_MS = 1000 / 60;
// The goal for a dragging frame, timed per animation frame, as a share of a 60 Hz frame.
const DRAG_GOAL_PERCENT = 3;
const BENCH_FRAMES = 600;
const HINT_REPEATS = 50;

function levelPairs(level) {
  const table = fs.readFileSync(path.join(h.ROOT, 'levels', 'levels.tsv'), 'utf8');
  const fields = table.split('\n')[level - 1].split('\t');
  return { size: Number(fields[1]), pairs: fields.slice(2).map((p) => p.split('-').map(Number)) };
}

// A shortest way between a pair's dots through cells no other dot or earlier path holds.
function route(size, from, to, blocked) {
  const previous = new Map([[from, 0]]);
  const queue = [from];
  while (queue.length) {
    const box = queue.shift();
    if (box === to) break;
    const row = Math.floor((box - 1) / size), column = (box - 1) % size;
    const next = [];
    if (column > 0) next.push(box - 1);
    if (column < size - 1) next.push(box + 1);
    if (row > 0) next.push(box - size);
    if (row < size - 1) next.push(box + size);
    for (const n of next) {
      if (previous.has(n) || (blocked.has(n) && n !== to)) continue;
      previous.set(n, box);
      queue.push(n);
    }
  }
  if (!previous.has(to)) return null;
  const way = [to];
  while (way[0] !== from) way.unshift(previous.get(way[0]));
  return way;
}

// Opens "8 * 8 connect" level 1, joins some pairs and holds a stroke half-way; gives the
// held stroke's last two boxes.
async function midPlay(page) {
  await h.tap(page, 'HomeScene/8 * 8 connect');
  await page.waitForFunction(() => window.dotlink.visible('PrevLevelNo1/Button1'));
  await h.tap(page, 'PrevLevelNo1/Button1');
  await h.boardSettled(page);
  const { size, pairs } = levelPairs(await page.evaluate(() => window.dotlink.level()));
  const blocked = new Set(pairs.flat());
  let held = null;
  for (let i = 0; i < pairs.length && !held; ++i) {
    const way = route(size, pairs[i][0], pairs[i][1], blocked);
    if (!way || way.length < 4) continue;
    if (i >= 3) {
      held = way.slice(0, Math.ceil(way.length / 2) + 1);
      await h.drag(page, held, { lift: false });
    } else {
      await h.drag(page, way);
      way.forEach((box) => blocked.add(box));
    }
  }
  return held.slice(-2);
}

// The solver's time per hint on the stored level where it is slowest: every level timed over a
// few runs (after one pass to warm up) to find it, then that level timed over many runs.
async function hintTiming(page) {
  return page.evaluate(([levels, repeats]) => {
    for (let level = 1; level <= levels; ++level) window.dotlink.timeHint(level, 1);
    let slowest = 1, most = -1;
    for (let level = 1; level <= levels; ++level) {
      const ms = window.dotlink.timeHint(level, 5);
      if (ms > most) [slowest, most] = [level, ms];
    }
    const ms = window.dotlink.timeHint(slowest, repeats);
    return `hint solver: slowest of the ${levels} stored levels is level ${slowest}, ` +
           `${ms.toFixed(3)} ms per hint (mean of ${repeats} runs)`;
  }, [600, HINT_REPEATS]);
}

// The endless page with a choice made, an endless board, and the daily page, on a fresh page.
async function generatedScreens(phone, out) {
  const s = await h.open({ viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor });
  try {
    const page = s.page;
    await h.load(s);
    await h.tap(page, 'HomeScene/Endless');
    await page.waitForFunction(() => window.dotlink.visible('Endless/Play'));
    await h.tap(page, 'Endless/6x6');
    await h.tap(page, 'Endless/Medium');
    await h.nextFrames(page, 10);
    await page.screenshot({ path: path.join(out, `endless-${phone.name}.png`) });
    await h.tap(page, 'Endless/Play');
    await h.boardSettled(page);
    await h.nextFrames(page, 10);
    await page.screenshot({ path: path.join(out, `endless-board-${phone.name}.png`) });
    await h.tap(page, 'BoardScene/Home');
    await page.waitForFunction(() => window.dotlink.visible('HomeScene/Daily'));
    await h.tap(page, 'HomeScene/Daily');
    await page.waitForFunction(() => window.dotlink.visible('Daily/Streak'));
    await h.nextFrames(page, 10);
    await page.screenshot({ path: path.join(out, `daily-${phone.name}.png`) });
  } finally {
    await s.close();
  }
}

async function main() {
  const out = path.join(h.ROOT, 'build', 'web-shots');
  fs.mkdirSync(out, { recursive: true });
  for (const phone of PHONES) {
    const s = await h.open({ viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor });
    try {
      const page = s.page;
      const loadMs = await h.load(s);
      const firstFrame = await page.evaluate(() => window.dotlink.firstFrameMs);
      await h.nextFrames(page, 30);
      await page.screenshot({ path: path.join(out, `home-${phone.name}.png`) });
      const [a, b] = await midPlay(page);
      await page.screenshot({ path: path.join(out, `board-${phone.name}.png`) });
      const points = await page.evaluate(([x, y]) => [window.dotlink.box(x), window.dotlink.box(y)],
                                         [a, b]);
      await page.evaluate(() => window.dotlink.timeFrames(60, null));  // warm up
      const { frameMs: ms, paintMs } = await page.evaluate(
        ([n, p]) => window.dotlink.timeFrames(n, p), [BENCH_FRAMES, points]);
      console.log(`${phone.name}: first frame ${firstFrame.toFixed(0)} ms after the page ` +
                  `started (goto to frame ${loadMs} ms); 8 x 8 mid-play frame ` +
                  `${ms.toFixed(3)} ms = ${(100 * ms / FRAME_MS).toFixed(1)} % of a 60 Hz frame ` +
                  `(painting ${paintMs.toFixed(3)} ms of it)`);
      // The same drag as the page really runs it, one frame per animation frame.
      const raf = await page.evaluate(
        ([n, p]) => window.dotlink.timeAnimationFrames(n, p), [BENCH_FRAMES, points]);
      console.log(`  dragging, timed by requestAnimationFrame: ${raf.frameMs.toFixed(3)} ms = ` +
                  `${(100 * raf.frameMs / FRAME_MS).toFixed(1)} % of a 60 Hz frame ` +
                  `(goal below ${DRAG_GOAL_PERCENT} %)`);
      if (phone === PHONES[0]) console.log(await hintTiming(page));
      if (s.errors.length) console.log(`  console errors: ${s.errors.join(' | ')}`);
    } finally {
      await s.close();
    }
    await generatedScreens(phone, out);
  }
  console.log(`screenshots in ${out}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
