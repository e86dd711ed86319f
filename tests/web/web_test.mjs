// The web build end to end in headless Chromium, served from 127.0.0.1 by this test.
// - The scenarios: the scripted test program (the real program with its script
//   player, on the same page) plays each scenario meant for the web on a page of
//   its own and judges its captures itself; one passes when the program ends it
//   with "script: passed" and the page had no error.
// - The shipped page, for what only a page shows: its files, title and icon, the
//   canvas and its density, the keyboard and focus, sound, the browser's full
//   screen, the resize handle, a hidden tab, what it stores and asks for, and
//   the cost of a frame.
//   node web_test.mjs <dist folder> <scripted folder> <shot folder>
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { join, delimiter } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [dist, scripted, shots] = process.argv.slice(2);
const types = { html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm', png: 'image/png' };
// Each page's folder and files, by the address it is served at.
const pages = {
  '/': { folder: dist, files: ['index.html', 'tyrdysh2.js', 'tyrdysh2.wasm', 'icon.png'] },
  '/scripted/': { folder: scripted, files: ['index.html', 'tyrdysh2_script.js', 'tyrdysh2_script.wasm', 'icon.png'] },
};
const WebBit = 8;  // the scenarios' where-bits: Bare 1, Managed 2, Wine 4, Web 8
const ClientWidth = 451, ClientHeight = 340;
const cx = Math.floor(ClientWidth / 2), cy = Math.floor(ClientHeight / 2);
// Time-outs only catch a hang: frames and states decide.
const ScenarioTimeout = 240000, StateTimeout = 20000;

class Failure extends Error {}
const fail = (what) => { throw new Failure(what); };
const ok = (what) => console.log(`ok: ${what}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- pixels of the shipped page's screenshots ---------------------------
// Screenshots are 8-bit RGB or RGBA PNGs without interlacing.
function decodePng(bytes) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos), type = bytes.toString('latin1', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) fail('unexpected PNG format');
    } else if (type === 'IDAT') data.push(body);
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels, out = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (row[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = row[x * channels + k];
      out[(y * width + x) * 4 + 3] = 255;
    }
    previous = row;
  }
  return { width, height, pixels: out };
}

// The share of the toolbar's grey in a region (x, y, w, h): the page shows the game.
function toolbarGrey(shot, [x, y, w, h]) {
  const near = (v, want) => Math.abs(v - want) < 8;
  let hits = 0;
  for (let j = y; j < y + h; j++)
    for (let i = x; i < x + w; i++) {
      const o = (j * shot.width + i) * 4;
      hits += near(shot.pixels[o], 200) && near(shot.pixels[o + 1], 200) && near(shot.pixels[o + 2], 200);
    }
  return hits / (w * h);
}
function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] || a.pixels[i + 2] !== b.pixels[i + 2]) n++;
  return n;
}
function expectAtLeast(what, value, limit) {
  if (!(value >= limit)) fail(`${what}: ${value}, expected at least ${limit}`);
  ok(`${what} = ${value} (>= ${limit})`);
}
function expectBelow(what, value, limit) {
  if (!(value < limit)) fail(`${what}: ${value}, expected below ${limit}`);
  ok(`${what} = ${value} (< ${limit})`);
}

// ---- the server and the browser -----------------------------------------
// The folder and type of a served path, or nothing.
function fileAt(pathname) {
  for (const [prefix, { folder, files }] of Object.entries(pages)) {
    if (!pathname.startsWith(prefix)) continue;
    const name = pathname.slice(prefix.length) || 'index.html';
    if (files.includes(name)) return { path: join(folder, name), type: types[name.split('.').pop()] };
  }
  return null;
}

function serve() {
  const strays = [];
  const server = createServer(async (request, response) => {
    const file = fileAt(new URL(request.url, 'http://x').pathname);
    if (!file) {
      strays.push(request.url);
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': file.type, 'Cache-Control': 'no-store' });
    response.end(await readFile(file.path));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({ server, strays })));
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of names) {
      try { accessSync(join(dir, name), constants.X_OK); return join(dir, name); } catch {}
    }
  fail(`none of ${names.join(', ')} on PATH`);
}

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=800,700'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findOnPath(['chromium', 'chromium-browser', 'google-chrome']),
    headless: true,  // the new headless mode
    args,
    defaultViewport: { width: 800, height: 700, deviceScaleFactor: 1 },
  });
}

// Until a page's value (fn in the page) is `want`, polled; else a failure with the last one.
async function settle(page, what, fn, want) {
  const until = Date.now() + StateTimeout;
  let now;
  while ((now = JSON.stringify(await page.evaluate(fn))) !== JSON.stringify(want)) {
    if (Date.now() > until) fail(`${what}: ${now}, expected ${JSON.stringify(want)}`);
    await sleep(50);
  }
  ok(`${what}: ${now}`);
}

// Until `n` more animation frames have passed in a visible page (untimed on the shipped page).
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const request = window.untimedFrame || window.requestAnimationFrame;
  const step = () => (--n <= 0 ? done() : request(step));
  request(step);
}), n);

// ---- the scenarios ------------------------------------------------------
// What a page of the scripted program says: its stdout (Module.print, on
// console.log), its stderr (Module.printErr, on console.warn), its end by exit
// (console.info "exit N", from web_page.js), and what went wrong on the page.
function listen(page) {
  const seen = { out: [], err: [], exit: null, problems: [], changed: () => {} };
  page.on('console', (m) => {
    const text = m.text();
    // The browser's own notes (deprecations and the like) come with no arguments.
    if (m.type() !== 'error' && !m.args().length) return;
    if (m.type() === 'log') seen.out.push(text);
    else if (m.type() === 'warn') seen.err.push(text);
    else if (m.type() === 'info' && /^exit -?\d+$/.test(text)) seen.exit = Number(text.slice(5));
    else if (m.type() === 'error') seen.problems.push(`console error: ${text}`);
    seen.changed();
  });
  page.on('pageerror', (e) => { seen.problems.push(`page error: ${e.message}`); seen.changed(); });
  page.on('requestfailed', (r) => { seen.problems.push(`request failed: ${r.url()}`); seen.changed(); });
  return seen;
}

// The scripted program's page with ?script=<script>, until `done(seen)` holds,
// the program ends, the page fails, or the time-out.
async function runScripted(browser, origin, script, done, prepare = async () => {}) {
  const page = await browser.newPage();
  const seen = listen(page);
  await prepare(page);
  const finished = new Promise((resolve) => {
    const timer = setTimeout(() => resolve('hung'), ScenarioTimeout);
    seen.changed = () => {
      const why = done(seen) ? 'done' : seen.exit !== null ? 'ended' : seen.problems.length ? 'page' : null;
      if (why) { clearTimeout(timer); resolve(why); }
    };
  });
  await page.bringToFront();  // only the page in front gets frames
  await page.goto(`${origin}/scripted/?script=${encodeURIComponent(script)}`, { waitUntil: 'domcontentloaded' });
  return { page, seen, how: await finished };
}

async function listScenarios(browser, origin) {
  const { page, seen, how } = await runScripted(browser, origin, 'list', () => false);
  await page.close();
  if (how !== 'ended' || seen.exit !== 0)
    fail(`the scenario list: ${how}, exit ${seen.exit}; ${[...seen.problems, ...seen.err].join('; ')}`);
  const table = seen.out.map((line) => line.match(/^([a-z_0-9]+) (\d+)$/));
  if (!table.length || table.some((m) => !m)) fail(`the scenario list: ${JSON.stringify(seen.out)}`);
  const web = table.filter((m) => Number(m[2]) & WebBit).map((m) => m[1]);
  console.log(`scenarios for the web: ${web.join(' ')} (of ${table.length})`);
  if (!web.length) fail('no scenario for the web');
  return web;
}

// One scenario; true when it passed. Its lines are printed, its captures saved
// as <scenario>-<capture>.png beside a screenshot of the page at its end.
async function playScenario(browser, origin, scenario) {
  const started = Date.now();
  const result = (seen) => seen.err.find((line) => /^script: (passed|failed)$/.test(line));
  const { page, seen, how } = await runScripted(browser, origin, scenario, result);
  for (const line of seen.err) console.log(`  ${line}`);
  const folder = join(shots, 'scripted');
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, `${scenario}-end.png`), await page.screenshot());
  const captures = await page.evaluate(() => Module.takeCaptures());
  for (const { name, base64 } of captures) await writeFile(join(folder, name), Buffer.from(base64, 'base64'));
  await page.close();
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  const problems = [...seen.problems];
  if (how === 'hung') problems.push(`no result within ${ScenarioTimeout / 1000} s`);
  if (how === 'ended') problems.push(`the program ended with status ${seen.exit} before its result`);
  if (result(seen) !== 'script: passed') problems.push('the script did not pass');
  if (problems.length) {
    console.error(`FAIL [web.${scenario}]: ${problems.join('; ')} (${seconds} s)`);
    return false;
  }
  console.log(`PASS: web.${scenario} (${seconds} s, ${captures.length} captures)`);
  return true;
}

// ---- the shipped page ---------------------------------------------------
// The shipped files hold nothing of the script player; the scripted ones do.
async function checkShippedFiles() {
  const hooks = async (folder, name) => (await readFile(join(folder, name))).toString('latin1').split('TYRDYSH_SCRIPT').length - 1;
  for (const name of ['tyrdysh2.js', 'tyrdysh2.wasm']) {
    const n = await hooks(dist, name);
    if (n) fail(`the shipped ${name} names TYRDYSH_SCRIPT ${n} times`);
  }
  const inScripted = await hooks(scripted, 'tyrdysh2_script.wasm') + await hooks(scripted, 'tyrdysh2_script.js');
  if (!inScripted) fail('the scripted program does not name TYRDYSH_SCRIPT: the check looks for the wrong word');
  ok(`no TYRDYSH_SCRIPT in the shipped tyrdysh2.js and .wasm (${inScripted} in the scripted program's)`);
}

// Every animation frame's work, timed by the page's own clock.
function timeFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.untimedFrame = request;
  window.frameCosts = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try { callback(time); } finally { window.frameCosts.push(performance.now() - start); }
  });
}

