// What the parts of the web test share: the folders and pages served, the
// screenshots' pixels, the server and the browser, waits by frames and states,
// and the shipped page opened with its frames timed.

import { createServer } from 'node:http';
import { readFile, mkdir, writeFile } from 'node:fs/promises';
import { accessSync, existsSync, constants } from 'node:fs';
import { join, delimiter } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

// node web_test.mjs <dist folder> <scripted folder> <shot folder> [what to run]
export const [dist, scripted, shots] = process.argv.slice(2);
const types = { html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm', png: 'image/png',
                webmanifest: 'application/manifest+json' };
// Each page's folder and files, by the address it is served at.
export const pages = {
  '/': { folder: dist, files: ['index.html', 'tyrdysh2.js', 'tyrdysh2.wasm', 'icon.png', 'sw.js', 'manifest.webmanifest',
                               'icon-192.png', 'icon-512.png'] },
  '/plain/': { folder: join(dist, 'plain'), files: ['tyrdysh2.js', 'tyrdysh2.wasm'] },
  '/scripted/': { folder: scripted, files: ['index.html', 'tyrdysh2_script.js', 'tyrdysh2_script.wasm', 'icon.png'] },
};
export const ClientWidth = 451, ClientHeight = 340;
// The toolbar's height: the shell's own constant, read where it stands.
export const ToolBarHeight = Number(
  (await readFile(new URL('../../shell/main_window.h', import.meta.url), 'utf8')).match(/ToolBarHeight = (\d+);/)[1]);
// The toolbar's plain grey right of its buttons, in client pixels, inside its edges.
export const toolbarPlain = (width) => [100, 4, width - 111, ToolBarHeight - 8];
// Limits only catch a hang, and count the page's frames (4 min and 20 s at 60
// a second), so that a slow machine has as many as a fast one: frames and
// states decide.
export const ScenarioFrames = 14400, StateFrames = 1200;

// A phone as a new player holds it: touch points, several at once, and a
// coarse pointer, so that the page lays itself out for fingers and shows its
// pad and command buttons (the touch scenarios' page, and the phone's checks).
export const Phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
export async function emulatePhone(page, cdp, viewport = Phone) {
  await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 13; Phone) Mobile' });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}

export class Failure extends Error {}
export const fail = (what) => { throw new Failure(what); };
export const ok = (what) => console.log(`ok: ${what}`);

// ---- pixels of the shipped page's screenshots ---------------------------
// Screenshots are 8-bit RGB or RGBA PNGs without interlacing.
export function decodePng(bytes) {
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
export function toolbarGrey(shot, [x, y, w, h]) {
  const near = (v, want) => Math.abs(v - want) < 8;
  let hits = 0;
  for (let j = y; j < y + h; j++)
    for (let i = x; i < x + w; i++) {
      const o = (j * shot.width + i) * 4;
      hits += near(shot.pixels[o], 200) && near(shot.pixels[o + 1], 200) && near(shot.pixels[o + 2], 200);
    }
  return hits / (w * h);
}
export function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] || a.pixels[i + 2] !== b.pixels[i + 2]) n++;
  return n;
}
export function expectAtLeast(what, value, limit) {
  if (!(value >= limit)) fail(`${what}: ${value}, expected at least ${limit}`);
  ok(`${what} = ${value} (>= ${limit})`);
}
export function expectBelow(what, value, limit) {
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

export function serve() {
  const strays = [];
  const server = createServer(async (request, response) => {
    const file = fileAt(new URL(request.url, 'http://x').pathname);
    if (!file) {
      strays.push(request.url);
      response.writeHead(404).end();
      return;
    }
    // As a host that serves a file's compressed form where it lies beside it
    // and the browser takes it (Chromium takes brotli only over HTTPS).
    const accepted = (request.headers['accept-encoding'] || '').split(/\s*,\s*/);
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([name, suffix]) =>
      accepted.includes(name) && existsSync(file.path + suffix));
    const headers = { 'Content-Type': file.type, 'Cache-Control': 'no-store' };
    if (encoding) headers['Content-Encoding'] = encoding[0];
    response.writeHead(200, headers);
    response.end(await readFile(file.path + (encoding ? encoding[1] : '')));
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

export async function launch(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=800,700', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findOnPath(['chromium', 'chromium-browser', 'google-chrome']),
    headless: true,  // the new headless mode
    args,
    defaultViewport: { width: 800, height: 700, deviceScaleFactor: 1 },
  });
}

// In the page: `source` (a function's text) called at each animation frame
// until its value is `want`, or `limit` frames have passed; its last value.
// Untimed on the shipped page, as `frames` is.
function untilByFrames(source, want, limit) {
  const fn = new Function(`return (${source})`)();
  const request = window.untimedFrame || window.requestAnimationFrame;
  const wanted = JSON.stringify(want);
  return new Promise((done) => {
    const check = () => {
      const now = fn();
      if (JSON.stringify(now) === wanted || --limit <= 0) done(now);
      else request(check);
    };
    check();
  });
}

// Until a page's value (fn in the page) is `want`, checked at each of its
// frames; else a failure with the last one.
export async function settle(page, what, fn, want) {
  const now = JSON.stringify(await page.evaluate(untilByFrames, String(fn), want, StateFrames));
  if (now !== JSON.stringify(want)) fail(`${what}: ${now}, expected ${JSON.stringify(want)} (${StateFrames} frames on)`);
  ok(`${what}: ${now}`);
}

// Until fn holds in the page, checked at each of its frames.
export async function waitFor(page, fn) {
  if (!(await page.evaluate(untilByFrames, `() => Boolean((${fn})())`, true, StateFrames)))
    fail(`not within ${StateFrames} frames: ${fn}`);
}

// Until `n` more animation frames have passed in a visible page (untimed on the shipped page).
export const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const request = window.untimedFrame || window.requestAnimationFrame;
  const step = () => (--n <= 0 ? done() : request(step));
  request(step);
}), n);

// Every animation frame's work, timed by the page's own clock.
export function timeFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.untimedFrame = request;
  window.frameCosts = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try { callback(time); } finally { window.frameCosts.push(performance.now() - start); }
  });
}

export async function openShippedPage(browser, origin, prepare = async () => {}) {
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
export async function shot(p, name, clip) {
  clip = clip || await (await p.page.$('#canvas')).boundingBox();
  const png = await p.page.screenshot({ clip });
  await mkdir(join(shots, 'page'), { recursive: true });
  await writeFile(join(shots, 'page', `${String(++p.count).padStart(2, '0')}-${name}.png`), png);
  return decodePng(Buffer.from(png));
}
// Where the page shows a control of the program, by its name ("new_game_button",
// "new_game.start": the page's tyrdysh_controls(), index.html): its centre in
// the top page's pixels (a frame's page may lie inside it).
export async function controlCentre(frame, name) {
  const inCanvas = await frame.evaluate((name) => {
    const c = window.tyrdysh_controls && tyrdysh_controls()[name];
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return c && [c.x + c.width / 2 - canvas.x, c.y + c.height / 2 - canvas.y];
  }, name);
  if (!inCanvas) fail(`no control ${name} shown on the page`);
  const canvas = await (await frame.$('#canvas')).boundingBox();
  return [canvas.x + inCanvas[0], canvas.y + inCanvas[1]];
}
export async function clickControl(p, name) {
  const [x, y] = await controlCentre(p.page, name);
  await p.page.mouse.click(x, y);
}
// A click on the game's canvas, at its middle.
export const clickCanvas = async (frame) => (await frame.$('#canvas')).click();
