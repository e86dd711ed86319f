// The page on a phone, in both orientations, driven by touch alone, for what
// the page itself is the subject of: its layout on each phone and tablet,
// upright and turned, whole device pixels per game pixel (no seams), full
// screen, the sound waiting for a touch, the page's text field for a phone's
// keyboard, and a page that never scrolls or zooms. The game by fingers (taps
// in the dialogs, the pad's steering, fire with a second finger) is the
// scripted program's touch scenarios (tests/scripted/scenarios.cpp: touch_game,
// touch_settings), judged by the program.

import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { shots, Phone, emulatePhone, fail, ok, decodePng, launch, settle, waitFor, frames, controlCentre } from './lib.mjs';

// CDP's own touch points, several at once.
const Landscape = { ...Phone, width: Phone.height, height: Phone.width };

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
// A control of the program's, by its name, in game pixels (x, y, w, h).
const gameBox = (page, name) => page.evaluate((name) => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), box = window.tyrdysh_controls()[name];
  const [sx, sy] = [c.width / r.width, c.height / r.height];
  return box && [Math.round((box.x - r.x) * sx), Math.round((box.y - r.y) * sy), Math.round(box.width * sx), Math.round(box.height * sy)];
}, name);
// The page's button of a toolbar command, by its name.
const commandCentre = (page, name) => page.$eval(`.command[aria-label="${name}"]`, (k) => {
  const r = k.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
});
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

// A page read without the user gesture that puppeteer's own evaluate gives it
// (with one the sound could start before any touch): evaluate, $eval and
// $$eval through CDP, the rest as puppeteer's.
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
  await emulatePhone(page, cdp, viewport);
  await page.bringToFront();
  await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  await waitFor(page, () => {
    const c = document.getElementById('canvas');
    return window.Module && Module.calledRun && c.width !== 451 && c.style.left !== '';
  });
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
             commands: [...document.querySelectorAll('.command')].map((e) => ({ ...rect(e), name: e.getAttribute('aria-label') })),
             shown: getComputedStyle(document.getElementById('touch')).display };
  });
  const { canvas, dpr, screen, keys } = layout;
  if (layout.shown === 'none' || keys.length !== 6) fail(`${what}: controls ${layout.shown}, ${keys.length} keys`);
  for (const k of keys) {
    const inside = k.x >= 0 && k.y >= 0 && k.x + k.w <= screen[0] && k.y + k.h <= screen[1];
    const overGame = k.x < canvas.x + canvas.w && k.x + k.w > canvas.x && k.y < canvas.y + canvas.h && k.y + k.h > canvas.y;
    if (k.w < 44 || k.h < 44 || !inside || overGame) fail(`${what}: a key at ${JSON.stringify(k)}, the game at ${JSON.stringify(canvas)}`);
  }
  ok(`${what}: 6 keys of at least 44 x 44 page pixels, on the screen, none over the game`);
  // The toolbar's four commands as buttons of the page, as big, clear of the keys too.
  const names = layout.commands.map((b) => b.name).join(', ');
  if (names !== 'Новая игра, Настройки, Об игре, Полный экран') fail(`${what}: the page's commands ${names}`);
  const overlap = (a, b) => a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
  for (const b of layout.commands) {
    const inside = b.x >= 0 && b.y >= 0 && b.x + b.w <= screen[0] && b.y + b.h <= screen[1];
    const over = [canvas, ...keys, ...layout.commands.filter((o) => o !== b)].find((o) => overlap(b, o));
    if (b.w < 44 || b.h < 44 || !inside || over) fail(`${what}: the command ${JSON.stringify(b)}, over ${JSON.stringify(over)}`);
  }
  ok(`${what}: the commands ${names}, each at least 44 x 44 page pixels, clear of the game and the keys`);
  // Layout rounds to 1/64 of a page pixel: a twentieth of a device pixel is whole.
  const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;
  const perPixel = Math.round(canvas.w * dpr / canvas.pixels[0]);
  const square = whole(canvas.w * dpr / canvas.pixels[0]) && whole(canvas.h * dpr / canvas.pixels[1]) &&
                 Math.round(canvas.h * dpr / canvas.pixels[1]) === perPixel;
  const onGrid = whole(canvas.x * dpr) && whole(canvas.y * dpr);
  // Short of it by less than a game pixel, or where the density is no whole
  // number, by less than the device pixels that are a whole 1/64 of a page pixel.
  const gap = portrait ? screen[0] - canvas.w : screen[1] - canvas.h;
  if (!square || !onGrid || gap < 0 || gap >= quantumOf(dpr, perPixel) / dpr)
    fail(`${what}: the game ${canvas.pixels} shown at ${JSON.stringify(canvas)} on ${screen} (density ${dpr})`);
  // Turned, the controls at its sides leave the picture most of the width.
  if (!portrait && canvas.w < 0.55 * screen[0])
    fail(`${what}: the game ${canvas.w} of the width ${screen[0]} page pixels, under 55 %`);
  ok(`${what}: the game area ${canvas.pixels.join(' x ')}, ${perPixel} device pixels each, fills the ${portrait ? 'width' : 'height'}`);
}

