// The scripted test program's scenarios, each on a page of its own, judged by
// the program itself: one passes when it ends with "script: passed" and the
// page had no error. A scenario whose systems name "touch" (Touch in
// tests/scripted/script.h) is played on a phone's emulation (lib.mjs: Phone),
// where its fingers touch the page's pad and the canvas.

import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { scripted, shots, ScenarioFrames, emulatePhone, fail, frames } from './lib.mjs';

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
// the program ends, the page fails, or ScenarioFrames frames of the page pass.
export async function runScripted(browser, origin, script, done, prepare = async () => {}) {
  const page = await browser.newPage();
  const seen = listen(page);
  await prepare(page);
  const finished = new Promise((resolve) => {
    seen.changed = () => {
      const why = done(seen) ? 'done' : seen.exit !== null ? 'ended' : seen.problems.length ? 'page' : null;
      if (why) resolve(why);
    };
  });
  await page.bringToFront();  // only the page in front gets frames
  await page.goto(`${origin}/scripted/?script=${encodeURIComponent(script)}`, { waitUntil: 'domcontentloaded' });
  // A page closed or gone elsewhere has no frames to count: it is judged by what it said.
  const hung = frames(page, ScenarioFrames).then(() => 'hung', () => new Promise(() => {}));
  return { page, seen, how: await Promise.race([finished, hung]) };
}

// The program's list, each line a scenario's name and the systems it runs on:
// "title bare managed wine web", "touch_game web touch".
export async function listScenarios(browser, origin) {
  const { page, seen, how } = await runScripted(browser, origin, 'list', () => false);
  await page.close();
  if (how !== 'ended' || seen.exit !== 0)
    fail(`the scenario list: ${how}, exit ${seen.exit}; ${[...seen.problems, ...seen.err].join('; ')}`);
  if (!seen.out.length || seen.out.some((line) => !/^[a-z_0-9]+( [a-z]+)*$/.test(line)))
    fail(`the scenario list: ${JSON.stringify(seen.out)}`);
  return seen.out;
}

// The scenarios for the web, from the list: [{ name, touch }].
export const webScenarios = (list) => list.map((line) => line.split(' '))
  .filter(([, ...systems]) => systems.includes('web'))
  .map(([name, ...systems]) => ({ name, touch: systems.includes('touch') }));

// One scenario; true when it passed. Its lines are printed, its captures saved
// as <scenario>-<capture>.png beside a screenshot of the page at its end.
export async function playScenario(browser, origin, { name: scenario, touch }) {
  const started = Date.now();
  const result = (seen) => seen.err.find((line) => /^script: (passed|failed)$/.test(line));
  const phone = async (page) => emulatePhone(page, await page.createCDPSession());
  const { page, seen, how } = await runScripted(browser, origin, scenario, result, touch ? phone : undefined);
  for (const line of seen.err) console.log(`  ${line}`);
  const folder = join(shots, 'scripted');
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, `${scenario}-end.png`), await page.screenshot());
  const captures = await page.evaluate(() => Module.takeCaptures());
  for (const { name, base64 } of captures) await writeFile(join(folder, name), Buffer.from(base64, 'base64'));
  await page.close();
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  const problems = [...seen.problems];
  if (how === 'hung') problems.push(`no result within ${ScenarioFrames} frames`);
  if (how === 'ended') problems.push(`the program ended with status ${seen.exit} before its result`);
  if (result(seen) !== 'script: passed') problems.push('the script did not pass');
  if (problems.length) {
    console.error(`FAIL [web.${scenario}]: ${problems.join('; ')} (${seconds} s)`);
    return false;
  }
  console.log(`PASS: web.${scenario} (${seconds} s, ${captures.length} captures${touch ? ', on a phone' : ''})`);
  return true;
}
