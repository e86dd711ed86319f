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
import { shots, Phone, emulatePhone, fail, ok, decodePng, differing, launch, settle, waitFor, frames } from './lib.mjs';

// CDP's own touch points, several at once.
const Landscape = { ...Phone, width: Phone.height, height: Phone.width };
const TitleBlue = [10, 36, 106];  // a dialog's active caption, and a list's selection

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
  // Down and up before the game's next frame: a held button repeats after a
  // time (the spin's arrows), and on a loaded machine three frames can last that long.
  async quickTap(point) { await this.down(9, point); await this.up(9); await frames(this.page, 4); }
}

// Where the page shows the game pixel (x, y): a page point at its middle.
async function gamePoint(page, x, y) {
  return page.$eval('#canvas', (c, x, y) => {
    const r = c.getBoundingClientRect();
    return [r.x + (x + 0.5) * r.width / c.width, r.y + (y + 0.5) * r.height / c.height];
  }, x, y);
}
// The page's button of a toolbar command, by its name.
const commandCentre = (page, name) => page.$eval(`.command[aria-label="${name}"]`, (k) => {
  const r = k.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
});
const keyCentre = (page, key) => page.$eval(`.key[data-key="${key}"]`, (k) => {
  const r = k.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
});

const isTitleBlue = (p) => p.every((v, i) => Math.abs(v - TitleBlue[i]) < 8);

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
  await fingers.tap(await commandCentre(page, 'Настройки'));
  await controlRect(page, 'settings.caption');
  // The resolution's text by a phone's keyboard: a tap on it focuses the
  // page's field that opens one; what is typed there, deleting included, edits
  // it (its pixels dark or selected, the caret alone once emptied).
  const field = await controlRect(page, 'settings.resolution');
  const box = { x: field.x + 4, y: field.y + 4, width: field.width - 8, height: field.height - 8 };  // inside its edges
  const comboText = async (name) => {
    await frames(page, 4);
    const shown = await pageShot(page, box);
    await shot_(page, `${what}-${name}`);
    let n = 0;
    for (let i = 0; i < shown.pixels.length; i += 4) n += shown.pixels[i] < 100;
    return n;
  };
  await fingers.tap(centreOf(box));
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'typing') fail(`${what}: a tap on the resolution's text focused ${focused}, no field a phone's keyboard types in`);
  const typed = await comboText('typing-before');
  for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
  const emptied = await comboText('typing-emptied');
  await page.keyboard.sendCharacter('1024x768');
  const retyped = await comboText('typing-retyped');
  if (!(typed > 150 && emptied < 100 && retyped > 150))
    fail(`${what}: the resolution's dark text pixels ${typed}, after 8 backspaces ${emptied}, after "1024x768" ${retyped}`);
  ok(`${what}: a tap on the resolution's text gave a phone's keyboard its field; backspaces emptied it, "1024x768" typed into it (${typed}, ${emptied}, ${retyped} dark pixels)`);
  await fingers.tap(await controlCentre(page, 'settings.resolution_open'));  // the resolution list's arrow
  await fingers.tap(await controlCentre(page, 'settings.resolution_item4'));  // "800x600"
  await fingers.tap(await controlCentre(page, 'settings.done'));  // "Готово"
  await dialogGone(page, 'settings');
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

