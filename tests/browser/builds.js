// Two builds of the site and a host between them: a next build made from the built site, whose
// code cannot run with the first build's (as a real rebuild's often cannot), a deploy that puts
// it in place, and a server in front of scripts/serve-web that holds chosen requests, so that
// a deploy can land in the middle of a visit.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const h = require('./harness');

// The wasm module's imports in its import section: [{module, field, fieldAt}], `fieldAt` the
// offset of the field name's bytes.
function wasmImports(bytes) {
  let at = 8;  // past the magic number and the version
  const leb = () => {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at++];
      value |= (byte & 0x7f) << shift;
      shift += 7;
    } while (byte & 0x80);
    return value;
  };
  const name = () => {
    const length = leb();
    const start = at;
    at += length;
    return [bytes.toString('latin1', start, at), start];
  };
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    if (id !== 2) {
      at += size;
      continue;
    }
    const imports = [];
    for (let count = leb(); count > 0; --count) {
      const [module] = name();
      const [field, fieldAt] = name();
      const kind = bytes[at++];
      if (kind === 0) leb();  // a function: its type
      else if (kind === 1) { ++at; if (bytes[at++] & 1) leb(); leb(); }  // a table
      else if (kind === 2) { if (bytes[at++] & 1) leb(); leb(); }  // a memory
      else at += 2;  // a global: its type and mutability
      imports.push({ module, field, fieldAt, kind });
    }
    return imports;
  }
  throw new Error('the game\'s code imports nothing');
}

// A new folder holding the next build of the site in `from`: the game's code imports one of
// its host functions under another name (so that the first build's dotlink.js cannot link it,
// nor its dotlink.js the first build's code), and its dotlink.js marks the page it runs in
// (window.dotlinkCodeOf = 'next'). Returns {dir, version}.
function nextBuild(from = h.defaultSite()) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dotlink-next-'));
  fs.cpSync(from, dir, { recursive: true });
  const wasm = fs.readFileSync(path.join(dir, 'dotlink.wasm'));
  const imports = wasmImports(wasm);
  const used = new Set(imports.map((i) => i.field));
  const renamed = imports.find((i) => i.kind === 0 && i.field.length === 1);
  const name = [...'$_'].find((c) => !used.has(c));
  wasm[renamed.fieldAt] = name.charCodeAt(0);
  fs.writeFileSync(path.join(dir, 'dotlink.wasm'), wasm);
  const code = fs.readFileSync(path.join(dir, 'dotlink.js'), 'utf8');
  const key = new RegExp(`((?:asmLibraryArg|wasmImports)\\s*=\\s*\\{[^}]*?)"${renamed.field}":`);
  if (!key.test(code)) throw new Error(`dotlink.js gives no import "${renamed.field}"`);
  fs.writeFileSync(path.join(dir, 'dotlink.js'),
                   `${code.replace(key, `$1"${name}":`)}\nwindow.dotlinkCodeOf = 'next';\n`);
  return { dir, version: h.stamp(dir) };
}

// A copy of the built site to serve and deploy into: {dir, version}.
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dotlink-site-'));
  fs.cpSync(h.defaultSite(), dir, { recursive: true });
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return { dir, version: worker.match(/const BUILD = '([0-9a-f]+)'/)[1] };
}

// Puts every file of the build in `from` in place of the site's in `to`, as a host's deploy does.
function deploy(from, to) {
  fs.cpSync(from, to, { recursive: true });
}

// A server in front of `target` (an address of scripts/serve-web). `hold(request)` picks the
// requests to keep waiting: `held()` resolves with the first one's path once it has come, and
// `release()` lets it go on to the server.
async function holdingProxy(target, hold) {
  let arrived, releaseHeld;
  const came = new Promise((resolve) => { arrived = resolve; });
  const released = new Promise((resolve) => { releaseHeld = resolve; });
  let holding = true;
  const server = http.createServer(async (request, response) => {
    if (holding && hold(request)) {
      holding = false;
      arrived(request.url);
      await released;
    }
    const onward = http.request(new URL(request.url, target),
                                { method: request.method, headers: request.headers },
                                (answer) => {
                                  response.writeHead(answer.statusCode, answer.headers);
                                  answer.pipe(response);
                                });
    onward.on('error', () => response.destroy());
    request.pipe(onward);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    held: () => came,
    release: () => releaseHeld(),
    stop: () => {
      releaseHeld();
      server.closeAllConnections();
      server.close();
    }
  };
}

// The SHA-256 hashes (subresource-integrity form) of the files of each build's list, by file.
function buildFiles(dir) {
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return JSON.parse(worker.match(/const FILES = (\{[\s\S]*?\});/)[1]);
}

module.exports = { nextBuild, siteCopy, deploy, holdingProxy, buildFiles };