// The fewest device pixels that are a whole number of game pixels and of 1/64
// page pixels (a game pixel where the density has no such small multiple).
function quantumOf(dpr, perPixel) {
  for (let q = perPixel; q <= 64 * perPixel; q += perPixel) if (Math.abs(q * 64 / dpr - Math.round(q * 64 / dpr)) < 1e-6) return q;
  return perPixel;
}

// Every game pixel shown as the same k x k block of device pixels: in a shot of
// the screen, wherever two neighbouring device columns (or rows) of the canvas
// differ, the boundary between them is one between game pixels. A column or row
// one device pixel narrower shifts the phase of every boundary after it.
async function checkSeamless(page, what) {
  const c = await page.evaluate(() => {
    const e = document.getElementById('canvas'), r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, pixels: [e.width, e.height], dpr: devicePixelRatio };
  });
  const png = decodePng(Buffer.from(await page.screenshot({ captureBeyondViewport: false })));
  const k = Math.round(c.w * c.dpr / c.pixels[0]);
  const [x0, y0] = [Math.round(c.x * c.dpr), Math.round(c.y * c.dpr)];
  const [w, h] = [c.pixels[0] * k, c.pixels[1] * k];
  if (x0 + w > png.width || y0 + h > png.height) fail(`${what}: the canvas ${w} x ${h} at ${x0}, ${y0} beyond the shot ${png.width} x ${png.height}`);
  const at = (x, y) => (((y0 + y) * png.width + x0 + x) * 4);
  const same = (a, b) => png.pixels[a] === png.pixels[b] && png.pixels[a + 1] === png.pixels[b + 1] && png.pixels[a + 2] === png.pixels[b + 2];
  const offPhase = (length, across, differs) => {
    const bad = [];
    let seen = 0;
    for (let i = 1; i < length; i++) {
      let d = false;
      for (let j = 0; j < across && !d; j++) d = differs(i, j);
      if (d) { seen++; if (i % k) bad.push(i); }
    }
    return { seen, bad };
  };
  const columns = offPhase(w, h, (i, j) => !same(at(i - 1, j), at(i, j)));
  const rows = offPhase(h, w, (i, j) => !same(at(j, i - 1), at(j, i)));
  if (columns.bad.length || rows.bad.length || columns.seen < 20 || rows.seen < 20)
    fail(`${what}: ${c.pixels} at ${k} device pixels each (${c.w} x ${c.h} page pixels, density ${c.dpr}): ` +
         `boundaries off the game pixels' phase at device columns ${columns.bad.slice(0, 6)} and rows ${rows.bad.slice(0, 6)} ` +
         `(${columns.seen} and ${rows.seen} boundaries seen)`);
  ok(`${what}: ${c.pixels.join(' x ')} game pixels, each ${k} x ${k} device pixels, ${columns.seen} column and ${rows.seen} row boundaries all in phase`);
}

// The phones and the tablet of the layout checks, each upright; turned, the
// same with width and height swapped.
export const Devices = [
  { width: 360, height: 640, deviceScaleFactor: 3 }, { width: 412, height: 915, deviceScaleFactor: 2.625 },
  { width: 390, height: 844, deviceScaleFactor: 3 }, { width: 820, height: 1180, deviceScaleFactor: 2 },
  { width: 384, height: 854, deviceScaleFactor: 2.75 }, { width: 412, height: 869, deviceScaleFactor: 3.5 },
].flatMap((d) => [d, { ...d, width: d.height, height: d.width }])
  .map((d) => ({ ...d, isMobile: true, hasTouch: true, name: `${d.width}x${d.height}@${d.deviceScaleFactor}` }));