// A touch the browser has made uncancellable (as it does with one that comes
// while a loaded phone's page is busy) is not cancelled, on the game or on the
// pad, though SDL and the pad cancel every touch they take: cancelling it
// logs an error. Counted as it happens, since the browser's error comes late.
async function checkUncancellableTouch(ph, what) {
  const points = [await gamePoint(ph.page, 200, 200), await keyCentre(ph.page, 37)];
  const cancelled = await ph.page.evaluate((points) => {
    const cancel = Event.prototype.preventDefault;
    let uncancellable = 0;
    Event.prototype.preventDefault = function () { if (!this.cancelable) uncancellable++; cancel.call(this); };
    try {
      for (const [x, y] of points) {
        const target = document.elementFromPoint(x, y);
        const touch = new Touch({ identifier: 42, target, clientX: x, clientY: y });
        const touchEvent = (type, touches) => new TouchEvent(type, {
          bubbles: true, cancelable: false, view: window, touches, targetTouches: touches, changedTouches: [touch] });
        target.dispatchEvent(touchEvent('touchstart', [touch]));
        target.dispatchEvent(touchEvent('touchend', []));
      }
    } finally {
      Event.prototype.preventDefault = cancel;
    }
    return uncancellable;
  }, points);
  await frames(ph.page, 3);
  if (cancelled) fail(`${what}: ${cancelled} uncancellable touches on the game and the pad cancelled`);
  ok(`${what}: uncancellable touches on the game and the pad let be`);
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

// ---- the dialogs for fingers ------------------------------------------------
// Every control of the two dialogs a finger uses, as the game names them.
const DialogControls = {
  new_game: ['caption', 'close', 'difficulty1', 'difficulty2', 'difficulty3', 'difficulty4', 'difficulty5',
             'ship1', 'ship2', 'ship3', 'start'],
  settings: ['caption', 'close', 'stars', 'stars_down', 'stars_up', 'depth1', 'depth2', 'depth3', 'resolution',
             'resolution_open', 'done'],
};
const DialogCommand = { new_game: 'Новая игра', settings: 'Настройки' };

// Where the game shows each of its controls now, by name, in page pixels: the page's own answer.
const controlRects = (page) => page.evaluate(() => window.tyrdysh_controls());
const centreOf = (r) => [r.x + r.width / 2, r.y + r.height / 2];
// A control's rectangle once the game shows it (a tap shows in a frame or two).
async function controlRect(page, name) {
  await waitFor(page, `() => Boolean(window.tyrdysh_controls()[${JSON.stringify(name)}])`);
  return (await controlRects(page))[name];
}
const controlCentre = async (page, name) => centreOf(await controlRect(page, name));
// Until the dialog is gone: none of its controls shown.
const dialogGone = (page, dialog) => waitFor(page, `() => !Object.keys(window.tyrdysh_controls()).some((n) => n.startsWith('${dialog}.'))`);
// A shot of a page rectangle, by its pixels.
async function pageShot(page, r) {
  const clip = { x: r.x, y: r.y, width: r.width, height: r.height };
  return decodePng(Buffer.from(await page.screenshot({ clip, captureBeyondViewport: false })));
}
// A tap's effect shows at the program's next pass, which need not come in the
// next animation frame (it skips one that comes too soon after the last, as a
// loaded machine's can): the rectangle shot frame after frame until `holds`
// holds, or the last of 120 shots.
async function pageShotWhen(page, r, holds) {
  let shot = await pageShot(page, r);
  for (let n = 1; n < 120 && !holds(shot); n++) {
    await frames(page, 1);
    shot = await pageShot(page, r);
  }
  return shot;
}
const darkIn = (shot) => { let n = 0; for (let i = 0; i < shot.pixels.length; i += 4) n += shot.pixels[i] + shot.pixels[i + 1] + shot.pixels[i + 2] < 150; return n; };
const blueIn = (shot) => { let n = 0; for (let i = 0; i < shot.pixels.length; i += 4) n += isTitleBlue([shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]]); return n; };
// The share of a control's pixels in the selection's blue.
const selectedShare = async (page, name) => {
  const shown = await pageShot(page, await controlRect(page, name));
  return blueIn(shown) / (shown.width * shown.height);
};
// A radio button's circle: the left of its row, a square as high as the mark.
const radioMark = (r) => ({ x: r.x, y: r.y + r.height / 2 - 16, width: 40, height: 32 });

