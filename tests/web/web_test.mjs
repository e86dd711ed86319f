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
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [dist, scripted, shots] = process.argv.slice(2);
const types = { html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm', png: 'image/png' };
// Each page's folder and files, by the address it is served at.
const pages = {
  '/': { folder: dist, files: ['index.html', 'tyrdysh2.js', 'tyrdysh2.wasm', 'icon.png'] },
  '/plain/': { folder: join(dist, 'plain'), files: ['tyrdysh2.js', 'tyrdysh2.wasm'] },
  '/scripted/': { folder: scripted, files: ['index.html', 'tyrdysh2_script.js', 'tyrdysh2_script.wasm', 'icon.png'] },
};
const WebBit = 8;  // the scenarios' where-bits: Bare 1, Managed 2, Wine 4, Web 8
const ClientWidth = 451, ClientHeight = 340;
const cx = Math.floor(ClientWidth / 2), cy = Math.floor(ClientHeight / 2);
// The toolbar's height: the shell's own constant, read where it stands.
const ToolBarHeight = Number(
  (await readFile(new URL('../../shell/main_window.h', import.meta.url), 'utf8')).match(/ToolBarHeight = (\d+);/)[1]);
// The toolbar's plain grey right of its buttons, in client pixels, inside its edges.
const toolbarPlain = (width) => [100, 4, width - 111, ToolBarHeight - 8];
// Button n's centre: 23 pixels a button, the first at 13.
const buttonCentre = (button) => [13 + 23 * button, Math.floor(ToolBarHeight / 2)];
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

async function launch(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=800,700', ...extraArgs];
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

async function openShippedPage(browser, origin, prepare = async () => {}) {
  const page = await browser.newPage();
  await prepare(page);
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
const toolbarButton = (p, button) => click(p, ...buttonCentre(button));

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
    if (toolbarGrey(await shot(p, 'start'), toolbarPlain(ClientWidth)) > 0.95) break;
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
  expectAtLeast('toolbar across the top of the screen', toolbarGrey(fullShot, scaled([100, 5, 500, ToolBarHeight - 10])), 0.95);
  const [fullX, fullY] = scaled(buttonCentre(3));
  await p.page.mouse.click(full.x + fullX, full.y + fullY);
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
  expectAtLeast('toolbar across the wider area', toolbarGrey(await shot(p, 'resized'), toolbarPlain(600)), 0.95);
  await dragTo(200, 100);
  await settle(p.page, 'the game area stops at its minimum', pageState, ['', 392, 317, 392, 317]);
}

// No pass at all while the page is hidden behind another tab.
async function checkHiddenTab(p, browser) {
  const other = await browser.newPage();
  await other.bringToFront();
  await settle(p.page, 'the page behind another tab', () => document.visibilityState, 'hidden');
  const before = await p.page.evaluate(() => window.frameCosts.length);
  // What should not happen, given a second of the browser's frames to happen in.
  await frames(other, 60);
  const passes = (await p.page.evaluate(() => window.frameCosts.length)) - before;
  await p.page.bringToFront();
  await other.close();
  if (passes > 0) fail(`${passes} passes while hidden, in 60 frames of the page in front`);
  ok('no pass while the page is hidden, in 60 frames of the page in front');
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
  await checkNoControlsOnDesktop(p);
  await checkHiddenTab(p, browser);
  await checkKeptAndAsked(p);
  await p.page.close();
  await checkDensities(browser, origin);
  await checkPlainBuild(browser, origin);
  await reportHeaviestFrameCosts(browser, origin);
}

// A browser without WebAssembly SIMD gets the plain build from plain/, which
// holds no SIMD instruction (as binaryen's disassembler reads both programs),
// and plays it.
async function checkPlainBuild(browser, origin) {
  const simdInstructions = (file) => {
    const text = execFileSync('wasm-dis', [file], { maxBuffer: 1 << 30 }).toString();
    return text.split('v128').length - 1;
  };
  const [inPlain, inSimd] = [join(dist, 'plain', 'tyrdysh2.wasm'), join(dist, 'tyrdysh2.wasm')].map(simdInstructions);
  if (inPlain || !inSimd) fail(`v128 in the plain program ${inPlain} times, in the SIMD one ${inSimd} times`);
  ok(`no v128 in the plain program (${inSimd} in the SIMD one)`);
  const p = await openShippedPage(browser, origin, (page) =>
    page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; }));
  await checkFirstFrame(p);
  await toolbarButton(p, 0);
  await frames(p.page, 3);
  for (const key of ['Tab', 'Tab', 'Space']) {
    await p.page.keyboard.press(key);
    await frames(p.page, 3);
  }
  const before = await shot(p, 'plain-game');
  await frames(p.page, 10);
  expectAtLeast('pixels changed in 10 frames of the plain program\'s game', differing(before, await shot(p, 'plain-game2')), 20);
  const programs = [...new Set(p.requests.map((u) => new URL(u).pathname))].filter((path) => /\.(js|wasm)$/.test(path));
  if (programs.join() !== '/plain/tyrdysh2.js,/plain/tyrdysh2.wasm') fail(`without SIMD the page loaded ${programs}`);
  if (p.problems.length) fail(p.problems.join('; '));
  ok(`without SIMD: ${programs.join(' ')}, no page errors`);
  await p.page.close();
}

