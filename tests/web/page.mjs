// The shipped page, for what only a page shows: its files, title and icon, the
// canvas and its density, the keyboard and focus, sound, the browser's full
// screen, the resize handle, a hidden tab, what it stores and asks for, and the
// build for browsers without WebAssembly SIMD.

import { readFile, mkdir, writeFile, cp, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { gunzipSync, brotliDecompressSync } from 'node:zlib';
import { dist, scripted, shots, decodePng, pages, ClientWidth, ClientHeight, StateFrames, ToolBarHeight, toolbarPlain, fail, ok, toolbarGrey, differing, expectAtLeast, expectBelow, settle, waitFor, frames, openShippedPage, shot, clickCanvas, clickControl, controlCentre } from './lib.mjs';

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
  for (let n = 0; toolbarGrey(await shot(p, 'start'), toolbarPlain(ClientWidth)) <= 0.95; n++) {
    if (n > StateFrames) fail(`no first frame in ${StateFrames} frames of the page`);
    await frames(p.page, 1);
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
  await clickCanvas(p.page);  // takes the keyboard back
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

// The first sound a player makes is heard, though the program opens its sound
// only after its first picture: a game started by the toolbar and its dialog
// as soon as the picture shows, and the ship's first shot. What the page's
// audio output carries is read as the browser takes it from SDL.
function hearOutput() {
  window.loudest = 0;
  const { set } = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', { configurable: true, set(handler) {
    set.call(this, (e) => {
      handler(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
        for (const v of e.outputBuffer.getChannelData(c)) window.loudest = Math.max(window.loudest, Math.abs(v));
    });
  } });
}
// A game started as a player would: the new-game dialog opened by its
// button, then started from the keyboard. Each step waits for the dialog to
// show or go: the program skips an animation frame that comes too soon after
// the last (a loaded machine's frames come unevenly), so frames are no count of its passes.
async function startGame(p) {
  await clickControl(p, 'new_game_button');
  await waitFor(p.page, () => 'new_game.start' in tyrdysh_controls());
  for (const key of ['Tab', 'Tab', 'Space']) {
    await p.page.keyboard.press(key);
    await frames(p.page, 3);
  }
  await waitFor(p.page, () => !('new_game.start' in tyrdysh_controls()));
}
async function checkFirstSoundHeard(browser, origin) {
  const p = await openShippedPage(browser, origin, (page) => page.evaluateOnNewDocument(hearOutput));
  await checkFirstFrame(p);
  await startGame(p);
  const silent = await p.page.evaluate(() => window.loudest);
  if (silent !== 0) fail(`the page's sound ${silent} loud before the first shot`);
  await p.page.keyboard.down('Space');
  try {
    await settle(p.page, 'the first shot heard', () => window.loudest > 0.05, true);
  } finally {
    await p.page.keyboard.up('Space');
  }
  if (p.problems.length) fail(p.problems.join('; '));
  await p.page.close();
}

// Full screen: the game area alone at the mode's size, 640 x 480, as large as
// the screen takes it with square pixels, and the toolbar still on top. Back in
// the page at the full-screen size less the classic window frame, as on the
// desktop: by the toolbar, and by the browser's own way out.
async function checkFullScreen(p) {
  await clickControl(p, 'full_screen_button');
  await settle(p.page, 'full screen by the toolbar', fullScreenState, ['game', 640, 480]);
  // The page fits the canvas to the screen at the next frame, and the game sees
  // the full screen at its next pass; the canvas keeps the mode's size.
  await frames(p.page, 6);
  const kept = await p.page.evaluate(fullScreenState);
  if (kept.join() !== 'game,640,480') fail(`full screen 6 frames on: ${JSON.stringify(kept)}, not the mode's 640 x 480`);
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
  await clickControl(p, 'full_screen_button');
  await settle(p.page, 'back in the page by the toolbar, shown 1:1', pageState, ['', 632, 447, 632, 447]);
  await clickControl(p, 'full_screen_button');
  await settle(p.page, 'full screen again', fullScreenState, ['game', 640, 480]);
  await frames(p.page, 6);
  // Escape is the browser's own, out of a page's reach (and of puppeteer's keys):
  // the page is left as Escape leaves it.
  await p.page.evaluate(() => document.exitFullscreen());
  await settle(p.page, 'back in the page when the browser leaves full screen', pageState, ['', 632, 447, 632, 447]);
}
// In the page: its element in full screen ('filled' where the page is filled
// instead), and the canvas's size.
export function fullScreenState() {
  const c = document.getElementById('canvas'), full = document.fullscreenElement || document.webkitFullscreenElement;
  return [full ? full.id : document.getElementById('game').classList.contains('filled') ? 'filled' : '', c.width, c.height];
}