// Each dialog opened by the page's button: every control a finger uses 44 x 44
// page pixels or more to the touch, on the screen and in the game's picture,
// none over another, and the text 12 page pixels high; then closed by its close box.
async function checkDialogSizes(ph, what) {
  const { page, fingers } = ph;
  for (const dialog of Object.keys(DialogControls)) {
    await fingers.tap(await commandCentre(page, DialogCommand[dialog]));
    await controlRect(page, `${dialog}.close`);
    await frames(page, 4);  // the dialog is placed in its first passes
    const rects = await controlRects(page);
    const { canvas, screen } = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { canvas: { x: r.x, y: r.y, width: r.width, height: r.height }, screen: [innerWidth, innerHeight] };
    });
    const inside = (r, o) => r.x >= o.x - 0.01 && r.y >= o.y - 0.01 && r.x + r.width <= o.x + o.width + 0.01 && r.y + r.height <= o.y + o.height + 0.01;
    // Within a hundredth of a page pixel: the page's scale is no whole number.
    const overlap = (a, b) => a.x < b.x + b.width - 0.01 && b.x < a.x + a.width - 0.01 && a.y < b.y + b.height - 0.01 && b.y < a.y + a.height - 0.01;
    const sizes = [], small = [];
    for (const control of DialogControls[dialog]) {
      const r = rects[`${dialog}.${control}`];
      if (!r) fail(`${what}: ${dialog}: no control "${control}" among ${Object.keys(rects).join(', ')}`);
      sizes.push(`${control} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
      if (r.width < 44 || r.height < 44) small.push(`${control} ${r.width.toFixed(1)} x ${r.height.toFixed(1)}`);
    }
    if (small.length) fail(`${what}: ${dialog}: under 44 x 44 page pixels to the touch: ${small.join(', ')}`);
    for (const control of DialogControls[dialog]) {
      const r = rects[`${dialog}.${control}`];
      if (!inside(r, canvas) || !inside(r, { x: 0, y: 0, width: screen[0], height: screen[1] }))
        fail(`${what}: ${dialog}.${control} at ${JSON.stringify(r)}, off the game's picture ${JSON.stringify(canvas)} or the screen ${screen}`);
      // The caption holds its close box; every other pair lies apart.
      for (const other of DialogControls[dialog]) {
        const o = rects[`${dialog}.${other}`];
        if (other !== control && o && overlap(r, o) && !['caption', 'close'].every((n) => [control, other].includes(n)))
          fail(`${what}: ${dialog}.${control} ${JSON.stringify(r)} over ${other} ${JSON.stringify(o)}`);
      }
    }
    const text = rects[`${dialog}.title`];
    if (!text || text.height < 12) fail(`${what}: ${dialog}'s text ${text && text.height} page pixels high, under 12`);
    ok(`${what}: ${dialog}: every control 44 x 44 page pixels or more to the touch, apart, in the picture (${sizes.join(', ')}); text ${text.height.toFixed(1)} high`);
    await shot_(page, `fingers-${what}-${dialog}`);
    if (dialog === 'settings') await checkResolutionList(ph, what, canvas);
    await fingers.tap(centreOf(rects[`${dialog}.close`]));
    await dialogGone(page, dialog);
    ok(`${what}: ${dialog}: its close box closed it`);
  }
}

// The resolution's list, opened by its button: each row a finger high, all in
// the picture; closed again by a tap elsewhere (the caption).
async function checkResolutionList(ph, what, canvas) {
  const { page, fingers } = ph;
  await fingers.tap(await controlCentre(page, 'settings.resolution_open'));
  await controlRect(page, 'settings.resolution_item4');
  const rects = await controlRects(page);
  const rows = [1, 2, 3, 4].map((i) => rects[`settings.resolution_item${i}`]);
  const off = rows.find((r) => r.height < 44 || r.width < 44 || r.y < canvas.y - 0.01 || r.y + r.height > canvas.y + canvas.height + 0.01);
  if (off) fail(`${what}: the resolution list's rows ${JSON.stringify(rows)} in the picture ${JSON.stringify(canvas)}`);
  ok(`${what}: the resolution list's 4 rows each ${rows[0].width.toFixed(0)} x ${rows[0].height.toFixed(0)} page pixels, in the picture`);
  await shot_(page, `fingers-${what}-resolution-list`);
  await fingers.tap(await controlCentre(page, 'settings.caption'));
  await waitFor(page, () => !window.tyrdysh_controls()['settings.resolution_item1']);
}