// ---- the page on a phone -------------------------------------------------
// A phone as a new player holds it, in both orientations, driven by touches
// alone (CDP's own touch points, several at once): the controls shown beside the
// game, a game started by taps, the ship steered and firing by two fingers, the
// settings dialog by taps, and a page that never scrolls or zooms.
const Phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const Landscape = { ...Phone, width: Phone.height, height: Phone.width };
const TitleBlue = [10, 36, 106];  // a dialog's active caption

// The fingers on the screen, by id, at page (CSS) points.
class Fingers {
  constructor(page, cdp) { Object.assign(this, { page, cdp, on: new Map() }); }
  send(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }
  all() { return [...this.on].map(([id, [x, y]]) => ({ id, x, y })); }
  async down(id, [x, y]) { this.on.set(id, [x, y]); await this.send('touchStart', this.all()); }
  async move(id, [x, y], steps = 6) {
    const [x0, y0] = this.on.get(id);
    for (let i = 1; i <= steps; i++) {
      this.on.set(id, [x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps]);
      await this.send('touchMove', this.all());
    }
  }
  async up(id) {
    const [x, y] = this.on.get(id);
    this.on.delete(id);
    await this.send('touchEnd', [{ id, x, y }]);
  }
  // A tap as a thumb gives it: down for a few frames, then up.
  async tap(point) { await this.down(9, point); await frames(this.page, 3); await this.up(9); await frames(this.page, 4); }
}

// Where the page shows the game pixel (x, y): a page point at its middle.
async function gamePoint(page, x, y) {
  return page.$eval('#canvas', (c, x, y) => {
    const r = c.getBoundingClientRect();
    return [r.x + (x + 0.5) * r.width / c.width, r.y + (y + 0.5) * r.height / c.height];
  }, x, y);
}
const keyCentre = (page, key) => page.$eval(`.key[data-key="${key}"]`, (k) => {
  const r = k.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
});

// The canvas as shot, read by game pixels (each a whole block of device pixels).
async function gameShot(page, name) {
  const box = await (await page.$('#canvas')).boundingBox();
  // Within the viewport: a shot beyond it resizes the page for a moment, and the game with it.
  const png = await page.screenshot({ clip: box, captureBeyondViewport: false });
  await mkdir(join(shots, 'phone'), { recursive: true });
  await writeFile(join(shots, 'phone', `${name}.png`), png);
  const picture = decodePng(Buffer.from(png));
  const [width, height] = await page.$eval('#canvas', (c) => [c.width, c.height]);
  const at = (x, y) => {
    const o = (Math.floor((y + 0.5) * picture.height / height) * picture.width +
               Math.floor((x + 0.5) * picture.width / width)) * 4;
    return [picture.pixels[o], picture.pixels[o + 1], picture.pixels[o + 2]];
  };
  return { width, height, at };
}
// The pixels of a box (x, y, w, h) that pass a test of [r, g, b].
function count(shot, [x, y, w, h], test) {
  let n = 0;
  for (let j = Math.max(0, y); j < Math.min(shot.height, y + h); j++)
    for (let i = Math.max(0, x); i < Math.min(shot.width, x + w); i++) n += test(shot.at(i, j));
  return n;
}
const lit = ([r, g, b]) => r + g + b > 90;
const isTitleBlue = (p) => p.every((v, i) => Math.abs(v - TitleBlue[i]) < 8);
// The top left corner of the dialog whose caption is active, or null.
function dialogAt(shot) {
  for (let y = 26; y < shot.height; y++)
    for (let x = 0; x < shot.width; x++)
      if (isTitleBlue(shot.at(x, y)) && isTitleBlue(shot.at(x + 20, y)) && isTitleBlue(shot.at(x, y + 10)))
        return [x, y];
  return null;
}
const CaptionHeight = 18;