async function openShippedPage(browser, origin) {
  const page = await browser.newPage();
  const p = { page, origin, problems: [], requests: [], count: 0 };
  page.on('pageerror', (e) => p.problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') p.problems.push(`console error: ${m.text()}`); });
  page.on('requestfailed', (r) => p.problems.push(`request failed: ${r.url()}`));
  page.on('request', (r) => p.requests.push(r.url()));
  await page.evaluateOnNewDocument(timeFrames);
  await page.bringToFront();
  p.started = Date.now();
  await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  return p;
}

// A screenshot of the canvas, kept for people to look at.
async function shot(p, name, clip) {
  clip = clip || await (await p.page.$('#canvas')).boundingBox();
  const png = await p.page.screenshot({ clip });
  await mkdir(join(shots, 'page'), { recursive: true });
  await writeFile(join(shots, 'page', `${String(++p.count).padStart(2, '0')}-${name}.png`), png);
  return decodePng(Buffer.from(png));
}
async function click(p, x, y) {
  const box = await (await p.page.$('#canvas')).boundingBox();
  await p.page.mouse.click(box.x + x, box.y + y);
}
const toolbarButton = (p, button) => click(p, 13 + 23 * button, 13);

async function checkTitleAndIcon(p) {
  const title = await p.page.title();
  if (title !== 'Тырдыш II') fail(`title "${title}"`);
  ok('title Тырдыш II');
  const icon = await p.page.evaluate(async () => {
    const link = document.querySelector('link[rel=icon]');
    const response = await fetch(link.href);
    const bytes = new Uint8Array(await response.arrayBuffer());
    return { href: link.getAttribute('href'), status: response.status, type: response.headers.get('Content-Type'),
             png: String.fromCharCode(...bytes.subarray(1, 4)), width: new DataView(bytes.buffer).getUint32(16) };
  });
  if (icon.status !== 200 || icon.type !== 'image/png' || icon.png !== 'PNG' || icon.width !== 48)
    fail(`icon: ${JSON.stringify(icon)}`);
  ok(`icon ${icon.href}: a 48 x 48 PNG`);
}

async function checkFirstFrame(p) {
  for (;;) {
    if (toolbarGrey(await shot(p, 'start'), [100, 4, 340, 18]) > 0.95) break;
    if (Date.now() - p.started > StateTimeout) fail(`no first frame within ${StateTimeout / 1000} s`);
    await sleep(30);
  }
  console.log(`first frame: ${Date.now() - p.started} ms after the page was asked for`);
  const size = await p.page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
  if (size.join() !== [ClientWidth, ClientHeight, ClientWidth, ClientHeight].join()) fail(`canvas ${size}`);
  ok('canvas 451 x 340 shown 1:1');
  if (!(await p.page.evaluate(() => document.activeElement === document.getElementById('canvas'))))
    fail('the canvas does not have the keyboard at start');
  ok('the canvas has the keyboard at start');
}

async function checkKeysStayInGame(p) {
  await p.page.evaluate(() => { document.body.style.height = '3000px'; });
  await p.page.keyboard.down('ArrowDown');
  await frames(p.page, 12);
  await p.page.keyboard.up('ArrowDown');
  await p.page.keyboard.press('Space');
  await frames(p.page, 2);
  const scrolled = await p.page.evaluate(() => window.scrollY);
  await p.page.evaluate(() => { document.body.style.height = ''; });
  if (scrolled !== 0) fail(`arrow keys or space scrolled the page by ${scrolled}`);
  ok('arrows and space leave the page where it is');
}

// The game stands still while the canvas has lost the keyboard to the page.
async function checkStillWithoutFocus(p) {
  await p.page.evaluate(() => document.getElementById('canvas').blur());
  await frames(p.page, 6);  // the pass that finds the keyboard gone
  const away = await shot(p, 'away1');
  await frames(p.page, 36);
  expectBelow('pixels changed while the canvas has no focus', differing(away, await shot(p, 'away2')), 1);
  await click(p, cx, cy);  // takes the keyboard back
  const back = await shot(p, 'back1');
  await frames(p.page, 36);
  expectAtLeast('pixels changed once the focus is back', differing(back, await shot(p, 'back2')), 20);
}

// SDL's audio runs in the page once a key or click has let it (headless Chromium
// lets it at once, so only the running output is checked).
async function checkSoundRuns(p) {
  await settle(p.page, 'the game\'s sound output', () => {
    const sdl = window.Module && Module.SDL2;
    return [sdl && sdl.audioContext ? sdl.audioContext.state : 'none',
            !!(sdl && sdl.audio && sdl.audio.scriptProcessorNode)];
  }, ['running', true]);
}

// Full screen: the game area alone at the mode's size, 640 x 480, as large as
// the screen takes it with square pixels, and the toolbar still on top. Back in
// the page at the full-screen size less the classic window frame, as on the
// desktop: by the toolbar, and by the browser's own way out.
async function checkFullScreen(p) {
  await toolbarButton(p, 3);
  await settle(p.page, 'full screen by the toolbar', fullScreenState, ['game', 640, 480]);
  // The page fits the canvas to the screen at the next frame, and the game sees
  // the full screen at its next pass.
  await frames(p.page, 6);
  const full = await p.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, screen: [innerWidth, innerHeight] };
  });
  const scale = full.width / 640;
  if (Math.abs(full.height - 480 * scale) > 0.5 || Math.min(full.screen[0] - full.width, full.screen[1] - full.height) > 0.5)
    fail(`full screen shown as ${full.width} x ${full.height} on ${full.screen}`);
  ok(`full screen: 640 x 480 shown ${full.width} x ${full.height} on a ${full.screen.join(' x ')} screen`);
  const fullShot = await shot(p, 'full', { x: full.x, y: full.y, width: full.width, height: full.height });
  const scaled = (r) => r.map((v) => Math.round(v * scale));
  expectAtLeast('toolbar across the top of the screen', toolbarGrey(fullShot, scaled([100, 5, 500, 16])), 0.95);
  await p.page.mouse.click(full.x + (13 + 23 * 3) * scale, full.y + 13 * scale);
  await settle(p.page, 'back in the page by the toolbar, shown 1:1', pageState, ['', 632, 447, 632, 447]);
  await toolbarButton(p, 3);
  await settle(p.page, 'full screen again', fullScreenState, ['game', 640, 480]);
  await frames(p.page, 6);
  // Escape is the browser's own, out of a page's reach (and of puppeteer's keys):
  // the page is left as Escape leaves it.
  await p.page.evaluate(() => document.exitFullscreen());
  await settle(p.page, 'back in the page when the browser leaves full screen', pageState, ['', 632, 447, 632, 447]);
}
// In the page: its element in full screen, and the canvas's size.
function fullScreenState() {
  const c = document.getElementById('canvas');
  return [document.fullscreenElement ? document.fullscreenElement.id : '', c.width, c.height];
}
// The same, and the size the page shows the canvas at.
function pageState() {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return [document.fullscreenElement ? document.fullscreenElement.id : '', c.width, c.height,
          Math.round(r.width), Math.round(r.height)];
}

