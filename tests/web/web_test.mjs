// The web build end to end in headless Chromium, served from 127.0.0.1 by this
// test, in three groups, each a module beside this one (lib.mjs holds what they
// share):
// - web.<scenario> (scenarios.mjs): the scripted test program plays each
//   scenario meant for the web on a page of its own and judges it itself.
// - web.page (page.mjs): the shipped page, for what only a page shows.
// - web.phone (phone.mjs): the page on an emulated phone, by touch alone: its
//   layout, full screen, seams and what a finger must not do to the page.
//   node web_test.mjs <dist folder> <scripted folder> <shot folder> [what]
// where what is nothing (all of them, one after another), --scenario NAME (one
// scenario), --page, --phone, or --list (the scripted program's list of
// scenarios, as the program prints it: the build registers a test per web
// scenario from it, as it does the desktop's).
import { mkdir } from 'node:fs/promises';
import { shots, Failure, fail, serve, launch } from './lib.mjs';
import { listScenarios, playScenario, webScenarios } from './scenarios.mjs';
import { checkShippedPage } from './page.mjs';
import { checkPhone } from './phone.mjs';

const [what, name] = process.argv.slice(5);
if (what !== undefined && !['--scenario', '--page', '--phone', '--list'].includes(what) ||
    (what === '--scenario') !== (name !== undefined)) {
  console.error('usage: node web_test.mjs <dist> <scripted> <shots> [--scenario NAME | --page | --phone | --list]');
  process.exit(2);
}
const all = what === undefined;

// ---- the run ------------------------------------------------------------
const { server, strays } = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
await mkdir(shots, { recursive: true });
const browser = await launch();
const failed = [];
let passed = 0;
function failure(test, e) {
  console.error(`FAIL [${test}]: ${e instanceof Failure ? e.message : e.stack}`);
  failed.push(test);
}
// One group: passed when it returns, failed at its first failure.
async function group(test, run) {
  try {
    await run();
    if (strays.length) fail(`the server was asked for ${strays.splice(0).join(', ')}`);
    console.log(`PASS: ${test}`);
    passed++;
  } catch (e) {
    failure(test, e);
  }
}
try {
  if (what === '--list') {
    for (const line of await listScenarios(browser, origin)) console.log(line);
    process.exit(0);
  }
  if (all || what === '--scenario') {
    let scenarios = [];
    try {
      scenarios = webScenarios(await listScenarios(browser, origin)).filter((s) => all || s.name === name);
      if (!scenarios.length) fail(all ? 'no scenario for the web' : `no scenario ${name} for the web`);
      console.log(`scenarios for the web: ${scenarios.map((s) => s.name).join(' ')}`);
    } catch (e) {
      failure('web.scenarios', e);
    }
    for (const scenario of scenarios) {
      if (await playScenario(browser, origin, scenario)) passed++;
      else failed.push(`web.${scenario.name}`);
    }
  }
  if (all || what === '--page') await group('web.page', () => checkShippedPage(browser, origin));
  if (all || what === '--phone') await group('web.phone', () => checkPhone(origin));
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed.length} failed${failed.length ? ` (${failed.join(', ')})` : ''}`);
process.exit(failed.length ? 1 : 0);
