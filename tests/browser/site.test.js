// The site as a host serves it: scripts/serve-web's files and headers, gzip, and the page under
// its security policy.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// The path goes as it is, unresolved: a client may send '..' or '%2e%2e' to any server.
function get(url, headers = {}) {
  const { hostname, port, pathname } = new URL(url);
  const raw = url.slice(url.indexOf(pathname.slice(0, 1), url.indexOf('//') + 2));
  return new Promise((resolve, reject) => {
    http.get({ hostname, port, path: raw, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// The policy violations the page reports, gathered from before its first script runs.
async function watchViolations(page) {
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
}

test('the page plays under its strict security policy and nothing it does is refused',
  async () => {
    const s = await h.open();
    try {
      const page = s.page;
      await watchViolations(page);
      const answer = await page.goto(s.server.url);
      assert.equal(answer.headers()['content-security-policy'], POLICY);
      await page.waitForFunction(() => window.dotlink && window.dotlink.firstFrameMs !== null);
      // A level's board, its sounds, its damaged-rectangle painting, and the offline copy.
      await h.tap(page, 'HomeScene/Easy');
      await page.waitForFunction(() => window.dotlink.visible('CurrentLevelNo/Button1'));
      await h.tap(page, 'CurrentLevelNo/Button1');
      await h.boardSettled(page);
      await h.drag(page, [1, 2, 3]);
      await page.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
      assert.deepEqual(s.errors, []);

      // What the policy refuses is reported (once by each copy of the policy, the header's
      // and the page's own): an inline style, an inline script.
      await page.evaluate(() => {
        const style = document.createElement('style');
        style.textContent = 'body { color: red; }';
        document.head.appendChild(style);
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.body.appendChild(script);
      });
      await page.waitForFunction(() => window.policyViolations.length === 4);
      assert.deepEqual([...new Set(await page.evaluate(() => window.policyViolations))].sort(),
                       ['script-src-elem inline', 'style-src-elem inline']);
      assert.equal(await page.evaluate(() => window.inlineRan), undefined);
    } finally {
      await s.close();
    }
  });

test('serve-web sends texts and the game\'s code gzipped, pictures as they are', async () => {
  const s = await h.open();
  try {
    const site = h.defaultSite();
    for (const [file, type, packed] of [
      ['dotlink.wasm', 'application/wasm', true],
      ['dotlink.js', 'text/javascript; charset=utf-8', true],
      ['page.css', 'text/css; charset=utf-8', true],
      ['manifest.webmanifest', 'application/manifest+json', true],
      ['icons/icon-192.png', 'image/png', false]
    ]) {
      const plain = fs.readFileSync(path.join(site, file));
      const zipped = await get(s.server.url + file, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(zipped.headers['content-type'], type, file);
      assert.equal(zipped.headers['content-encoding'], packed ? 'gzip' : undefined, file);
      assert.equal(Number(zipped.headers['content-length']), zipped.body.length, file);
      assert.deepEqual(packed ? zlib.gunzipSync(zipped.body) : zipped.body, plain, file);
      const asIs = await get(s.server.url + file);
      assert.equal(asIs.headers['content-encoding'], undefined, file);
      assert.deepEqual(asIs.body, plain, file);
    }

    // The browser gets the game's code at under half its size.
    await h.load(s);
    const code = await s.page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => new URL(e.name).pathname === '/dotlink.wasm')
      .map((e) => ({ sent: e.encodedBodySize, size: e.decodedBodySize })));
    assert.equal(code.length, 1);
    assert.equal(code[0].size, fs.statSync(path.join(site, 'dotlink.wasm')).size);
    assert.ok(code[0].sent < code[0].size / 2, JSON.stringify(code));
  } finally {
    await s.close();
  }
});

test('serve-web serves the site\'s own files only, each with the security headers', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'dotlink-site-'));
  const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'dotlink-outside-'));
  fs.cpSync(h.defaultSite(), site, { recursive: true });
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'not for the site\n');
  fs.symlinkSync('/etc/passwd', path.join(site, 'passwd'));
  fs.symlinkSync(outside, path.join(site, 'elsewhere'));
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'icons', 'secret.png'));
  fs.writeFileSync(path.join(site, '.env'), 'TOKEN=1\n');
  fs.mkdirSync(path.join(site, '.git'));
  fs.writeFileSync(path.join(site, '.git', 'config'), '[core]\n');
  fs.writeFileSync(path.join(site, 'icons', '.hidden.png'), 'hidden\n');
  fs.mkdirSync(path.join(site, 'folder'));
  const s = await h.open({ site });
  try {
    for (const name of ['passwd', 'elsewhere/secret.txt', 'icons/secret.png', '.env',
      '.git/config', 'icons/.hidden.png', '.dotlink-site', '%2e%2e/%2e%2e/etc/passwd',
      'icons/%2e%2e/.env', '..%2fetc%2fpasswd', 'folder', 'icons', 'nothing.js']) {
      const answer = await get(s.server.url + name);
      assert.equal(answer.status, 404, name);
      assert.ok(!answer.body.includes('root:') && !answer.body.includes('not for the site'), name);
    }
    for (const name of ['', 'index.html', 'sw.js', 'icons/icon-192.png', 'nothing.js']) {
      const answer = await get(s.server.url + name);
      assert.equal(answer.headers['content-security-policy'], POLICY, name);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff', name);
      assert.equal(answer.headers['referrer-policy'], 'no-referrer', name);
    }
    assert.equal((await get(s.server.url)).status, 200);
  } finally {
    await s.close();
    fs.rmSync(site, { recursive: true, force: true });
    fs.rmSync(outside, { recursive: true, force: true });
  }
});