// Where the browser has no element full screen (Safari on iPhone), only the
// prefixed one (Safari on iPad), or refuses it (the page in a frame not allowed
// it), the full-screen command still shows the mode's picture as large as the
// page takes it, the game plays on, and the toolbar or Escape ends it.
const withoutFullScreen = [
  { what: 'no element full screen (iPhone)', shown: 'filled', leave: 'Escape',
    prepare: () => { delete Element.prototype.requestFullscreen; delete Element.prototype.webkitRequestFullscreen; } },
  { what: 'only the prefixed full screen (iPad)', shown: 'game', leave: 'toolbar',
    prepare: () => {
      for (const name of ['requestFullscreen']) delete Element.prototype[name];
      for (const name of ['exitFullscreen', 'fullscreenElement', 'fullscreenEnabled']) delete Document.prototype[name];
    } },
  { what: 'refused in a frame without allowfullscreen', shown: 'filled', leave: 'toolbar', framed: true },
];
export async function checkFullScreenFallbacks(browser, origin) {
  for (const c of withoutFullScreen) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    if (c.prepare) await page.evaluateOnNewDocument(c.prepare);
    let game = page;
    if (c.framed) {
      await page.setContent(`<iframe src="${origin}/" width="800" height="680" style="border: 0"></iframe>`);
      game = await (await page.$('iframe')).contentFrame();
    } else await page.goto(`${origin}/`);
    await waitFor(game, () => window.Module && Module.calledRun && document.getElementById('canvas').style.width !== '');
    const clickFullScreenButton = async () => page.mouse.click(...await controlCentre(game, 'full_screen_button'));
    const canvasShot = async (name) => {
      const box = await (await game.$('#canvas')).boundingBox();
      const png = await page.screenshot({ clip: box });
      await mkdir(join(shots, 'page'), { recursive: true });
      await writeFile(join(shots, 'page', `fallback-${c.shown}-${c.leave}-${name}.png`), png);
      return decodePng(Buffer.from(png));
    };
    // The button's click alone (it gives the canvas the keyboard too): ImGui
    // sees a mouse button once a pass, so a click on the canvas in the pass
    // before would make the two one long press to it, the second lost (1 of 5
    // runs on two busy cores).
    await clickFullScreenButton();
    await settle(game, `${c.what}: full screen`, fullScreenState, [c.shown, 640, 480]);
    await frames(game, 6);
    const fills = await game.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return Math.min(innerWidth - r.width, innerHeight - r.height);
    });
    if (Math.abs(fills) > 0.5) fail(`${c.what}: the mode's picture ${fills} px short of the page's edges`);
    const before = await canvasShot('1');
    await frames(game, 30);
    expectAtLeast(`${c.what}: pixels changed in 30 frames of full screen`, differing(before, await canvasShot('2')), 20);
    if (c.leave === 'Escape') await page.keyboard.press('Escape');
    else await clickFullScreenButton();
    await settle(game, `${c.what}: back in the page by ${c.leave === 'Escape' ? 'Escape' : 'the toolbar'}`,
                 fullScreenState, ['', 632, 447]);
    if (problems.length) fail(`${c.what}: ${problems.join('; ')}`);
    await page.close();
  }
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