// A page read without the user gesture that puppeteer's own evaluate gives it
// (with one the sound could start before any touch): evaluate, $eval, $$eval
// and waitForFunction through CDP, the rest as puppeteer's.
function withoutGesture(page, cdp) {
  const call = async (source, args) => {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression: `(${source})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true, userGesture: false });
    if (exceptionDetails) fail(`in the page: ${exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text}`);
    return result.value;
  };
  const own = {
    evaluate: (fn, ...args) => call(String(fn), args),
    $eval: (selector, fn, ...args) => call(`(s, ...a) => (${fn})(document.querySelector(s), ...a)`, [selector, ...args]),
    $$eval: (selector, fn, ...args) => call(`(s, ...a) => (${fn})([...document.querySelectorAll(s)], ...a)`, [selector, ...args]),
    waitForFunction: async (fn, { timeout }) => {
      for (const end = Date.now() + timeout; !(await call(String(fn), [])); await sleep(50))
        if (Date.now() > end) fail(`not within ${timeout / 1000} s: ${fn}`);
    },
  };
  return new Proxy(page, { get: (target, key) => key in own ? own[key]
    : typeof target[key] === 'function' ? target[key].bind(target) : target[key] });
}

// The phone's page, its layout settled: the game area sized and shown.
async function openPhonePage(browser, origin, viewport) {
  const tab = await browser.newPage();
  const cdp = await tab.createCDPSession();
  const page = withoutGesture(tab, cdp);
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 13; Phone) Mobile' });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.bringToFront();
  await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return window.Module && Module.calledRun && c.width !== 451 && c.style.left !== '';
  }, { timeout: StateTimeout });
  await frames(page, 10);
  return { page, fingers: new Fingers(page, cdp), problems, portrait: viewport.height > viewport.width };
}

// The controls: shown, each big enough for a thumb, on the screen and off the
// game's picture; the picture filling the width (portrait) or the height
// (landscape) at a whole number of device pixels per game pixel.
async function checkPhoneLayout(page, portrait, what) {
  const layout = await page.evaluate(() => {
    const rect = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
    const c = document.getElementById('canvas');
    return { canvas: { ...rect(c), pixels: [c.width, c.height] }, dpr: devicePixelRatio,
             screen: [innerWidth, innerHeight], keys: [...document.querySelectorAll('.key')].map(rect),
             shown: getComputedStyle(document.getElementById('touch')).display };
  });
  const { canvas, dpr, screen, keys } = layout;
  if (layout.shown === 'none' || keys.length !== 6) fail(`${what}: controls ${layout.shown}, ${keys.length} keys`);
  for (const k of keys) {
    const inside = k.x >= 0 && k.y >= 0 && k.x + k.w <= screen[0] && k.y + k.h <= screen[1];
    const overGame = k.x < canvas.x + canvas.w && k.x + k.w > canvas.x && k.y < canvas.y + canvas.h && k.y + k.h > canvas.y;
    if (k.w < 48 || k.h < 48 || !inside || overGame) fail(`${what}: a key at ${JSON.stringify(k)}, the game at ${JSON.stringify(canvas)}`);
  }
  ok(`${what}: 6 keys of at least 48 x 48 page pixels, on the screen, none over the game`);
  // Layout rounds to 1/64 of a page pixel: a twentieth of a device pixel is whole.
  const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;
  const perPixel = Math.round(canvas.w * dpr / canvas.pixels[0]);
  const square = whole(canvas.w * dpr / canvas.pixels[0]) && whole(canvas.h * dpr / canvas.pixels[1]) &&
                 Math.round(canvas.h * dpr / canvas.pixels[1]) === perPixel;
  const onGrid = whole(canvas.x * dpr) && whole(canvas.y * dpr);
  const gap = portrait ? screen[0] - canvas.w : screen[1] - canvas.h;
  if (!square || !onGrid || gap < 0 || gap >= perPixel / dpr)
    fail(`${what}: the game ${canvas.pixels} shown at ${JSON.stringify(canvas)} on ${screen} (density ${dpr})`);
  ok(`${what}: the game area ${canvas.pixels.join(' x ')}, ${perPixel} device pixels each, fills the ${portrait ? 'width' : 'height'}`);
}

// The canvas shown at a whole number of device pixels per game pixel, on the
// device pixels' grid.
async function checkWholeDevicePixels(page, what) {
  const c = await page.evaluate(() => {
    const e = document.getElementById('canvas'), r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, pixels: [e.width, e.height], dpr: devicePixelRatio };
  });
  const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;
  const across = c.w * c.dpr / c.pixels[0], down = c.h * c.dpr / c.pixels[1];
  if (!whole(across) || Math.round(across) < 1 || Math.round(across) !== Math.round(down) ||
      !whole(c.x * c.dpr) || !whole(c.y * c.dpr))
    fail(`${what}: ${c.pixels} shown at ${JSON.stringify(c)}`);
  ok(`${what}: ${c.pixels.join(' x ')} at ${Math.round(across)} device pixels each`);
}

// The page stands where it was, at its own scale.
async function checkNoScrollOrZoom(page, what) {
  const view = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]);
  if (view.join() !== '0,0,1,0,0') fail(`${what}: scrolled or zoomed, ${view}`);
  ok(`${what}: the page has not scrolled or zoomed`);
}

// A game from taps alone: the toolbar's new game, the easiest difficulty, the
// blaster ship (its projectiles show), the start button.
async function startGameByTaps(ph, what) {
  const { page, fingers } = ph;
  await fingers.tap(await gamePoint(page, 13, 13));
  const shown = await gameShot(page, `${what}-new-game`);
  const dialog = dialogAt(shown);
  if (!dialog) fail(`${what}: no new-game dialog after the tap on the toolbar`);
  ok(`${what}: the new-game dialog at ${dialog}`);
  const [dx, dy] = [dialog[0], dialog[1] + CaptionHeight];
  await fingers.tap(await gamePoint(page, dx + 17, dy + 14));   // "Совсем легко"
  await fingers.tap(await gamePoint(page, dx + 96, dy + 126));  // the blaster ship's row
  const chosen = await gameShot(page, `${what}-chosen`);
  // The chosen row is the list's only selected one.
  const rowBlue = (row) => count(chosen, [dx + 8, dy + 105 + 14 * row, 170, 12], isTitleBlue);
  if (!(rowBlue(1) > 500 && rowBlue(0) < 50)) fail(`${what}: the ship list after a tap: rows ${rowBlue(0)}, ${rowBlue(1)}`);
  ok(`${what}: the tap selected the blaster ship`);
  const logo = (shot) => count(shot, [0, 60, 140, 80], ([r, g, b]) => r > 150 && g < 80 && b < 80);
  await fingers.tap(await gamePoint(page, dx + 97, dy + 167));  // "Убить-замочить!!!!!"
  const started = await gameShot(page, `${what}-started`);
  if (dialogAt(started) || logo(started) > 0.2 * logo(chosen))
    fail(`${what}: no game after the start button (dialog ${dialogAt(started)}, title ${logo(started)} of ${logo(chosen)})`);
  ok(`${what}: the start button started a game (the dialog and the title gone)`);
}

// The ship starts at the top left corner with no facing: the down arrow takes it
// down the left edge, a thumb slid onto the right arrow turns it off the edge,
// and a second finger on fire meanwhile sends out projectiles (red rings). The
// game runs on while a shot is judged: each judgement waits for its picture.
async function steerAndFire(ph, what) {
  const { page, fingers } = ph;
  const [down, right, fire] = await Promise.all([40, 39, 32].map((k) => keyCentre(page, k)));
  // The lit pixels of the ship on the left edge, below the heads-up display.
  const onEdge = (shot) => count(shot, [0, 100, 14, shot.height - 130], lit);
  const red = (shot) => count(shot, [0, 100, shot.width, shot.height - 130], ([r, g, b]) => r > 60 && r > 2 * g && r > 2 * b);
  const until = async (name, test) => {
    for (const end = Date.now() + StateTimeout; ;) {
      const shot = await gameShot(page, `${what}-${name}`);
      if (test(shot)) return shot;
      if (Date.now() > end) fail(`${what}: ${name}: not within ${StateTimeout / 1000} s`);
    }
  };
  await fingers.down(1, down);
  const low = await until('down', (shot) => onEdge(shot) > 100);
  if (red(low) > 10) fail(`${what}: ${red(low)} red pixels before any shot`);
  ok(`${what}: the down arrow took the ship down the left edge (${onEdge(low)} lit pixels there)`);
  await fingers.move(1, right);  // the thumb slides over
  await fingers.down(2, fire);
  await frames(page, 3);
  const both = await page.$$eval('.key.held', (ks) => ks.map((k) => k.dataset.key).sort());
  const shots = await until('fire', (shot) => onEdge(shot) < 20 && red(shot) > 20);
  ok(`${what}: right and fire held at once (${both}): the ship left the edge, ${red(shots)} red pixels of its shots`);
  await fingers.up(2);
  await fingers.up(1);
  await frames(page, 3);
  const after = await page.$$eval('.key.held', (ks) => ks.length);
  if (both.join() !== '32,39' || after) fail(`${what}: keys held ${both} with two fingers, ${after} after`);
}

// The settings dialog by taps: its caption dragged, the spin edit's arrow, a
// depth, the resolution list, "Готово"; the full screen then takes the chosen
// resolution. And the close box.
async function settingsByTaps(ph, what) {
  const { page, fingers } = ph;
  await fingers.tap(await gamePoint(page, 13 + 23, 13));
  let shot = await gameShot(page, `${what}-settings`);
  const at = dialogAt(shot);
  if (!at) fail(`${what}: no settings dialog after the tap on the toolbar`);
  await fingers.down(3, await gamePoint(page, at[0] + 60, at[1] + 9));
  await frames(page, 2);
  await fingers.move(3, await gamePoint(page, at[0] + 60 - 30, at[1] + 9 + 40));
  await frames(page, 2);
  await fingers.up(3);
  await frames(page, 3);
  shot = await gameShot(page, `${what}-settings-dragged`);
  const moved = dialogAt(shot);
  if (!moved || moved[0] !== at[0] - 30 || moved[1] !== at[1] + 40) fail(`${what}: the caption dragged from ${at} to ${moved}`);
  ok(`${what}: the dialog's caption dragged by a finger from ${at} to ${moved}`);
  const [dx, dy] = [moved[0], moved[1] + CaptionHeight];
  const spin = async () => { const s = await gameShot(page, `${what}-spin`); return count(s, [dx + 188, dy + 10, 44, 17], ([r]) => r < 100); };
  const before = await spin();
  for (let i = 0; i < 5; i++) await fingers.tap(await gamePoint(page, dx + 242, dy + 13));
  const afterUp = await spin();
  const radio = async () => { const s = await gameShot(page, `${what}-depth`); return count(s, [dx + 14, dy + 56 + 34, 14, 14], ([r]) => r < 60); };
  const radioBefore = await radio();
  await fingers.tap(await gamePoint(page, dx + 21, dy + 55 + 34 + 7));  // "32 бита(16777216 цветов)"
  const radioAfter = await radio();
  if (afterUp === before || radioAfter <= radioBefore)
    fail(`${what}: the spin's digits ${before} then ${afterUp}, the depth's mark ${radioBefore} then ${radioAfter}`);
  ok(`${what}: the spin edit's arrow and a depth answered taps`);
  await fingers.tap(await gamePoint(page, dx + 240, dy + 139));  // the resolution list's arrow
  await fingers.tap(await gamePoint(page, dx + 100, dy + 151 + 14 * 3 + 7));  // "800x600"
  await fingers.tap(await gamePoint(page, dx + 130, dy + 171));  // "Готово"
  if (dialogAt(await gameShot(page, `${what}-applied`))) fail(`${what}: the dialog still shown after "Готово"`);
  await fingers.tap(await gamePoint(page, 13 + 23 * 3, 13));
  await settle(page, `${what}: full screen by a tap, at the resolution picked by taps`, fullScreenState, ['game', 800, 600]);
  await frames(page, 6);
  await checkWholeDevicePixels(page, `${what}: full screen`);
  await shot_(page, `${what}-full-screen`);
  await fingers.tap(await gamePoint(page, 13 + 23 * 3, 13));
  await settle(page, `${what}: back in the page by a tap`, () => document.fullscreenElement ? 'full' : 'page', 'page');
  await page.waitForFunction(() => document.getElementById('canvas').width !== 800, { timeout: StateTimeout });
  await frames(page, 10);
  await checkPhoneLayout(page, ph.portrait, `${what}, back from full screen`);
  await fingers.tap(await gamePoint(page, 13 + 23, 13));
  const again = dialogAt(await gameShot(page, `${what}-settings-again`));
  if (!again) fail(`${what}: no settings dialog the second time`);
  await fingers.tap(await gamePoint(page, again[0] + 261 - 14, again[1] + 9));  // the close box
  if (dialogAt(await gameShot(page, `${what}-closed`))) fail(`${what}: the close box did not close the dialog`);
  ok(`${what}: the close box closed the dialog`);
}
async function shot_(page, name) {
  await mkdir(join(shots, 'phone'), { recursive: true });
  await writeFile(join(shots, 'phone', `${name}.png`), await page.screenshot({ captureBeyondViewport: false }));
}

// Attempts to move the page as a finger would: a pinch, a double tap and a
// long press on the controls and the game, a swipe over the controls.
async function tryToMoveThePage(ph, what) {
  const { page, fingers } = ph;
  const fire = await keyCentre(page, 32);
  const game = await gamePoint(page, 200, 200);
  await fingers.down(4, [fire[0] - 20, fire[1]]);
  await fingers.down(5, [fire[0] + 20, fire[1]]);
  await fingers.move(4, [fire[0] - 60, fire[1] - 40]);
  await fingers.move(5, [fire[0] + 60, fire[1] + 40]);
  await fingers.up(4);
  await fingers.up(5);
  for (const point of [fire, game]) {
    for (let i = 0; i < 2; i++) { await fingers.down(6, point); await fingers.up(6); }
    await frames(page, 3);
  }
  await fingers.down(7, [fire[0], fire[1] - 100]);
  await fingers.move(7, [fire[0], fire[1] + 200]);
  await fingers.up(7);
  const menu = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    return !document.querySelector('.key').dispatchEvent(e);
  });
  const selectable = await page.evaluate(() => getComputedStyle(document.body).userSelect);
  await frames(page, 10);
  await checkNoScrollOrZoom(page, what);
  if (!menu || selectable !== 'none') fail(`${what}: long-press menu refused ${menu}, text selection ${selectable}`);
  ok(`${what}: no menu and no text selection on the controls`);
  // The steering keys were let go with the fingers.
  const held = await page.$$eval('.key.held', (ks) => ks.length);
  if (held) fail(`${what}: ${held} keys still held`);
}

