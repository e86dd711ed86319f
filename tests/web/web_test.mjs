// The web page end to end in headless Chromium: served from 127.0.0.1 by this
// test, played with the mouse and keys, and judged by pixel regions of
// screenshots as the desktop end-to-end tests judge theirs.
//   node web_test.mjs <dist folder> <shot folder>
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { join, delimiter } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [dist, shots] = process.argv.slice(2);
const pageFiles = {
  '/index.html': 'text/html; charset=utf-8',
  '/tyrdysh2.js': 'text/javascript',
  '/tyrdysh2.wasm': 'application/wasm',
  '/icon.png': 'image/png',
};
const ClientWidth = 451, ClientHeight = 340, AreaTop = 26;

class Failure extends Error {}
const fail = (what) => { throw new Failure(what); };
const ok = (what) => console.log(`ok: ${what}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- pixels -------------------------------------------------------------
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

// Fraction of the pixels of a region (client pixels x, y, w, h) for which test(r, g, b) holds.
function fraction(shot, [x, y, w, h], test) {
  let hits = 0;
  for (let j = y; j < y + h; j++)
    for (let i = x; i < x + w; i++) {
      const o = (j * shot.width + i) * 4;
      if (test(shot.pixels[o] / 255, shot.pixels[o + 1] / 255, shot.pixels[o + 2] / 255)) hits++;
    }
  return hits / (w * h);
}
// Top edge of the bright pixels of a region, in client pixels (none: -1).
function brightTop(shot, [x, y, w, h]) {
  for (let j = y; j < y + h; j++)
    for (let i = x; i < x + w; i++) {
      const o = (j * shot.width + i) * 4;
      if (bright(shot.pixels[o] / 255, shot.pixels[o + 1] / 255, shot.pixels[o + 2] / 255)) return j;
    }
  return -1;
}
function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] || a.pixels[i + 2] !== b.pixels[i + 2]) n++;
  return n;
}
const near = (v, want) => Math.abs(v - want / 255) < 0.03;
const toolbarGrey = (r, g, b) => near(r, 200) && near(g, 200) && near(b, 200);
const bright = (r, g, b) => Math.max(r, g, b) > 0.7;
const red = (r, g, b) => r > 0.6 && g < 0.35 && b < 0.35;
const reddish = (r, g, b) => r > 0.2 && r > 2 * g && r > 2 * b;
const captionBlue = (r, g, b) =>
  Math.abs(r - 10 / 255) < 0.05 && Math.abs(g - 36 / 255) < 0.05 && Math.abs(b - 106 / 255) < 0.05;

function expectAtLeast(what, value, limit) {
  if (!(value >= limit)) fail(`${what}: ${value}, expected at least ${limit}`);
  ok(`${what} = ${value} (>= ${limit})`);
}
function expectBelow(what, value, limit) {
  if (!(value < limit)) fail(`${what}: ${value}, expected below ${limit}`);
  ok(`${what} = ${value} (< ${limit})`);
}

// ---- the page and the browser -------------------------------------------
function serve() {
  const served = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    served.push(path);
    if (!(path in pageFiles)) { response.writeHead(404).end(); return; }
    response.writeHead(200, { 'Content-Type': pageFiles[path], 'Cache-Control': 'no-store' });
    response.end(await readFile(join(dist, path)));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({ server, served })));
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of names) {
      try { accessSync(join(dir, name), constants.X_OK); return join(dir, name); } catch {}
    }
  fail(`none of ${names.join(', ')} on PATH`);
}

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=800,700',
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findOnPath(['chromium', 'chromium-browser', 'google-chrome']),
    headless: true,  // the new headless mode
    args,
    defaultViewport: { width: 800, height: 700, deviceScaleFactor: 1 },
  });
}

// Every animation frame's work, timed by the page's own clock.
function timeFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.frameCosts = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try { callback(time); } finally { window.frameCosts.push(performance.now() - start); }
  });
}

// ---- the run ------------------------------------------------------------
async function run(browser, origin) {
  const page = await browser.newPage();
  const problems = [], requests = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('request', (r) => requests.push(r.url()));
  await page.evaluateOnNewDocument(timeFrames);

  const started = Date.now();
  await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  if ((await page.title()) !== 'Тырдыш II') fail(`title "${await page.title()}"`);
  ok('title Тырдыш II');
  let box = await (await page.$('#canvas')).boundingBox();
  let count = 0;
  const shot = async (name) => {
    box = await (await page.$('#canvas')).boundingBox();
    const png = await page.screenshot({ clip: box });
    await writeFile(join(shots, `${String(++count).padStart(2, '0')}-${name}.png`), png);
    return decodePng(Buffer.from(png));
  };
  const click = async (x, y) => { await page.mouse.click(box.x + x, box.y + y); await sleep(400); };
  const toolbar = (button) => click(13 + 23 * button, 13);
  const hold = async (key, ms = 300) => { await page.keyboard.down(key); await sleep(ms); await page.keyboard.up(key); };
  const messageLine = [0, ClientHeight - 22, 360, 16];

  // The first frame: the toolbar and the banner on the message line.
  let first;
  for (;;) {
    first = await shot('start');
    if (fraction(first, [100, 4, 340, 18], toolbarGrey) > 0.95 && fraction(first, messageLine, bright) > 0.08) break;
    if (Date.now() - started > 20000) fail('no first frame within 20 s');
    await sleep(30);
  }
  console.log(`first frame: ${Date.now() - started} ms after the page was asked for`);
  const size = await page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
  if (size.join() !== [ClientWidth, ClientHeight, ClientWidth, ClientHeight].join()) fail(`canvas ${size}`);
  ok('canvas 451 x 340 shown 1:1');
  if (!(await page.evaluate(() => document.activeElement === document.getElementById('canvas'))))
    fail('the canvas does not have the keyboard at start');

  // The title: pictures slide in, the stars drift.
  let title;
  for (let tries = 0; tries < 40; tries++) {
    title = await shot('title');
    if (fraction(title, [0, AreaTop + 90, 270, 110], red) >= 0.2) break;
    await sleep(250);
  }
  expectAtLeast('toolbar grey', fraction(title, [100, 4, 340, 18], toolbarGrey), 0.95);
  expectAtLeast('banner on the message line', fraction(title, messageLine, bright), 0.08);
  expectBelow('message line right of the banner', fraction(title, [380, ClientHeight - 22, 70, 16], bright), 0.01);
  expectAtLeast('title pictures', fraction(title, [0, AreaTop + 90, 270, 110], red), 0.2);
  await sleep(500);
  expectAtLeast('pixels changed by the drifting stars', differing(title, await shot('title-later')), 20);

  // Keys to the page while the canvas has the keyboard scroll nothing.
  await page.evaluate(() => { document.body.style.height = '3000px'; });
  await hold('ArrowDown', 200);
  await page.keyboard.press('Space');
  if ((await page.evaluate(() => window.scrollY)) !== 0) fail('arrow keys or space scrolled the page');
  ok('arrows and space leave the page where it is');
  await page.evaluate(() => { document.body.style.height = ''; });

  // The new-game dialog from the toolbar; the blaster ship; a game.
  await toolbar(0);
  const cx = Math.floor(ClientWidth / 2), cy = Math.floor(ClientHeight / 2);
  const caption = [cx - 97, cy - 99, 194, 18];
  expectAtLeast('new-game dialog caption', fraction(await shot('dialog'), caption, captionBlue), 0.6);
  await click(cx, cy - 99 + 18 + 103 + 2 + 14 + 7);  // ship list, second row
  await click(cx, cy - 99 + 18 + 156 + 11);  // "Убить-замочить!!!!!"
  const hud = await shot('hud');
  expectBelow('dialog closed', fraction(hud, caption, captionBlue), 0.01);
  expectAtLeast('HUD lines', fraction(hud, [0, AreaTop + 1, 90, 50], bright), 0.05);
  await sleep(4000);  // the shield fades the ship in

  // Down: the ship turns and flies down the left edge.
  await hold('ArrowDown');
  await sleep(500);  // out from under the HUD
  const y1 = brightTop(await shot('down1'), [0, AreaTop + 58, 16, 230]);
  await sleep(500);
  const y2 = brightTop(await shot('down2'), [0, AreaTop + 58, 16, 230]);
  if (!(y1 >= 0 && y2 > y1 + 8)) fail(`ship at the left edge from y ${y1} to ${y2}`);
  ok(`the ship flies down the left edge, y ${y1} -> ${y2}`);

  // Right: it turns and flies along its row; space sends projectiles ahead of it.
  await hold('ArrowRight');
  const right1 = await shot('right1');
  await sleep(300);
  const right2 = await shot('right2');
  expectAtLeast('pixels changed by the ship turning right', differing(right1, right2), 200);
  const ahead = [0, y2 - 10, ClientWidth, 60];  // the row the ship turned in
  const before = fraction(right2, ahead, reddish);
  await page.keyboard.down('Space');
  await sleep(250);
  const during = fraction(await shot('fire'), ahead, reddish);
  await page.keyboard.up('Space');
  expectAtLeast(`red of projectiles along the ship's row (${before} before)`, during, before + 0.0005);

  // No frame while the canvas has lost the keyboard to the page.
  await page.evaluate(() => document.getElementById('canvas').blur());
  await sleep(300);
  const away1 = await shot('away1');
  await sleep(600);
  expectBelow('pixels changed while the canvas has no focus', differing(away1, await shot('away2')), 1);
  await click(cx, cy);  // takes the keyboard back
  const back1 = await shot('back1');
  await sleep(600);
  expectAtLeast('pixels changed once the focus is back', differing(back1, await shot('back2')), 20);

  // The credits.
  await toolbar(2);
  let credits;
  for (let tries = 0; tries < 30; tries++) {
    await sleep(500);
    credits = await shot('credits');
    if (fraction(credits, [0, AreaTop + 150, ClientWidth, 130], bright) >= 0.005) break;
  }
  expectBelow('title pictures gone', fraction(credits, [0, AreaTop + 90, 270, 110], red), 0.01);
  expectAtLeast('credit lines scrolling up', fraction(credits, [0, AreaTop + 150, ClientWidth, 130], bright), 0.005);

  // Full screen: the game area alone at the mode's size, 640 x 480, as large as
  // the screen takes it with square pixels, and the toolbar still on top.
  await toolbar(3);
  await sleep(600);
  const full = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { element: document.fullscreenElement && document.fullscreenElement.id, size: `${c.width}x${c.height}`,
             x: r.x, y: r.y, width: r.width, height: r.height, screen: [innerWidth, innerHeight] };
  });
  if (full.element !== 'game' || full.size !== '640x480') fail(`full screen: ${JSON.stringify(full)}`);
  const scale = full.width / 640;
  if (Math.abs(full.height - 480 * scale) > 0.5 || Math.min(full.screen[0] - full.width, full.screen[1] - full.height) > 0.5)
    fail(`full screen shown as ${full.width} x ${full.height} on ${full.screen}`);
  ok(`full screen: 640 x 480 shown ${full.width} x ${full.height} on a ${full.screen.join(' x ')} screen`);
  const fullShot = decodePng(Buffer.from(await page.screenshot({ clip: { x: full.x, y: full.y, width: full.width, height: full.height } })));
  await writeFile(join(shots, `${String(++count).padStart(2, '0')}-full.png`), await page.screenshot());
  const scaled = (r) => r.map((v) => Math.round(v * scale));
  expectAtLeast('toolbar across the top of the screen', fraction(fullShot, scaled([100, 5, 500, 16]), toolbarGrey), 0.95);
  await page.mouse.click(full.x + (13 + 23 * 3) * scale, full.y + 13 * scale);
  await sleep(600);
  const back = await page.evaluate(() => [document.fullscreenElement, document.getElementById('canvas').width, document.getElementById('canvas').height]);
  // Back in the page at the full-screen size less the classic window frame, as on the desktop.
  if (back.join() !== ',632,447') fail(`after full screen: ${back}`);
  ok('back in the page, 632 x 447');

  // The resize handle: the game area follows, never under its minimum.
  const dragTo = async (width, height) => {
    const grip = await (await page.$('#grip')).boundingBox();
    const now = await page.$eval('#canvas', (c) => [c.width, c.height]);
    await page.mouse.move(grip.x + 8, grip.y + 8);
    await page.mouse.down();
    await page.mouse.move(grip.x + 8 + width - now[0], grip.y + 8 + height - now[1], { steps: 5 });
    await page.mouse.up();
    await sleep(300);
    return page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
  };
  const grown = await dragTo(600, 400);
  if (grown !== '600x400') fail(`canvas ${grown} after dragging the handle to 600 x 400`);
  ok('the handle makes the game area 600 x 400');
  const resized = await shot('resized');
  expectAtLeast('toolbar across the wider area', fraction(resized, [100, 4, 490, 18], toolbarGrey), 0.95);
  const shrunk = await dragTo(200, 100);
  if (shrunk !== '392x317') fail(`canvas ${shrunk} after shrinking it far`);
  ok('the game area stops at its minimum, 392 x 317');

  // What the page kept and asked for.
  const kept = await page.evaluate(async () => ({
    cookies: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: (await caches.keys()).length,
  }));
  if (kept.cookies !== '' || kept.local || kept.session || kept.databases || kept.caches)
    fail(`the page stored something: ${JSON.stringify(kept)}`);
  ok('no cookies, local or session storage, IndexedDB or caches');
  const foreign = requests.filter((url) => {
    const u = new URL(url);
    return u.origin !== origin || !(u.pathname.replace(/^\/$/, '/index.html') in pageFiles);
  });
  if (foreign.length) fail(`requests beyond the page's files: ${foreign.join(', ')}`);
  ok(`requests only for the page's files: ${[...new Set(requests.map((u) => new URL(u).pathname))].join(' ')}`);
  if (problems.length) fail(problems.join('\n'));
  ok('no page errors and no console errors');

  const costs = (await page.evaluate(() => window.frameCosts)).slice(60).sort((a, b) => a - b);
  const at = (q) => costs[Math.min(costs.length - 1, Math.floor(q * costs.length))].toFixed(2);
  console.log(`frame cost in the browser over ${costs.length} frames: median ${at(0.5)} ms, p99 ${at(0.99)} ms`);
}

// On screens of any density the game's pixels are whole blocks of device pixels.
async function checkDensities(browser, origin) {
  for (const [density, step] of [[1, 1], [1.5, 2], [2, 2], [3, 3]]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 700, deviceScaleFactor: density });
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => document.getElementById('canvas').style.width !== '', { timeout: 20000 });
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

const { server, served } = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
await mkdir(shots, { recursive: true });
const browser = await launch();
let status = 0;
try {
  await run(browser, origin);
  await checkDensities(browser, origin);
  const missing = served.filter((p) => !(p in pageFiles));
  if (missing.length) fail(`the server was asked for ${missing.join(', ')}`);
  console.log('PASS: web');
} catch (e) {
  console.error(`FAIL [web]: ${e instanceof Failure ? e.message : e.stack}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