// No pass at all while the page is hidden behind another tab, and no sound:
// it is suspended there and runs again once the page is back.
const soundState = () => Module.SDL2.audioContext.state;
async function checkHiddenTab(p, browser) {
  const other = await browser.newPage();
  await other.bringToFront();
  // A hidden page has no frames to wait by: its own event says when.
  const hidden = await p.page.evaluate(() => document.visibilityState === 'hidden' || new Promise((done) =>
    document.addEventListener('visibilitychange', () => done(document.visibilityState === 'hidden'), { once: true })));
  if (!hidden) fail('the page behind another tab is not hidden');
  const before = await p.page.evaluate(() => window.frameCosts.length);
  // What should not happen, given a second of the browser's frames to happen in.
  const suspended = p.page.evaluate(() => Module.SDL2.audioContext.state === 'suspended' || new Promise((done) =>
    Module.SDL2.audioContext.addEventListener('statechange', () => done(Module.SDL2.audioContext.state === 'suspended'))));
  await Promise.race([suspended, frames(other, 60)]);
  await frames(other, 60);
  const passes = (await p.page.evaluate(() => window.frameCosts.length)) - before;
  const hiddenSound = await p.page.evaluate(soundState);
  await p.page.bringToFront();
  await other.close();
  if (passes > 0) fail(`${passes} passes while hidden, in 60 frames of the page in front`);
  ok('no pass while the page is hidden, in 60 frames of the page in front');
  if (hiddenSound !== 'suspended') fail(`the sound ${hiddenSound} while the page is hidden`);
  ok('the sound suspended while the page is hidden');
  await settle(p.page, 'the sound once the page is back', soundState, 'running');
}

// What the page kept and asked for, and what went wrong on it.
async function checkKeptAndAsked(p) {
  // The service worker ready with its cache, or a page without one after StateFrames frames.
  const kept = await p.page.evaluate(async (limit) => {
    await Promise.race([navigator.serviceWorker.ready, new Promise((done) => {
      const step = () => (--limit <= 0 ? done() : window.untimedFrame(step));
      step();
    })]);
    const names = await caches.keys();
    const entries = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { cookies: document.cookie, local: localStorage.length, session: sessionStorage.length,
             databases: (await indexedDB.databases()).length, caches: names, entries: entries.sort() };
  }, StateFrames);
  const own = ['/', '/icon-192.png', '/icon.png', '/manifest.webmanifest', '/tyrdysh2.js', '/tyrdysh2.wasm'];
  if (kept.cookies !== '' || kept.local || kept.session || kept.databases || kept.caches.length !== 1 ||
      !/^tyrdysh2-[0-9a-f]{16}$/.test(kept.caches[0]) || kept.entries.join() !== own.join())
    fail(`the page stored something beside its own files: ${JSON.stringify(kept)}`);
  ok(`no cookies, local or session storage or IndexedDB; one cache, ${kept.caches[0]}, of the program's own files`);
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

// On screens of any density the game's pixels are whole blocks of device pixels.
async function checkDensities(browser, origin) {
  for (const [density, step] of [[1, 1], [1.5, 2], [2, 2], [3, 3]]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 700, deviceScaleFactor: density });
    await page.goto(`${origin}/`);
    await waitFor(page, () => document.getElementById('canvas').style.width !== '');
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

// Once its files are kept, the page starts and plays with the network off, and
// the installed app's manifest names the game and its icons.
async function checkOffline(p, browser, origin) {
  const manifest = await p.page.evaluate(async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = await Promise.all(m.icons.map(async (icon) => {
      const bytes = new Uint8Array(await (await fetch(icon.src)).arrayBuffer());
      const view = new DataView(bytes.buffer);
      return `${view.getUint32(16)}x${view.getUint32(20)}`;
    }));
    return [m.name, m.short_name, m.display, m.icons.map((icon) => icon.sizes).join(), sizes.join()];
  });
  if (manifest.join('|') !== 'Тырдыш II|Тырдыш II|fullscreen|192x192,512x512|192x192,512x512')
    fail(`the manifest: ${manifest}`);
  ok(`the manifest: ${manifest.join(', ')}`);
  const offline = await openShippedPage(browser, origin, (page) => page.setOfflineMode(true));
  await checkFirstFrame(offline);
  const before = await shot(offline, 'offline');
  await frames(offline.page, 30);
  expectAtLeast('pixels changed in 30 frames of the page played offline', differing(before, await shot(offline, 'offline2')), 20);
  if (offline.problems.length) fail(`offline: ${offline.problems.join('; ')}`);
  ok('offline: the page started from its kept files, with no page errors');
  await offline.page.close();
}

