// The browser's command line and window: reads the game's arguments from the page's address, checks the browser
// can run the game, loads the wasm and the packed data, and starts the game on the canvas.
//
//   index.html?scene=Meadow&seed=7&input=replays/walk.txt&frames=600&dump
//
// Every parameter becomes the game's option of that name (`seed=7` is `--seed 7`, a bare `dump` is `--dump`), so a
// bad one gets the very error line the native game prints; `--touch` is added on a device whose main pointer is a
// finger. Two are the page's own: `input` names a script on the server, fetched and passed by the same relative
// path; `dump` with no file writes scene-dump.json, and the page prints whichever dump was asked for to the
// console once the run is over.
'use strict';

const notice = document.getElementById('notice');
const canvas = document.getElementById('canvas');
const errorLines = [];  // the game's standard error, shown when it stops with a fault

function showNotice(text, fault) {
  notice.replaceChildren();
  const box = document.createElement('div');
  box.textContent = text;
  if (fault) {
    const detail = document.createElement('span');
    detail.className = 'fault';
    detail.textContent = fault;
    box.appendChild(detail);
  }
  notice.appendChild(box);
  notice.hidden = false;
}

let halted = false;  // once the page has said what went wrong, nothing else overwrites it

function fail(text, fault) {
  console.error(fault ? `${text}\n${fault}` : text);
  showNotice(text, fault);
  halted = true;
}

// The game's arguments, in the order the address gives them.
function gameArguments(params) {
  const args = [];
  let inputPath = null;
  let dumpPath = null;
  for (const [name, value] of params) {
    if (name === 'dump') dumpPath = value || 'scene-dump.json';
    if (name === 'input') inputPath = value;
    args.push(`--${name}`);
    if (name === 'dump') args.push(dumpPath);
    else if (value !== '') args.push(value);
  }
  return { args, inputPath, dumpPath };
}

function webglAvailable() {
  const probe = document.createElement('canvas');
  try {
    return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
  } catch (e) {
    return false;
  }
}

// The game's routines need wasm tail calls: a module of one function that tail-calls itself must validate.
function tailCallsAvailable() {
  const module = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11];
  try {
    return WebAssembly.validate(new Uint8Array(module));
  } catch (e) {
    return false;
  }
}

async function fetchFile(url, onProgress) {
  let response;
  try {
    response = await fetch(url);
  } catch (e) {
    throw new Error(`cannot load ${url}: ${e.message}`);
  }
  if (!response.ok) {
    const error = new Error(`cannot load ${url}: ${response.status} ${response.statusText}`.trim());
    error.status = response.status;
    throw error;
  }
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!onProgress || !response.body || !total) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const bytes = new Uint8Array(total);
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (received + value.length > bytes.length) throw new Error(`cannot load ${url}: longer than announced`);
    bytes.set(value, received);
    received += value.length;
    onProgress(value.length);
  }
  if (received !== total) throw new Error(`cannot load ${url}: ${received} of ${total} bytes arrived`);
  return bytes;
}

// Browsers keep sound off until the player touches the page; the first touch, click or key turns it on.
function unlockAudioOnFirstGesture() {
  const gestures = ['pointerup', 'touchend', 'keydown', 'mousedown'];  // the events a browser counts as consent
  const unlock = () => {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state === 'running') {
      for (const type of gestures) window.removeEventListener(type, unlock, true);
    }
  };
  for (const type of gestures) window.addEventListener(type, unlock, true);
}

// On a phone a tap takes the page to full screen and turns it to landscape, where the controls fit.
function fullscreenOnTap() {
  canvas.addEventListener('touchend', () => {
    if (document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});  // refused (a desktop, an iframe): the game plays on in the page
  });
}

// Frame counts and the game's own work per frame, for the browser test's figures.
const frameStats = { frames: 0, workMs: 0, started: 0 };
window.spiderFrameStats = frameStats;

