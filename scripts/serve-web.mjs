// Serves the browser build with the headers it needs: cross-origin isolation (the game's worker threads share
// memory, which browsers allow only to isolated pages) and the wasm type (so it compiles while it downloads).
//
//   node scripts/serve-web.mjs [--host 127.0.0.1] [--port 8080] [--root DIR]... [--tls-key FILE --tls-cert FILE]
//
// Each --root is searched in turn for a requested file (the first is the page's folder); nothing outside them is
// served. --port 0 takes any free port. The address is printed as "serving http://HOST:PORT/". With a key and a
// certificate it serves HTTPS: browsers share memory between threads only on a secure page, and a page from
// another machine is secure only over HTTPS (run-web.sh makes a certificate of its own for that).
import http from 'node:http';
import https from 'node:https';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

function parseArguments(argv) {
  const options = { host: '127.0.0.1', port: 8080, roots: [] };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    const value = argv[i + 1];
    if (name === '--host' && value) options.host = argv[++i];
    else if (name === '--port' && value && /^\d+$/.test(value)) options.port = Number(argv[++i]);
    else if (name === '--root' && value) options.roots.push(path.resolve(argv[++i]));
    else if (name === '--tls-key' && value) options.key = fs.readFileSync(argv[++i]);
    else if (name === '--tls-cert' && value) options.cert = fs.readFileSync(argv[++i]);
    else throw new Error(`serve-web: unknown or incomplete argument '${name}' (see the top of ${import.meta.url})`);
  }
  if (options.roots.length === 0) throw new Error('serve-web: give at least one --root folder');
  if (!options.key !== !options.cert) throw new Error('serve-web: --tls-key and --tls-cert go together');
  for (const root of options.roots)
    if (!fs.statSync(root, { throwIfNoEntry: false })?.isDirectory()) throw new Error(`serve-web: no folder ${root}`);
  return options;
}

// The file a request names inside one of the roots, or null.
function resolve(roots, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (relative.endsWith('/')) relative += 'index.html';
  for (const root of roots) {
    const file = path.join(root, path.normalize(relative));
    if (file !== root && !file.startsWith(root + path.sep)) continue;
    if (fs.statSync(file, { throwIfNoEntry: false })?.isFile()) return file;
  }
  return null;
}

export function startServer({ host, port, roots, key, cert }) {
  const handler = (request, response) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, headers).end();
      return;
    }
    const file = resolve(roots, request.url);
    if (!file) {
      response.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end(`not found: ${request.url}\n`);
      return;
    }
    const size = fs.statSync(file).size;
    response.writeHead(200, {
      ...headers,
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': size,
    });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  };
  const server = key ? https.createServer({ key, cert }, handler) : http.createServer(handler);
  return new Promise((resolveStart, rejectStart) => {
    server.once('error', rejectStart);
    server.listen(port, host, () => resolveStart(server));
  });
}

// The addresses a phone on the same network can open, when serving on every interface.
function networkAddresses(scheme, port) {
  const found = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) found.push(`${scheme}://${a.address}:${port}/`);
  return found;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  try {
    const options = parseArguments(process.argv.slice(2));
    const server = await startServer(options);
    const { port } = server.address();
    const scheme = options.key ? 'https' : 'http';
    const shown = options.host === '0.0.0.0' ? 'localhost' : options.host;
    console.log(`serving ${scheme}://${shown}:${port}/`);
    if (options.host === '0.0.0.0')
      for (const address of networkAddresses(scheme, port)) console.log(`  from a phone on this network: ${address}`);
    if (options.key)
      console.log('  the certificate is this machine\'s own: the browser warns once; accept it to play');
  } catch (e) {
    console.error(e.message);
    process.exit(2);
  }
}