// A new version replaces the old as a whole: while a page of the old one is
// open, a new page still gets the old files; once none is, the next page gets
// the new version's, and only its cache is left. The new version is the page
// with a mark and its worker under another name, served in the old one's place.
export async function checkNewVersion(browser, origin) {
  const next = join(shots, 'next-version');
  await rm(next, { recursive: true, force: true });
  await cp(dist, next, { recursive: true });
  for (const name of ['index.html', 'sw.js']) {
    await rm(join(next, `${name}.gz`), { force: true });
    await rm(join(next, `${name}.br`), { force: true });
  }
  const page = (await readFile(join(dist, 'index.html'), 'utf8')).replace('<html lang="ru">', '<html lang="ru" data-next>');
  await writeFile(join(next, 'index.html'), page);
  const worker = (await readFile(join(dist, 'sw.js'), 'utf8')).replace(/tyrdysh2-[0-9a-f]{16}/, 'tyrdysh2-0123456789abcdef');
  await writeFile(join(next, 'sw.js'), worker);
  // In the page, each frame, until `want` holds of: the version it shows, the
  // number of caches, the version its requests get now, and whether a new
  // worker waits. The request is made only once the rest holds: each request
  // the worker answers puts the browser's check for a new worker off again,
  // so a request every frame could keep the new version from being seen.
  const until = (p, want) => p.evaluate(async (want, limit) => {
    const version = (text) => (text.includes('data-next') ? 'new' : 'old');
    for (;;) {
      const now = [version(document.documentElement.outerHTML), (await caches.keys()).length,
                   want[2], !!(await navigator.serviceWorker.getRegistration()).waiting];
      const last = --limit <= 0;
      if (last || JSON.stringify(now) === JSON.stringify(want)) {
        now[2] = version(await (await fetch('./')).text());
        if (last || JSON.stringify(now) === JSON.stringify(want)) return now;
      }
      await new Promise((done) => requestAnimationFrame(done));
    }
  }, want, StateFrames);
  const context = await browser.createBrowserContext();
  const open = async () => {
    const p = await context.newPage();
    await p.goto(`${origin}/`);
    await p.evaluate(() => navigator.serviceWorker.ready);
    return p;
  };
  const expect = async (p, what, want) => {
    const now = await until(p, want);
    if (JSON.stringify(now) !== JSON.stringify(want)) fail(`${what}: ${JSON.stringify(now)}, expected ${JSON.stringify(want)}`);
    ok(`${what}: the ${now[0]} version shown, ${now[1]} cache(s), the ${now[2]} one asked for, a worker waiting ${now[3]}`);
  };
  const first = await open();
  await expect(first, 'a first visit', ['old', 1, 'old', false]);
  const folder = pages['/'].folder;
  pages['/'].folder = next;
  try {
    const second = await open();
    await expect(second, 'the new version on the server, a page of the old one open', ['old', 2, 'old', true]);
    await second.close();
    await first.close();
    const third = await open();
    await expect(third, 'no page of the old version open any more', ['new', 1, 'new', false]);
    const [name] = await third.evaluate(() => caches.keys());
    if (name !== 'tyrdysh2-0123456789abcdef') fail(`the cache left is ${name}`);
    ok(`the old version's cache deleted, ${name} left`);
  } finally {
    pages['/'].folder = folder;
    await context.close();
  }
}