// The resize handle: the game area follows, never under its minimum.
async function checkResizeHandle(p) {
  const dragTo = async (width, height) => {
    const grip = await (await p.page.$('#grip')).boundingBox();
    const now = await p.page.$eval('#canvas', (c) => [c.width, c.height]);
    await p.page.mouse.move(grip.x + 8, grip.y + 8);
    await p.page.mouse.down();
    await p.page.mouse.move(grip.x + 8 + width - now[0], grip.y + 8 + height - now[1], { steps: 5 });
    await p.page.mouse.up();
  };
  await dragTo(600, 400);
  await settle(p.page, 'the handle makes the game area 600 x 400', pageState, ['', 600, 400, 600, 400]);
  await frames(p.page, 6);
  expectAtLeast('toolbar across the wider area', toolbarGrey(await shot(p, 'resized'), [100, 4, 490, 18]), 0.95);
  await dragTo(200, 100);
  await settle(p.page, 'the game area stops at its minimum', pageState, ['', 392, 317, 392, 317]);
}

// No pass at all while the page is hidden behind another tab.
async function checkHiddenTab(p, browser) {
  const other = await browser.newPage();
  await other.bringToFront();
  await settle(p.page, 'the page behind another tab', () => document.visibilityState, 'hidden');
  const before = await p.page.evaluate(() => window.frameCosts.length);
  await sleep(1000);  // what should not happen, given a second to happen in
  const passes = (await p.page.evaluate(() => window.frameCosts.length)) - before;
  await p.page.bringToFront();
  await other.close();
  if (passes > 0) fail(`${passes} passes in a second while hidden`);
  ok('no pass while the page is hidden');
}

