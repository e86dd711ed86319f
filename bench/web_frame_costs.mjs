// The cost of a frame in the browser, for people to read: a measurement, run
// by hand and never by the tests (docs/measurements.md keeps its figures).
//   node bench/web_frame_costs.mjs <dist folder> <scripted folder>
// after tools/build-web --test has laid out build-web/dist and build-web/scripted
// (and installed the browser test's driver in tests/web). Each figure is the
// page's own work in its animation frames, as it runs here and with the CPU
// four times slower, as on a mid-range phone: a game and the heaviest scene,
// each played frame by frame by the scripted program (the real program with
// its script player: game_frames and heaviest_frames in
// tests/scripted/scenarios.cpp, which find the controls by name), and the
// browser's own floor.

import { ClientHeight, ClientWidth, ToolBarHeight, fail, frames, timeFrames, serve, launch } from '../tests/web/lib.mjs';
import { runScripted } from '../tests/web/scenarios.mjs';

const PhoneSlowdown = 4;
// Long enough that the 99th percentile is not one stray frame: a thousand
// frames in each measurement.
const MeasuredFrames = 1000;

// The page's frames over a scenario's last MeasuredFrames frames (the 5 at its end left out).
async function scenarioCosts(browser, origin, scenario, rate) {
  const result = (seen) => seen.err.find((line) => /^script: (passed|failed)$/.test(line));
  const { page, seen, how } = await runScripted(browser, origin, scenario, result, async (page) => {
    await page.evaluateOnNewDocument(timeFrames);
    await (await page.target().createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
  });
  const costs = await page.evaluate(() => window.frameCosts);
  await page.close();
  if (how !== 'done' || result(seen) !== 'script: passed') fail(`${scenario}: ${how}, ${seen.err.join('; ')}`);
  return costs.slice(-MeasuredFrames - 5, -5);
}

// A game of the blaster ship, firing for the second half of its frames, and the
// heaviest scene (1000 stars per layer, 25 enemies, 800 projectiles, the
// detailed display) held frame after frame.
async function reportScenarioCosts(browser, origin) {
  for (const [scenario, what] of [['game_frames', 'a game'], ['heaviest_frames', 'the heaviest scene']])
    for (const rate of [1, PhoneSlowdown])
      console.log(`frame cost in the browser, CPU ${rate === 1 ? 'as it is' : `${rate} x slower`}, ` +
                  `${describeCosts(await scenarioCosts(browser, origin, scenario, rate))} of ${what}`);
}

// The floor the figures above stand on: what the same browser costs a bare
// page whose frames do only what each of the game's must, timed the same way:
// fill a picture of the drawing area's size, upload it into a texture and
// draw it once, with WebGL as SDL does.
async function reportBrowserFloor(browser) {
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
    await frames(page, MeasuredFrames);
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

const { server } = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
try {
  await reportScenarioCosts(browser, origin);
  await reportBrowserFloor(browser);
} finally {
  await browser.close();
  server.close();
}