// In a browser of its own that lets sound start only after a gesture, as a phone's does.
async function checkPhone(origin) {
  const browser = await launch(['--autoplay-policy=document-user-activation-required']);
  try {
    await checkPhoneInBrowser(browser, origin);
  } finally {
    await browser.close();
  }
}
async function checkPhoneInBrowser(browser, origin) {
  for (const [viewport, what] of [[Phone, 'portrait'], [Landscape, 'landscape']]) {
    const ph = await openPhonePage(browser, origin, viewport);
    // Sound waits for a touch: the browser lets it start at the end of one.
    const sound = () => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    const before = await ph.page.evaluate(sound);
    if (before !== 'suspended') fail(`${what}: the sound ${before} before any touch`);
    await checkPhoneLayout(ph.page, ph.portrait, what);
    await shot_(ph.page, `${what}-title`);
    await startGameByTaps(ph, what);
    await settle(ph.page, `${what}: the sound, suspended until the first touch`, sound, 'running');
    await steerAndFire(ph, what);
    await shot_(ph.page, `${what}-game`);
    await tryToMoveThePage(ph, what);
    await settingsByTaps(ph, what);
    await checkNoScrollOrZoom(ph.page, what);
    if (ph.problems.length) fail(ph.problems.join('\n'));
    await ph.page.close();
  }
  // Turned while the game runs: the layout follows.
  const ph = await openPhonePage(browser, origin, Phone);
  await ph.page.setViewport(Landscape);
  await ph.page.waitForFunction(() => innerWidth > innerHeight, { timeout: StateTimeout });
  await frames(ph.page, 10);
  await ph.page.waitForFunction(() => { const c = document.getElementById('canvas'); return c.height >= c.width - 200; }, { timeout: StateTimeout });
  await checkPhoneLayout(ph.page, false, 'turned to landscape');
  await ph.page.close();
}

// A desktop page driven by a mouse shows none of the touch controls.
async function checkNoControlsOnDesktop(p) {
  const shown = await p.page.evaluate(() => [getComputedStyle(document.getElementById('touch')).display,
                                              document.documentElement.classList.contains('touch')]);
  if (shown.join() !== 'none,false') fail(`the desktop page shows touch controls: ${shown}`);
  ok('the desktop page, clicked and typed at, shows no touch controls');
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
}
try {
  await checkPhone(origin);
  console.log('PASS: web.phone');
  passed++;
} catch (e) {
  console.error(`FAIL [web.phone]: ${e instanceof Failure ? e.message : e.stack}`);
  failed.push('web.phone');
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed.length} failed${failed.length ? ` (${failed.join(', ')})` : ''}`);
process.exit(failed.length ? 1 : 0);