// What the page kept and asked for, and what went wrong on it.
async function checkKeptAndAsked(p) {
  const kept = await p.page.evaluate(async () => ({
    cookies: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: (await caches.keys()).length,
  }));
  if (kept.cookies !== '' || kept.local || kept.session || kept.databases || kept.caches)
    fail(`the page stored something: ${JSON.stringify(kept)}`);
  ok('no cookies, local or session storage, IndexedDB or caches');
  const files = pages['/'].files;
  const foreign = p.requests.filter((url) => {
    const u = new URL(url);
    return u.origin !== p.origin || !files.includes(u.pathname.slice(1) || 'index.html');
  });
  if (foreign.length) fail(`requests beyond the page's files: ${foreign.join(', ')}`);
  ok(`requests only for the page's files: ${[...new Set(p.requests.map((u) => new URL(u).pathname))].join(' ')}`);
  if (p.problems.length) fail(p.problems.join('\n'));
  ok('no page errors and no console errors');
}

// The cost of a frame of a game in the shipped page, for people to read (not
// judged): a game started from the toolbar and the keyboard (Tab to the ship
// list, Tab to the start button, Space), the ship firing for half of each
// stretch; measured as it runs here and with the CPU four times slower, as on a
// mid-range phone.
const PhoneSlowdown = 4;
async function reportFrameCosts(p) {
  await toolbarButton(p, 0);
  await frames(p.page, 3);
  for (const key of ['Tab', 'Tab', 'Space']) {
    await p.page.keyboard.press(key);
    await frames(p.page, 3);
  }
  const cdp = await p.page.target().createCDPSession();
  for (const rate of [1, PhoneSlowdown]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const from = await p.page.evaluate(() => window.frameCosts.length);
    await frames(p.page, 150);
    await p.page.keyboard.down('Space');
    await frames(p.page, 150);
    await p.page.keyboard.up('Space');
    const costs = (await p.page.evaluate(() => window.frameCosts)).slice(from);
    console.log(`frame cost in the browser, CPU ${rate === 1 ? 'as it is' : `${rate} x slower`}, ` +
                `${describeCosts(costs)} of a game`);
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.detach();
  await shot(p, 'game');
}

// The same in the heaviest scene (1000 stars per layer, 25 enemies, 800
// projectiles, the detailed display), held by the scripted program frame after
// frame; the frames at its start and end are left out.
async function reportHeaviestFrameCosts(browser, origin) {
  for (const rate of [1, PhoneSlowdown]) {
    const result = (seen) => seen.err.find((line) => /^script: (passed|failed)$/.test(line));
    const { page, seen, how } = await runScripted(browser, origin, 'heaviest_frames', result, async (page) => {
      await page.evaluateOnNewDocument(timeFrames);
      await (await page.target().createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
    });
    const costs = await page.evaluate(() => window.frameCosts);
    await page.close();
    if (how !== 'done' || result(seen) !== 'script: passed') fail(`the heaviest scene: ${how}, ${seen.err.join('; ')}`);
    console.log(`frame cost in the browser, CPU ${rate === 1 ? 'as it is' : `${rate} x slower`}, ` +
                `${describeCosts(costs.slice(-280, -5))} of the heaviest scene`);
  }
}

function describeCosts(costs) {
  const sorted = [...costs].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
  return `over ${sorted.length} frames: median ${at(0.5)} ms, p99 ${at(0.99)} ms`;
}

// On screens of any density the game's pixels are whole blocks of device pixels.
async function checkDensities(browser, origin) {
  for (const [density, step] of [[1, 1], [1.5, 2], [2, 2], [3, 3]]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 700, deviceScaleFactor: density });
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => document.getElementById('canvas').style.width !== '', { timeout: StateTimeout });
    const shown = await page.$eval('#canvas', (c) => ({
      pixels: `${c.width}x${c.height}`,
      device: [c.getBoundingClientRect().width * devicePixelRatio, c.getBoundingClientRect().height * devicePixelRatio],
      rendering: getComputedStyle(c).imageRendering,
    }));
    const want = [ClientWidth * step, ClientHeight * step];
    if (shown.pixels !== '451x340' || shown.rendering !== 'pixelated' ||
        shown.device.some((v, i) => Math.abs(v - want[i]) > 0.5))
      fail(`density ${density}: ${JSON.stringify(shown)}, expected ${want} device pixels`);
    ok(`density ${density}: each game pixel ${step} x ${step} device pixels, ${shown.rendering}`);
    await page.close();
  }
}

