// Serves a folder on 127.0.0.1 only (never on other interfaces), with the types a browser
// needs for WebAssembly. Usage: node serve.mjs DIR [PORT]; as a module: serve(dir, port).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};

export function serve(dir, port = 0) {
  const root = normalize(dir + sep);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    // Only files inside the folder: "..", encoded or not, cannot climb out.
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || ".", Number(process.argv[3] || 8390));
  console.log(`Serving ${process.argv[2] || "."} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
