// The cost of a frame in the browser, printed for people to read, not judged.

import { ClientHeight, ClientWidth, ToolBarHeight, fail, frames, timeFrames, shot, toolbarButton } from './lib.mjs';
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

// The floor the figures above stand on: what the same browser costs a bare
// page whose frames do only what each of the game's must, timed the same way:
// fill a picture of the drawing area's size, upload it into a texture and
// draw it once, with WebGL as SDL does.
export async function reportBrowserFloor(browser) {
  const page = await browser.newPage();
  await page.bringToFront();
  await page.goto('about:blank');
  await page.evaluate(timeFrames);
  const [width, height] = [ClientWidth, ClientHeight - ToolBarHeight];
  if (!(await page.evaluate(uploadEveryFrame, width, height))) fail('the floor page has no WebGL');
  await frames(page, 60);
  const cdp = await page.target().createCDPSession();
  for (const rate of [1, PhoneSlowdown]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const from = await page.evaluate(() => window.frameCosts.length);
    await frames(page, 2 * StretchFrames);
    const costs = (await page.evaluate(() => window.frameCosts)).slice(from);
    console.log(`frame cost in the browser, CPU ${rate === 1 ? 'as it is' : `${rate} x slower`}, ` +
                `${describeCosts(costs)} of a bare page filling, uploading and drawing ${width} x ${height} (the floor)`);
  }
  await page.close();
}

// In the page: each animation frame fills, uploads and draws the picture.
function uploadEveryFrame(width, height) {
  const canvas = Object.assign(document.createElement('canvas'), { width, height });
  document.body.append(canvas);
  const gl = canvas.getContext('webgl', { antialias: false, alpha: false });
  if (!gl) return false;
  const shader = (type, text) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t).bgra; }'));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                               [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
    gl.texParameteri(gl.TEXTURE_2D, name, value);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
  const pixels = new Uint8Array(width * height * 4);
  const frame = () => {
    pixels.fill(0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return gl.getError() === gl.NO_ERROR;
}

function describeCosts(costs) {
  const sorted = [...costs].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
  return `over ${sorted.length} frames: median ${at(0.5)} ms, p99 ${at(0.99)} ms`;
}