async function checkShippedPage(browser, origin) {
  await checkShippedFiles();
  const p = await openShippedPage(browser, origin);
  await checkTitleAndIcon(p);
  await checkFirstFrame(p);
  await checkKeysStayInGame(p);
  await checkStillWithoutFocus(p);
  await checkSoundRuns(p);
  await reportFrameCosts(p);
  await checkFullScreen(p);
  await checkResizeHandle(p);
  await checkHiddenTab(p, browser);
  await checkKeptAndAsked(p);
  await p.page.close();
  await checkDensities(browser, origin);
  await reportHeaviestFrameCosts(browser, origin);
}

// ---- the run ------------------------------------------------------------
const { server, strays } = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
await mkdir(shots, { recursive: true });
const browser = await launch();
const failed = [];
let passed = 0;
try {
  for (const scenario of await listScenarios(browser, origin)) {
    if (await playScenario(browser, origin, scenario)) passed++;
    else failed.push(`web.${scenario}`);
  }
} catch (e) {
  console.error(`FAIL [web.scenarios]: ${e instanceof Failure ? e.message : e.stack}`);
  failed.push('web.scenarios');
}
try {
  await checkShippedPage(browser, origin);
  if (strays.length) fail(`the server was asked for ${strays.join(', ')}`);
  console.log('PASS: web.page');
  passed++;
} catch (e) {
  console.error(`FAIL [web.page]: ${e instanceof Failure ? e.message : e.stack}`);
  failed.push('web.page');
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed.length} failed${failed.length ? ` (${failed.join(', ')})` : ''}`);
process.exit(failed.length ? 1 : 0);
