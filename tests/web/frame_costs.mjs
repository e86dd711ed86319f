// The cost of a frame in the browser, printed for people to read, not judged.

import { fail, frames, timeFrames, shot, toolbarButton } from './lib.mjs';
import { runScripted } from './scenarios.mjs';

// The cost of a frame of a game in the shipped page, for people to read (not
// judged): a game started from the toolbar and the keyboard (Tab to the ship
// list, Tab to the start button, Space), the ship firing for half of each
// stretch; measured as it runs here and with the CPU four times slower, as on a
// mid-range phone.
const PhoneSlowdown = 4;
// Long enough that the 99th percentile is not one stray frame: a thousand
// frames in each measurement.
const StretchFrames = 500, HeaviestFrames = 1000;
export async function reportFrameCosts(p) {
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
    await frames(p.page, StretchFrames);
    await p.page.keyboard.down('Space');
    await frames(p.page, StretchFrames);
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
// frame (1020 frames of it); the frames at its start and end are left out.
export async function reportHeaviestFrameCosts(browser, origin) {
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
                `${describeCosts(costs.slice(-HeaviestFrames - 5, -5))} of the heaviest scene`);
  }
}

function describeCosts(costs) {
  const sorted = [...costs].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
  return `over ${sorted.length} frames: median ${at(0.5)} ms, p99 ${at(0.99)} ms`;
}
