// Serves the browser build's page folder on 127.0.0.1 (scripts/web.sh, and
// the page test on a free port). Only regular files inside the folder are
// served, links included only when they lead to a file inside it; every
// request gets an answer, whatever its path holds.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

const inside = (root, file) => file.startsWith(root + path.sep);

// The file a request names, as a real path inside the folder, or null.
async function fileFor(root, name) {
  if (name.endsWith("/")) name += "index.html";
  const file = path.resolve(root, "." + name);
  if (!inside(root, file)) return null;
  try {
    const real = await fs.promises.realpath(file);
    return inside(root, real) ? real : null;
  } catch {
    return null;
  }
}

// The file's bytes when it is a regular file; null for anything else. Opened
// without blocking, so that a FIFO cannot hold the request.
async function readRegularFile(file) {
  let handle;
  try {
    handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  } catch {
    return null;
  }
  try {
    return (await handle.stat()).isFile() ? await handle.readFile() : null;
  } finally {
    await handle.close();
  }
}

async function answer(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, "http://page").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (name.includes("\0")) {
    response.writeHead(400).end();
    return;
  }
  const file = await fileFor(root, name);
  const body = file && (await readRegularFile(file));
  if (!body) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {
    "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
    "Cache-Control": "no-cache",
  });
  response.end(request.method === "HEAD" ? undefined : body);
}

export function servePage(folder, port = 0) {
  let root;
  try {
    root = fs.realpathSync(path.resolve(folder));
  } catch (error) {
    return Promise.reject(error);
  }
  const server = http.createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// node scripts/serve-page.mjs FOLDER [PORT]
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = "8080"] = process.argv.slice(2);
  servePage(folder, Number(port)).then(
    ({ url }) => console.log(`Racer is at ${url} (Ctrl-C stops the server)`),
    (error) => {
      console.error(`serve-page: cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