// The page stands where it was, at its own scale.
async function checkNoScrollOrZoom(page, what) {
  const view = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]);
  if (view.join() !== '0,0,1,0,0') fail(`${what}: scrolled or zoomed, ${view}`);
  ok(`${what}: the page has not scrolled or zoomed`);
}

// The settings dialog by taps, for the page's text field and its full screen:
// a tap on the resolution's text gives a phone's keyboard the page's field;
// the resolution list's 800x600 and "Готово", and the full screen then sizes
// the game's area for the screen, not for that mode.
async function settingsByTaps(ph, what) {
  const { page, fingers } = ph;
  const shown = (name) => `() => Boolean(window.tyrdysh_controls()[${JSON.stringify(name)}])`;
  await fingers.tap(await commandCentre(page, 'Настройки'));
  await waitFor(page, shown('settings.caption'));
  // The resolution's text by a phone's keyboard: a tap on it focuses the
  // page's field that opens one; what is typed there, deleting included, edits it.
  // Its text: inside the field's border, left of the list's arrow.
  const [field, arrow] = [await gameBox(page, 'settings.resolution'), await gameBox(page, 'settings.resolution_open')];
  const text = [field[0] + 2, field[1] + 2, arrow[0] - field[0] - 4, field[3] - 4];
  const comboText = async (name) => count(await gameShot(page, `${what}-${name}`), text, ([r]) => r < 100);
  await fingers.tap(await controlCentre(page, 'settings.resolution'));
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'typing') fail(`${what}: a tap on the resolution's text focused ${focused}, no field a phone's keyboard types in`);
  const typed = await comboText('typing-before');
  for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
  await frames(page, 4);
  const emptied = await comboText('typing-emptied');
  await page.keyboard.sendCharacter('1024x768');
  await frames(page, 4);
  const retyped = await comboText('typing-retyped');
  if (!(typed > 40 && emptied < 20 && retyped > 40))
    fail(`${what}: the resolution's dark text pixels ${typed}, after 8 backspaces ${emptied}, after "1024x768" ${retyped}`);
  ok(`${what}: a tap on the resolution's text gave a phone's keyboard its field; backspaces emptied it, "1024x768" typed into it (${typed}, ${emptied}, ${retyped} dark pixels)`);
  await fingers.tap(await controlCentre(page, 'settings.resolution_open'));
  await waitFor(page, shown('settings.resolution_item4'));
  await fingers.tap(await controlCentre(page, 'settings.resolution_item4'));  // "800x600"
  await fingers.tap(await controlCentre(page, 'settings.done'));
  await waitFor(page, `() => !window.tyrdysh_controls()['settings.caption']`);
  // Full screen on a phone: the game's area sized for the screen as in the
  // page, never smaller than the page's own picture, sharp, with the controls
  // and the way back by a finger.
  const pagePicture = await page.$eval('#canvas', (c) => c.getBoundingClientRect().width * c.getBoundingClientRect().height);
  await fingers.tap(await commandCentre(page, 'Полный экран'));
  await settle(page, `${what}: full screen by a tap`, () => document.fullscreenElement && document.fullscreenElement.id, 'game');
  await waitFor(page, () => document.getElementById('canvas').width !== 800);
  await frames(page, 10);
  await checkPhoneLayout(page, ph.portrait, `${what}: full screen`);
  await checkSeamless(page, `${what}: full screen`);
  const fullPicture = await page.$eval('#canvas', (c) => c.getBoundingClientRect().width * c.getBoundingClientRect().height);
  if (fullPicture < pagePicture) fail(`${what}: full screen shows ${fullPicture} square page pixels of the game, the page ${pagePicture}`);
  ok(`${what}: full screen shows the game on ${Math.round(fullPicture)} square page pixels, the page on ${Math.round(pagePicture)}`);
  await shot_(page, `${what}-full-screen`);
  await fingers.tap(await commandCentre(page, 'Полный экран'));
  await settle(page, `${what}: back in the page by a tap`, () => document.fullscreenElement ? 'full' : 'page', 'page');
  await waitFor(page, () => document.getElementById('canvas').width !== 800);
  await frames(page, 10);
  await checkPhoneLayout(page, ph.portrait, `${what}, back from full screen`);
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

