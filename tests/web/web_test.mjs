// The web build end to end in headless Chromium, served from 127.0.0.1 by this
// test, in three groups, each a module beside this one (lib.mjs holds what they
// share):
// - web.<scenario> (scenarios.mjs): the scripted test program plays each
//   scenario meant for the web on a page of its own and judges it itself.
// - web.page (page.mjs): the shipped page, for what only a page shows, with the
//   frame costs printed for people to read (frame_costs.mjs).
// - web.phone (phone.mjs): the page on an emulated phone, by touch alone.
//   node web_test.mjs <dist folder> <scripted folder> <shot folder>
import { mkdir } from 'node:fs/promises';
import { shots, Failure, fail, serve, launch } from './lib.mjs';
import { listScenarios, playScenario } from './scenarios.mjs';
import { checkShippedPage } from './page.mjs';
import { checkPhone } from './phone.mjs';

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
