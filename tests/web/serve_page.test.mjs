// The page server against requests that try to leave the page folder or to
// bring the server down. Needs no page build: it serves a folder of its own.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { servePage } from "../../scripts/serve-page.mjs";

const outside = fs.mkdtempSync(path.join(os.tmpdir(), "racer-serve-"));
const folder = path.join(outside, "page");
let served;

before(async () => {
  fs.mkdirSync(path.join(folder, "sub"), { recursive: true });
  fs.writeFileSync(path.join(folder, "index.html"), "the page");
  fs.writeFileSync(path.join(outside, "secret.txt"), "not for the page");
  fs.symlinkSync("index.html", path.join(folder, "alias.html"));
  fs.symlinkSync(path.join(outside, "secret.txt"), path.join(folder, "out.txt"));
  fs.symlinkSync(outside, path.join(folder, "up"));
  execFileSync("mkfifo", [path.join(folder, "pipe")]);
  served = await servePage(folder);
});
after(() => {
  served?.server.close();
  fs.rmSync(outside, { recursive: true, force: true });
});

// The raw path goes out as written: no client-side clean-up of "..".
function get(rawPath, method = "GET") {
  const { port } = served.server.address();
  return new Promise((resolve, reject) => {
    const request = http.request({ host: "127.0.0.1", port, path: rawPath, method }, (response) => {
      let body = "";
      response.on("data", (chunk) => (body += chunk));
      response.on("end", () => resolve({ status: response.statusCode, body }));
    });
    request.setTimeout(5000, () => request.destroy(new Error(`no answer to ${rawPath}`)));
    request.on("error", reject);
    request.end();
  });
}

const cases = [
  ["/", 200, "the page"],
  ["/index.html", 200, "the page"],
  ["/alias.html", 200, "the page"],
  ["/index.html%00.js", 400],
  ["/%00", 400],
  ["/%zz", 400],
  ["/../secret.txt", 404],
  ["/%2e%2e/secret.txt", 404],
  ["/%2E%2E%2Fsecret.txt", 404],
  ["/sub/..%2f..%2fsecret.txt", 404],
  ["/..%5csecret.txt", 404],
  ["/out.txt", 404],
  ["/up/secret.txt", 404],
  ["/pipe", 404],
  ["/sub/", 404],
  ["/sub", 404],
  ["/missing.js", 404],
  [`/${"a".repeat(5000)}`, 404],
  [`/${"%2e%2e/".repeat(1000)}secret.txt`, 404],
  [`/${"a".repeat(20000)}`, 431],
];

test("every request is answered and nothing outside the page folder is served", async () => {
  for (const [rawPath, status, body] of cases) {
    const answer = await get(rawPath);
    assert.equal(answer.status, status, rawPath.slice(0, 60));
    if (body) assert.equal(answer.body, body, rawPath.slice(0, 60));
    else assert.doesNotMatch(answer.body, /not for the page/, rawPath.slice(0, 60));
  }
  assert.equal((await get("/index.html", "POST")).status, 405);
  assert.equal((await get("/index.html", "HEAD")).status, 200);
  assert.equal((await get("/index.html")).body, "the page", "the server is still up");
});