export async function checkShippedPage(browser, origin) {
  await checkShippedFiles();
  // Before any page of this browser has its service worker: a first visit.
  await checkFirstVisitBytes(browser, origin);
  const p = await openShippedPage(browser, origin);
  await checkTitleAndIcon(p);
  await checkFirstFrame(p);
  await checkKeysStayInGame(p);
  await checkStillWithoutFocus(p);
  await checkSoundRuns(p);
  await checkFullScreen(p);
  await checkResizeHandle(p);
  await checkNoControlsOnDesktop(p);
  await checkHiddenTab(p, browser);
  await checkKeptAndAsked(p);
  await checkOffline(p, browser, origin);
  await p.page.close();
  await checkFirstSoundHeard(browser, origin);
  await checkNewVersion(browser, origin);
  await checkFullScreenFallbacks(browser, origin);
  await checkContextLoss(browser, origin);
  await checkDensities(browser, origin);
  await checkPlainBuild(browser, origin);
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
  await startGame(p);
  const before = await shot(p, 'plain-game');
  await frames(p.page, 10);
  expectAtLeast('pixels changed in 10 frames of the plain program\'s game', differing(before, await shot(p, 'plain-game2')), 20);
  // In either order: the page asks for the .wasm together with the .js.
  const programs = [...new Set(p.requests.map((u) => new URL(u).pathname))].filter((path) => /\.(js|wasm)$/.test(path))
    .sort();
  if (programs.join() !== '/plain/tyrdysh2.js,/plain/tyrdysh2.wasm') fail(`without SIMD the page loaded ${programs}`);
  if (p.problems.length) fail(p.problems.join('; '));
  ok(`without SIMD: ${programs.join(' ')}, no page errors`);
  await p.page.close();
}

// The bytes of a first visit from a host that compresses: the files it loads
// (the same on every machine), in their gzip and brotli forms beside them, and
// what the browser counted from this test's server, which serves those forms
// as such a host does (headers included). Each compressed form is checked to
// be its file's: a stale one would give a host's visitors another program.
// The limits are budgets just above what the page has come to (the subset,
// unhinted fonts, no file system, the trimmed libraries, the dialogs for fingers); the
// goal is 500 KB.
const FirstVisitFiles = ['index.html', 'tyrdysh2.js', 'tyrdysh2.wasm', 'icon.png', 'sw.js', 'manifest.webmanifest',
                         'icon-192.png'];
