// The browser build played in headless Chromium: the page is served on 127.0.0.1 as run-web.sh serves it, and the
// checks touch it as a player on a phone would. Run by scripts/test-web.sh, which builds the page and the native
// game first.
//
//   node --test tests/web/browser-test.mjs        (from the repository's root)
//
// SPIDER_NATIVE_GAME names the native game (build/app/spider-game) whose dumps and error lines the page must match.
// Figures (frames per second, the page's size) are printed, not asserted against a clock.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../scripts/serve-web.mjs';
import { decodePng, countNear, isBlank } from './png.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const pageDir = path.join(root, 'build-web/page');
const nativeGame = process.env.SPIDER_NATIVE_GAME || path.join(root, 'build/app/spider-game');
// The phone-sized screenshots; scripts/web-screens.sh puts them in docs/screens.
const screensDir = process.env.SPIDER_WEB_SCREENS || path.join(root, 'build-web/screens');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'spider-web-'));

let server, origin, browser;

function chromiumArguments({ webgl = true } = {}) {
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--no-first-run', '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${fs.mkdtempSync(path.join(scratch, 'profile-'))}`,
  ];
  if (!webgl) args.push('--disable-3d-apis');
  // Chromium refuses to start as root with its sandbox on; a user's run keeps the sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

function launch(options) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: chromiumArguments(options),
    defaultViewport: null,
  });
}

// One page of the game: its console kept, its frames counted.
async function openPage(query, options = {}) {
  const { width = 1280, height = 720, scale = 1, touch = true, onRequest, target = browser } = options;
  const page = await target.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: false });
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  if (onRequest) {
    await page.setRequestInterception(true);
    page.on('request', onRequest);
  }
  await page.goto(`${origin}/index.html${query}`, { waitUntil: 'load' });
  return { page, lines };
}

async function waitFor(what, check, timeoutMs = 60000) {
  const started = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - started > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const framesRun = (page) => page.evaluate(() => window.spiderFrameStats?.frames ?? 0);
const waitForFrames = (page, n) => waitFor(`${n} frames`, async () => (await framesRun(page)) >= n);

// The run's end: the exit line, and the dump the page prints when it was asked for one.
async function waitForExit(lines, timeoutMs = 120000) {
  await waitFor('the game to exit', () => lines.some((l) => l.startsWith('game exited with code')), timeoutMs);
  const code = Number(lines.find((l) => l.startsWith('game exited with code')).split(' ').pop());
  const dumpLine = lines.find((l) => l.startsWith('scene dump '));
  const dump = dumpLine ? JSON.parse(dumpLine.slice(dumpLine.indexOf('\n') + 1)) : null;
  return { code, dump };
}

const noticeText = (page) => page.evaluate(() => {
  const notice = document.getElementById('notice');
  return notice && !notice.hidden ? notice.innerText : '';
});

// Touches through the DevTools protocol, which keeps several fingers down at once as a phone does.
class Fingers {
  constructor(client) {
    this.client = client;
    this.down = new Map();
  }
  async send(type) {
    const touchPoints = [...this.down].map(([id, [x, y]]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchStart');
  }
  async move(id, x, y, steps = 6) {
    const [x0, y0] = this.down.get(id);
    for (let i = 1; i <= steps; i++) {
      this.down.set(id, [x0 + ((x - x0) * i) / steps, y0 + ((y - y0) * i) / steps]);
      await this.send('touchMove');
      await new Promise((r) => setTimeout(r, 16));
    }
  }
  async lift(id) {
    this.down.delete(id);
    await this.client.send('Input.dispatchTouchEvent', {
      type: 'touchEnd',
      touchPoints: [...this.down].map(([fid, [x, y]]) => ({ x, y, id: fid })),
    });
  }
}

const spiderOf = (dump) => dump.objects.find((o) => o.tag === 'Player' && o.name === 'Spider');
const silkPointsOf = (dump) => {
  const silk = dump.objects.find((o) => o.name === 'Silk');
  const line = silk?.components.find((c) => c.type === 'LineRenderer');
  return line ? line.fields._positions.length : 0;
};

// The native game's run of the same options: its dump, or the error lines it printed.
function runNative(args) {
  const dumpFile = path.join(scratch, `native-${Date.now()}.json`);
  const result = spawnSync(nativeGame, [...args, '--dump', dumpFile], {
    cwd: root,
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    encoding: 'utf8',
  });
  const dump = fs.existsSync(dumpFile) ? JSON.parse(fs.readFileSync(dumpFile, 'utf8')) : null;
  return { code: result.status, stderr: result.stderr, dump };
}

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'spider-game.wasm')), 'build the page first (scripts/build-web.sh)');
  assert.ok(fs.existsSync(nativeGame), `no native game at ${nativeGame}`);
  server = await startServer({ host: '127.0.0.1', port: 0, roots: [pageDir, root] });
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launch();
  fs.mkdirSync(screensDir, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the page weighs under 15 MB (wasm + data)', () => {
  const wasm = fs.statSync(path.join(pageDir, 'spider-game.wasm')).size;
  const data = fs.statSync(path.join(pageDir, 'spider-game.data')).size;
  const mb = (n) => (n / 1048576).toFixed(2);
  console.log(`figure: page download ${mb(wasm + data)} MB (wasm ${mb(wasm)} MB + data ${mb(data)} MB)`);
  assert.ok(wasm + data < 15 * 1048576, `the page is ${mb(wasm + data)} MB`);
});

test('the Lobby is drawn; a tap turns sound on; the stick walks the spider; the web button lays silk', async () => {
  const { page, lines } = await openPage('?scene=Lobby&seed=1&frames=360&dump');
  await waitForFrames(page, 90);  // past the fade-in
  const picture = decodePng(await page.screenshot({ type: 'png' }));
  assert.equal(picture.width, 1280);
  assert.ok(!isBlank(picture), 'the canvas is one flat colour');
  // The meadow's grass fills the view; the stick's pale knob sits at the bottom left, where the layout puts it.
  const grass = countNear(picture, { x: 0, y: 0, w: 1280, h: 720 }, [127, 174, 85], 30);
  assert.ok(grass > 100000, `grass in only ${grass} of 230400 samples`);
  assert.ok(countNear(picture, { x: 110, y: 510, w: 100, h: 100 }, [233, 225, 242], 30) > 500, 'no stick knob');
  // The spider is dark on the grass near the middle.
  assert.ok(countNear(picture, { x: 580, y: 300, w: 120, h: 120 }, [46, 31, 58], 30) > 100, 'no spider');

  // Browsers hold sound back until the first touch (headless Chromium does not, so the test holds it first); a
  // tap on the grass brings it in and takes the page to full screen.
  const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state);
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await audioState(), 'suspended');
  const fingers = new Fingers(await page.target().createCDPSession());
  await fingers.press(1, 640, 220);
  await fingers.lift(1);
  await waitFor('the sound to start', async () => (await audioState()) === 'running', 5000);
  assert.ok(await page.evaluate(() => !!document.fullscreenElement), 'the tap did not go full screen');

  await fingers.press(1, 160, 560);
  await fingers.move(1, 160, 470);  // the stick pushed up
  await waitForFrames(page, 120);
  await fingers.press(2, 1140, 580);  // the web button held with the other thumb
  const { code, dump } = await waitForExit(lines);
  assert.equal(code, 0, lines.join('\n'));
  assert.equal(dump.scene, 'Lobby');
  const [x, y] = spiderOf(dump).position;
  assert.ok(y > 2, `the spider should have walked up, it stands at ${x}, ${y}`);
  assert.ok(silkPointsOf(dump) > 2, `only ${silkPointsOf(dump)} silk points laid`);
  await page.close();
});

test('at two pixels a point the mouse still finds the stick', async () => {
  // 640x360 points drawn as 1280x720 pixels: the stick sits at (160, 560) in pixels, (80, 280) in points. The mouse
  // reports points; read as pixels, the press would land on the grass and the spider would not move.
  const { page, lines } = await openPage('?scene=Lobby&seed=1&frames=240&dump',
                                         { width: 640, height: 360, scale: 2, touch: false });
  await waitForFrames(page, 30);
  await page.mouse.move(80, 280);
  await page.mouse.down();
  await page.mouse.move(80, 235, { steps: 6 });
  const { code, dump } = await waitForExit(lines);
  assert.equal(code, 0, lines.join('\n'));
  const [x, y] = spiderOf(dump).position;
  assert.ok(y > 2, `the spider should have walked up, it stands at ${x}, ${y}`);
  await page.close();
});

test('walking into the fly burrow leads into the Meadow', async () => {
  const { page, lines } = await openPage('?scene=Lobby&seed=1&frames=720&dump');
  await waitForFrames(page, 30);
  const fingers = new Fingers(await page.target().createCDPSession());
  await fingers.press(1, 160, 560);
  await fingers.move(1, 250, 560);  // right, towards the Meadow's burrow
  const { code, dump } = await waitForExit(lines);
  assert.equal(code, 0, lines.join('\n'));
  assert.equal(dump.scene, 'Meadow');
  await page.close();
});

test('the canvas follows the window when it changes size', async () => {
  const { page } = await openPage('?scene=Lobby&seed=1');
  await waitForFrames(page, 90);
  await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 1, hasTouch: true });
  const frames = await framesRun(page);
  await waitForFrames(page, frames + 30);
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [960, 540]);
  // The layout follows: the stick's knob is drawn at the new bottom left, three quarters of the way in scale.
  const picture = decodePng(await page.screenshot({ type: 'png' }));
  assert.equal(picture.width, 960);
  assert.ok(countNear(picture, { x: 80, y: 380, w: 80, h: 80 }, [233, 225, 242], 30) > 300, 'no stick knob');
  await page.close();
});

test('the quit burrow ends the game with a word on the page', async () => {
  const { page, lines } = await openPage('?scene=Lobby&seed=1');
  await waitForFrames(page, 30);
  const fingers = new Fingers(await page.target().createCDPSession());
  await fingers.press(1, 160, 560);
  await fingers.move(1, 70, 560);  // left, towards the burrow under the moon
  const { code } = await waitForExit(lines);
  assert.equal(code, 0, lines.join('\n'));
  assert.match(await noticeText(page), /gone home/);
  await page.close();
});

test('a replay of the Meadow gives the native dump', async () => {
  const args = ['--scene', 'Meadow', '--seed', '7', '--input', 'scripts/screenshot-input.txt', '--frames', '300'];
  const native = runNative(['--headless', ...args]);
  assert.equal(native.code, 0, native.stderr);
  // A desktop browser, as the native run is a desktop's (a touchscreen would start with touch hints).
  const { page, lines } = await openPage('?scene=Meadow&seed=7&input=scripts/screenshot-input.txt&frames=300&dump',
                                         { touch: false });
  const { code, dump } = await waitForExit(lines);
  assert.equal(code, 0, lines.join('\n'));
  assert.deepEqual(dump, native.dump);
  await page.close();
});

test('frames per second in the Meadow at 1280x720', async () => {
  const { page } = await openPage('?scene=Meadow&seed=7');
  await waitForFrames(page, 60);
  const start = await page.evaluate(() => ({ ...window.spiderFrameStats, now: performance.now() }));
  await new Promise((r) => setTimeout(r, 5000));
  const end = await page.evaluate(() => ({ ...window.spiderFrameStats, now: performance.now() }));
  const frames = end.frames - start.frames;
  const fps = (frames * 1000) / (end.now - start.now);
  const workMs = (end.workMs - start.workMs) / frames;
  console.log(`figure: Meadow 1280x720 in headless Chromium (SwiftShader): ${fps.toFixed(1)} frames per second, ` +
              `${workMs.toFixed(2)} ms of game work per frame`);
  assert.ok(frames > 0);
  await page.close();
});

test('screenshots of the page on a 2400x1080 phone', async () => {
  for (const [scene, query] of [['lobby', '?scene=Lobby&seed=1'], ['meadow', '?scene=Meadow&seed=7']]) {
    // A landscape phone: 800x360 points at three pixels a point.
    const { page } = await openPage(query, { width: 800, height: 360, scale: 3 });
    await waitForFrames(page, 90);
    const shot = await page.screenshot({ type: 'png' });
    const picture = decodePng(shot);
    assert.equal(picture.width, 2400);
    assert.ok(!isBlank(picture), `the ${scene} is one flat colour`);
    fs.writeFileSync(path.join(screensDir, `web-${scene}.png`), shot);
    await page.close();
  }
});

// Bad input shows what went wrong on the page, in the native game's own words.
const nativeErrorLine = (args) => {
  const native = runNative(['--headless', ...args]);
  assert.notEqual(native.code, 0);
  return native.stderr.trim().split('\n')[0];
};

test('bad parameters show the native error line', async (t) => {
  const cases = [
    ['an unknown scene', '?scene=NoSuchScene', ['--scene', 'NoSuchScene']],
    ['a malformed input script', '?input=tests/app/fixtures/bad-input.txt',
     ['--input', 'tests/app/fixtures/bad-input.txt']],
    ['a missing input script', '?input=tests/app/fixtures/no-such-script.txt',
     ['--input', 'tests/app/fixtures/no-such-script.txt']],
    ['a bad frame count', '?frames=-3', ['--frames', '-3']],
  ];
  for (const [what, query, args] of cases) {
    await t.test(what, async () => {
      const expected = nativeErrorLine(args);
      const { page, lines } = await openPage(query);
      const { code } = await waitForExit(lines);
      assert.notEqual(code, 0);
      const shown = await waitFor('the notice', () => noticeText(page));
      assert.ok(shown.includes(expected), `the page shows:\n${shown}\nthe native game said:\n${expected}`);
      await page.close();
    });
  }
});

test('a missing data file is named on the page', async () => {
  const { page } = await openPage('?scene=Lobby', {
    onRequest: (request) => {
      if (request.url().endsWith('/spider-game.data')) request.respond({ status: 404, body: 'not here' });
      else request.continue();
    },
  });
  const shown = await waitFor('the notice', async () => {
    const text = await noticeText(page);
    return text.includes('could not load') ? text : '';
  });
  assert.match(shown, /spider-game\.data: 404/);
  await page.close();
});

test('without WebGL the page says so instead of a blank canvas', async () => {
  const plain = await launch({ webgl: false });
  try {
    const { page } = await openPage('?scene=Lobby', { target: plain });
    const shown = await waitFor('the notice', async () => {
      const text = await noticeText(page);
      return text.includes('WebGL') ? text : '';
    });
    assert.match(shown, /draws with WebGL/);
  } finally {
    await plain.close();
  }
});
