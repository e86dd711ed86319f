// A measurement, run by hand and never by the tests (docs/measurements.md
// keeps its figures): the time from
// navigation to the first frame, the first WebGL draw after the runtime
// started, of a page folder under the phone profile page-speed audits use
// (CDP: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip; the CPU 4 x slower),
// under each half of it, and unthrottled, served with each file's .br, its .gz
// or as files (the folder needs its .br and .gz beside each file for those);
// each a first visit in a browser context of its own. Then a second visit
// under the phone profile, once the page's service worker keeps its files.
//   node bench/first_frame_profile.mjs <dist folder> [runs]
// after tools/build-web has laid out build-web/dist (and the browser test's
// driver is installed in tests/web).
import { dist, serve, launch } from '../tests/web/lib.mjs';

const runs = Number(process.argv[3] || 3);
const network = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const profiles = [['phone profile', network, 4], ['CPU 4 x alone', null, 4], ['network alone', network, 1],
                  ['no throttle', null, 1]];
const served = [['brotli', 'br'], ['gzip', 'gzip'], ['as files', 'identity']];

// The first draw call's time, from navigation, once the program's runtime has started.
function markFirstDraw() {
  for (const gl of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))
    for (const name of ['drawElements', 'drawArrays']) {
      const draw = gl.prototype[name];
      gl.prototype[name] = function (...args) {
        if (window.firstDraw === undefined && window.Module && Module.calledRun) window.firstDraw = performance.now();
        return draw.apply(this, args);
      };
    }
}

const { server } = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
console.log(`first frame of ${dist}, ms after navigation, ${runs} runs each`);
for (const [servedAs, encoding] of served) {
  for (const [what, conditions, cpu] of profiles) {
    const times = [];
    for (let run = 0; run < runs; run++) {
      const context = await browser.createBrowserContext();
      times.push(await firstFrame(context, encoding, conditions, cpu));
      await context.close();
    }
    console.log(`${servedAs.padEnd(9)} ${what.padEnd(14)} ${times.map((t) => (t / 1000).toFixed(2)).join(' ')} s`);
  }
}
const second = [];
for (let run = 0; run < runs; run++) {
  const context = await browser.createBrowserContext();
  await firstFrame(context, 'br', null, 1);
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  second.push(await firstFrame(context, 'br', network, 4));
  await context.close();
}
console.log(`second visit, phone profile ${second.map((t) => (t / 1000).toFixed(2)).join(' ')} s`);

async function firstFrame(context, encoding, conditions, cpu) {
  const page = await context.newPage();
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.setExtraHTTPHeaders', { headers: { 'Accept-Encoding': encoding } });
  if (conditions) await cdp.send('Network.emulateNetworkConditions', conditions);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await page.evaluateOnNewDocument(markFirstDraw);
  await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.firstDraw !== undefined, { timeout: 120000, polling: 50 });
  const time = await page.evaluate(() => window.firstDraw);
  await page.close();
  return time;
}
await browser.close();
server.close();