const GzipBudget = 580000, BrotliBudget = 490000;
export async function checkFirstVisitBytes(browser, origin) {
  const finished = new Map(), encodings = new Set(), asked = new Map();
  const p = await openShippedPage(browser, origin, async (page) => {
    const cdp = await page.target().createCDPSession();
    const urls = new Map();
    cdp.on('Network.requestWillBeSent', (e) => {
      urls.set(e.requestId, e.request.url);
      const path = new URL(e.request.url).pathname;
      asked.set(path, (asked.get(path) || 0) + 1);
    });
    cdp.on('Network.responseReceived', (e) => encodings.add(e.response.headers['Content-Encoding'] || 'none'));
    cdp.on('Network.loadingFinished', (e) => finished.set(new URL(urls.get(e.requestId)).pathname, e.encodedDataLength));
    await cdp.send('Network.enable');
  });
  await checkFirstFrame(p);
  // The browser asks for the icons once a run, so only an earlier page's visit may have had them;
  // the service worker's file is fetched by the worker, not the page.
  const all = () => ['', 'tyrdysh2.js', 'tyrdysh2.wasm'].every((name) => finished.has(`/${name}`));
  for (let n = 0; !all(); n++) {
    if (n > StateFrames) fail(`a first visit finished only ${[...finished.keys()]}`);
    await frames(p.page, 1);
  }
  const sum = (values) => values.reduce((a, b) => a + b, 0);
  const transferred = sum([...finished.values()]);
  const sizes = await Promise.all(FirstVisitFiles.map(async (name) => {
    const [plain, gz, br] = await Promise.all(['', '.gz', '.br'].map((suffix) => readFile(join(dist, name + suffix))));
    if (!gunzipSync(gz).equals(plain) || !brotliDecompressSync(br).equals(plain))
      fail(`${name}.gz or ${name}.br is not ${name} compressed`);
    return [plain.length, gz.length, br.length];
  }));
  const [plain, gz, br] = [0, 1, 2].map((i) => sum(sizes.map((s) => s[i])));
  console.log(`first visit: ${FirstVisitFiles.join(' ')}: ${plain} bytes as files, ${gz} gzip, ${br} brotli; ` +
              `${transferred} transferred as ${[...encodings].join(', ')}, headers included, of ${[...finished.keys()].join(' ')}`);
  ok('each file\'s .gz and .br beside it are that file compressed');
  // The .wasm asked for early (index.html's preload) must be the one the program takes.
  const twice = [...asked].filter(([, n]) => n > 1).map(([path, n]) => `${path} ${n} times`);
  if (twice.length) fail(`a first visit asked for a file more than once: ${twice.join(', ')}`);
  ok(`a first visit asked for each file once: ${[...asked.keys()].join(' ')}`);
  expectBelow('bytes of a first visit from a host serving gzip', gz, GzipBudget);
  expectBelow('bytes of a first visit from a host serving brotli', br, BrotliBudget);
  await p.page.close();
}

// A lost WebGL context (a GPU reset, many pages) given back by the browser:
// within a second of frames the picture is back, toolbar and stars, on the
// same page with the game going on from where it stood.
export async function checkContextLoss(browser, origin) {
  const p = await openShippedPage(browser, origin);
  await checkFirstFrame(p);
  await startGame(p);
  await frames(p.page, 30);
  await p.page.evaluate(() => { window.sameDocument = true; });
  // A lost context gives no extensions: the one to restore it by is kept from before.
  await p.page.evaluate(() => { window.loss = Module.ctx.getExtension('WEBGL_lose_context'); window.loss.loseContext(); });
  await waitFor(p.page, () => Module.ctx.isContextLost());
  await frames(p.page, 30);
  await p.page.evaluate(() => window.loss.restoreContext());
  const shown = (s) => toolbarGrey(s, toolbarPlain(ClientWidth)) > 0.95 &&
    Array.from({ length: s.width * (s.height - ToolBarHeight) }, (_, i) => s.pixels[(ToolBarHeight * s.width + i) * 4 + 1])
      .filter((v) => v > 0).length > 50;
  let n = 0;
  for (; !shown(await shot(p, 'restored')); n++) {
    if (n >= 60) fail('no toolbar and stars in 60 frames after the WebGL context was restored');
    await frames(p.page, 1);
  }
  ok(`the picture back ${n} frames after the WebGL context was restored`);
  const after = await shot(p, 'restored-1');
  await frames(p.page, 30);
  expectAtLeast('pixels changed in 30 frames after the restore', differing(after, await shot(p, 'restored-2')), 20);
  const same = await p.page.evaluate(() => [window.sameDocument, Module.ctx.isContextLost()]);
  if (same.join() !== 'true,false') fail(`after the restore: the same page and a live context ${same}`);
  if (p.problems.length) fail(p.problems.join('; '));
  ok('the same page, no page errors');
  await p.page.close();
}

// A desktop page driven by a mouse shows none of the touch controls.
async function checkNoControlsOnDesktop(p) {
  const shown = await p.page.evaluate(() => [getComputedStyle(document.getElementById('touch')).display,
                                              document.documentElement.classList.contains('touch')]);
  if (shown.join() !== 'none,false') fail(`the desktop page shows touch controls: ${shown}`);
  ok('the desktop page, clicked and typed at, shows no touch controls');
}