async function start() {
  if (!webglAvailable()) {
    fail('Spider draws with WebGL, which this browser does not offer or has turned off. Turn on hardware ' +
         'acceleration in the browser\'s settings, or open the page in another browser.');
    return;
  }
  if (typeof WebAssembly !== 'object' || !tailCallsAvailable()) {
    fail('This browser is too old for Spider: it needs WebAssembly with tail calls (Chrome 112, Firefox 121, ' +
         'Safari 18.2 or later).');
    return;
  }
  if (!window.crossOriginIsolated) {
    fail('This page must be served with the cross-origin isolation headers (Cross-Origin-Opener-Policy: ' +
         'same-origin and Cross-Origin-Embedder-Policy: require-corp); ./run-web.sh serves it so.');
    return;
  }
  const { args, inputPath, dumpPath } = gameArguments(new URLSearchParams(location.search));
  // A phone's browser is a touchscreen first: the hints point at the on-screen buttons from the start, as in the
  // game on a phone (they follow the hands in use from then on).
  if (!args.includes('--touch') && window.matchMedia && matchMedia('(pointer: coarse)').matches) args.push('--touch');

  let input = null, wasm, data;
  try {
    if (inputPath !== null && inputPath !== '') {
      if (inputPath.startsWith('/') || inputPath.split('/').includes('..'))
        throw new Error(`input=${inputPath}: give a path relative to the page, inside its folder`);
      try {
        input = await fetchFile(inputPath);
      } catch (e) {
        if (e.status !== 404) throw e;  // a script that is not there is the game's to report, in its own words
      }
    }
    let loaded = 0;
    const progress = (bytes) => {
      loaded += bytes;
      // The other download goes on after one fails.
      if (!halted) showNotice(`Loading the spider… ${(loaded / 1048576).toFixed(1)} MB`);
    };
    [wasm, data] = await Promise.all([fetchFile('spider-game.wasm', progress),
                                      fetchFile('spider-game.data', progress)]);
  } catch (e) {
    fail('The game could not load.', e.message);
    return;
  }

  window.Module = {
    canvas,
    arguments: args,
    wasmBinary: wasm,
    // The packed data was fetched above, with its errors named; the loader takes it from here.
    getPreloadedPackage: (name) => (name.endsWith('spider-game.data') ? data.buffer : null),
    preRun: [() => {
      if (input === null) return;
      const folder = inputPath.split('/').slice(0, -1).join('/');
      if (folder) Module.FS.mkdirTree(folder);
      Module.FS.writeFile(inputPath, input);
    }],
    onRuntimeInitialized: () => {
      notice.hidden = true;
      canvas.focus();
    },
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      errorLines.push(line);
    },
    preMainLoop: () => {
      frameStats.begin = performance.now();
      if (!frameStats.started) frameStats.started = frameStats.begin;
    },
    postMainLoop: () => {
      frameStats.frames += 1;
      frameStats.workMs += performance.now() - frameStats.begin;
    },
    onExit: (code) => {
      if (dumpPath) {
        try {
          console.log(`scene dump ${dumpPath}\n${new TextDecoder().decode(Module.FS.readFile(dumpPath))}`);
        } catch (e) {
          console.error(`the scene dump ${dumpPath} was not written`);
        }
      }
      console.log(`game exited with code ${code}`);
      // What the game printed before it stopped, as a terminal would show it (the last lines, if it said much).
      if (code !== 0) showNotice('The game stopped.', errorLines.slice(-12).join('\n') || `exit code ${code}`);
      else if (!args.includes('--frames')) showNotice('The spider has gone home. Reload the page to play again.');
    },
    onAbort: (what) => fail('The game stopped.', String(what)),
  };
  unlockAudioOnFirstGesture();
  fullscreenOnTap();
  const script = document.createElement('script');
  script.src = 'spider-game.js';
  script.onerror = () => fail('The game could not load.', 'cannot load spider-game.js');
  document.body.appendChild(script);
}

window.addEventListener('error', (event) => fail('The game stopped.', event.message));
start();
