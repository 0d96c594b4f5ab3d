// Starts the site's server and Debian's chromium, and plays the page by touch the way a player
// does: taps on named objects and drags through board boxes, through window.dotlink.
'use strict';
const { spawn, execFileSync } = require('child_process');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');

// A phone: 390 x 844 CSS pixels at three device pixels each, touch only.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true };

function findChromium() {
  if (process.env.DOTLINK_CHROMIUM) return process.env.DOTLINK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (error) {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (set DOTLINK_CHROMIUM to its full path)');
}

function defaultSite() {
  return process.env.DOTLINK_SITE || path.join(ROOT, 'build', 'site');
}

function startServer(site, serverArgs) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(ROOT, 'scripts', 'serve-web'), '--port',
      '0', ...serverArgs, site], { stdio: ['ignore', 'pipe', 'inherit'] });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/serve-web: (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) resolve({ url: match[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`serve-web exited with ${code}`)));
    server.on('error', reject);
  });
}

// Everything a test needs: the server, the browser and a fresh phone context.
// `site` serves another folder than the built site, `serverArgs` are more options for
// scripts/serve-web; the rest are browser context options.
async function open({ site = defaultSite(), serverArgs = [], ...options } = {}) {
  const server = await startServer(site, serverArgs);
  let browser = null;
  try {
    browser = await chromium.launch({
      executablePath: findChromium(),
      args: ['--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync']
    });
    const context = await browser.newContext({ ...PHONE, ...options });
    const session = {
      server, browser, context, page: null, errors: [],
      async close() {
        try {
          await browser.close();
        } finally {
          server.stop();
        }
      }
    };
    session.page = await newPage(session);
    return session;
  } catch (error) {
    // A server left running would keep the test run from ever ending.
    server.stop();
    if (browser) await browser.close().catch(() => {});
    throw error;
  }
}

async function newPage(session) {
  const page = await session.context.newPage();
  page.on('console', (message) => {
    // A page other than the game's (set up before the game loads) asks for a favicon.
    if (message.type() === 'error' && !message.location().url.endsWith('/favicon.ico'))
      session.errors.push(message.text());
  });
  page.on('pageerror', (error) => session.errors.push(String(error)));
  return page;
}

async function load(session, page = session.page) {
  const started = Date.now();
  await page.goto(session.server.url);
  await page.waitForFunction(() => window.dotlink && window.dotlink.firstFrameMs !== null);
  return Date.now() - started;
}

// Touch input through the browser's own input pipeline, as a finger gives it.
async function touch(page) {
  if (!page._dotlinkTouch) page._dotlinkTouch = await page.context().newCDPSession(page);
  return page._dotlinkTouch;
}
async function touchAt(page, type, point) {
  await touches(page, type, type === 'touchEnd' ? [] : [{ ...point, id: 1 }]);
}
// Every finger on the glass ({x, y, id}); a finger left out of the list has lifted.
async function touches(page, type, fingers) {
  const client = await touch(page);
  await client.send('Input.dispatchTouchEvent', {
    type, touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id }))
  });
}
async function nextFrames(page, count = 2) {
  await page.evaluate((n) => new Promise((resolve) => {
    const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

async function rect(page, name) {
  return page.evaluate((n) => window.dotlink.rect(n), name);
}
async function tap(page, name) {
  await tapBox(page, await rect(page, name));
}
async function tapBox(page, r) {
  const centre = { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  await touchAt(page, 'touchStart', centre);
  await nextFrames(page);
  await touchAt(page, 'touchEnd', centre);
  await nextFrames(page);
}
// A finger put down on the first box, moved through the others in small steps, and lifted.
async function drag(page, boxes, { lift = true } = {}) {
  const points = [];
  for (const box of boxes) points.push(await page.evaluate((b) => window.dotlink.box(b), box));
  await touchAt(page, 'touchStart', points[0]);
  await nextFrames(page);
  for (let i = 1; i < points.length; ++i) {
    const from = points[i - 1], to = points[i];
    for (let step = 1; step <= 3; ++step) {
      await touchAt(page, 'touchMove', { x: from.x + (to.x - from.x) * step / 3,
                                         y: from.y + (to.y - from.y) * step / 3 });
      await nextFrames(page, 1);
    }
  }
  await nextFrames(page);
  if (lift) {
    await touchAt(page, 'touchEnd', points[points.length - 1]);
    await nextFrames(page);
  }
}

// Waits until the board has slid in: its first box stays put over a few frames.
async function boardSettled(page) {
  await page.waitForFunction(() => window.dotlink.visible('BoardObject'));
  let last = null;
  for (let i = 0; i < 200; ++i) {
    const now = await page.evaluate(() => window.dotlink.box(1));
    if (last && Math.abs(now.x - last.x) < 0.01 && Math.abs(now.y - last.y) < 0.01) return;
    last = now;
    await nextFrames(page, 3);
  }
  throw new Error('the board never settled');
}

// Names the site in `site` (a copy the test changed) as a new build, as scripts/build-web
// does: its version.
function stamp(site) {
  return execFileSync(process.execPath, [path.join(ROOT, 'scripts', 'stamp-web'), site],
                      { encoding: 'utf8' }).trim();
}

module.exports = { ROOT, defaultSite, open, stamp, newPage, load, tap, tapBox, drag,
                   boardSettled, nextFrames, touches };