// The dialogs' controls by taps at their reported places: the spin's arrows
// each step once (also tapped near an arrow's edge), a difficulty, a ship and a
// depth checked or selected, "Убить-замочить!!!!!" and "Готово" closing theirs.
async function tapDialogsByName(ph, what) {
  const { page, fingers } = ph;
  await fingers.tap(await commandCentre(page, 'Настройки'));
  await fingers.tap(await controlCentre(page, 'settings.stars'));  // the focus, so that the number's look stays
  const number = await controlRect(page, 'settings.stars');
  const up = await controlRect(page, 'settings.stars_up'), down = await controlRect(page, 'settings.stars_down');
  const seen = [await pageShot(page, number)];
  const same = (a, b) => differing(a, b) === 0;
  // Up near its lower edge, up, down, down near its upper edge: each shot once
  // the number shows the step awaited (a new number going up, the one before
  // going down), which a step too many or none never shows.
  const taps = [[[up.x + up.width / 2, up.y + up.height - 5], (s) => !same(s, seen[0])],
    [centreOf(up), (s) => !same(s, seen[1])],
    [centreOf(down), (s) => same(s, seen[1])],
    [[down.x + down.width / 2, down.y + 5], (s) => same(s, seen[0])]];
  for (const [point, awaited] of taps) {
    await fingers.quickTap(point);
    seen.push(await pageShotWhen(page, number, awaited));
  }
  const [v0, v1, v2, v3, v4] = seen;
  if (same(v0, v1) || same(v1, v2) || !same(v3, v1) || !same(v4, v0))
    fail(`${what}: the spin's number after up, up, down, down: changed ${[[v0, v1], [v1, v2], [v2, v3], [v3, v4]].map(([a, b]) => differing(a, b))} pixels, back to one up ${same(v3, v1)}, back to the start ${same(v4, v0)}`);
  ok(`${what}: each tap on the spin's arrows stepped it once, up and down, also 5 page pixels inside an arrow's edge`);
  const depth = await controlRect(page, 'settings.depth3');
  const markBefore = darkIn(await pageShot(page, radioMark(depth)));
  await fingers.tap(centreOf(depth));
  const markAfter = darkIn(await pageShotWhen(page, radioMark(depth), (shot) => darkIn(shot) > markBefore + 20));
  if (!(markAfter > markBefore + 20)) fail(`${what}: the depth "32 бита" after a tap: ${markBefore} then ${markAfter} dark pixels in its circle`);
  ok(`${what}: a tap checked the depth (${markBefore} then ${markAfter} dark pixels in its circle)`);
  await shot_(page, `fingers-${what}-settings-tapped`);
  await fingers.tap(await controlCentre(page, 'settings.done'));
  await dialogGone(page, 'settings');
  ok(`${what}: "Готово" closed the settings`);

  await fingers.tap(await commandCentre(page, 'Новая игра'));
  const easiest = await controlRect(page, 'new_game.difficulty1');
  const easiestBefore = darkIn(await pageShot(page, radioMark(easiest)));
  await fingers.tap(centreOf(easiest));
  const easiestAfter = darkIn(await pageShotWhen(page, radioMark(easiest), (shot) => darkIn(shot) > easiestBefore + 20));
  await fingers.tap(await controlCentre(page, 'new_game.ship3'));
  await pageShotWhen(page, await controlRect(page, 'new_game.ship3'), (shot) => blueIn(shot) / (shot.width * shot.height) > 0.5);
  const [first, third] = [await selectedShare(page, 'new_game.ship1'), await selectedShare(page, 'new_game.ship3')];
  if (!(easiestAfter > easiestBefore + 20) || !(third > 0.5 && first < 0.05))
    fail(`${what}: after taps the easiest difficulty's circle ${easiestBefore} then ${easiestAfter} dark pixels; the ships' rows ${first} and ${third} selected`);
  ok(`${what}: taps checked "Совсем легко" and selected the four-barrel ship`);
  await shot_(page, `fingers-${what}-new-game-tapped`);
  await fingers.tap(await controlCentre(page, 'new_game.start'));
  await dialogGone(page, 'new_game');
  ok(`${what}: "Убить-замочить!!!!!" closed the dialog`);
}

// The phones and tablet, upright and turned, each with both dialogs.
async function checkDialogsForFingers(browser, origin) {
  for (const device of Devices.slice(0, 8)) {
    const ph = await openPhonePage(browser, origin, device);
    await checkDialogSizes(ph, device.name);
    await tapDialogsByName(ph, device.name);
    if (ph.problems.length) fail(ph.problems.join('\n'));
    await ph.page.close();
  }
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
  await checkDialogsForFingers(browser, origin);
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
    await checkUncancellableTouch(ph, what);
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