// A touch laptop, a mouse and keys beside its touch screen: the page loads as
// a desktop's; touch shows the controls over it, the mouse or a key hides them,
// and the game's area and the page's help and resize handle stay as they were.
async function checkTouchLaptop(browser, origin) {
  const tab = await browser.newPage();
  const cdp = await tab.createCDPSession();
  const page = withoutGesture(tab, cdp);
  await page.emulate({ viewport: { width: 1366, height: 768 }, userAgent: 'Mozilla/5.0 (X11; Linux x86_64)' });
  await page.bringToFront();
  await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  await waitFor(page, () => window.Module && Module.calledRun);
  await frames(page, 10);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const state = () => page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
    return { game: [c.width, c.height, r.x, r.y, r.width, r.height].join(), controls: shown('touch'),
             desktop: shown('controls') && shown('grip'),
             sizes: [...document.querySelectorAll('.key, .command')].map((e) => { const b = e.getBoundingClientRect(); return Math.min(b.width, b.height); }) };
  });
  const start = await state();
  if (start.controls || !start.desktop) fail(`touch laptop: before a touch ${JSON.stringify(start)}`);
  const fingers = new Fingers(page, cdp);
  const expect = async (what, controls) => {
    await frames(page, 6);
    const now = await state();
    if (now.controls !== controls || now.game !== start.game || !now.desktop || (controls && Math.min(...now.sizes) < 44))
      fail(`touch laptop: ${what}: ${JSON.stringify(now)}, the game before ${start.game}`);
    ok(`touch laptop: ${what}: the controls ${controls ? 'shown' : 'hidden'}, the game's area ${start.game} and the help and handle kept`);
  };
  await fingers.tap(await gamePoint(page, 200, 200));
  await expect('after a touch on the game', true);
  await shot_(page, 'touch-laptop');
  await fingers.down(1, await keyCentre(page, 40));
  await frames(page, 3);
  const held = await page.$$eval('.key.held', (ks) => ks.map((k) => k.dataset.key).join());
  await fingers.up(1);
  if (held !== '40') fail(`touch laptop: a finger on the down arrow held ${held}`);
  await page.mouse.move(300, 300);
  await page.mouse.move(320, 310);
  await expect('after the mouse moved', false);
  await fingers.tap(await gamePoint(page, 200, 200));
  await expect('touched again', true);
  await page.keyboard.press('ArrowLeft');
  await expect('after a key', false);
  await page.close();
}

// In a browser of its own that lets sound start only after a gesture, as a phone's does.
export async function checkPhone(origin) {
  const browser = await launch(['--autoplay-policy=document-user-activation-required']);
  try {
    await checkPhoneInBrowser(browser, origin);
  } finally {
    await browser.close();
  }
}
async function checkPhoneInBrowser(browser, origin) {
  await checkTouchLaptop(browser, origin);
  for (const device of Devices) {
    const ph = await openPhonePage(browser, origin, device);
    await checkPhoneLayout(ph.page, ph.portrait, device.name);
    await checkSeamless(ph.page, device.name);
    await shot_(ph.page, `device-${device.name}`);
    await ph.page.close();
  }
  for (const [viewport, what] of [[Phone, 'portrait'], [Landscape, 'landscape']]) {
    const ph = await openPhonePage(browser, origin, viewport);
    // Sound waits for a touch: the browser lets it start at the end of one.
    const sound = () => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    const before = await ph.page.evaluate(sound);
    if (before !== 'suspended') fail(`${what}: the sound ${before} before any touch`);
    await checkPhoneLayout(ph.page, ph.portrait, what);
    await shot_(ph.page, `${what}-title`);
    await ph.fingers.tap(await commandCentre(ph.page, 'Об игре'));
    await settle(ph.page, `${what}: the sound, suspended until the first touch`, sound, 'running');
    await tryToMoveThePage(ph, what);
    await settingsByTaps(ph, what);
    await checkNoScrollOrZoom(ph.page, what);
    if (ph.problems.length) fail(ph.problems.join('\n'));
    await ph.page.close();
  }
  // Turned while the game runs: the layout follows.
  const ph = await openPhonePage(browser, origin, Phone);
  await ph.page.setViewport(Landscape);
  await waitFor(ph.page, () => innerWidth > innerHeight);
  await frames(ph.page, 10);
  await waitFor(ph.page, () => { const c = document.getElementById('canvas'); return c.height >= c.width - 200; });
  await checkPhoneLayout(ph.page, false, 'turned to landscape');
  await checkSeamless(ph.page, 'turned to landscape');
  await ph.page.close();
}
