// Bundles the page into one self-contained HTML file: the worker (with
// emscripten's glue and the WebAssembly inlined as bytes) becomes a string
// that the page turns into a Blob, since a page opened from file:// cannot
// load a worker script; the script, styles and icon go inline.
//   node build.mjs <folder>/korvale_web.js <out>/korvale.html

import * as esbuild from "esbuild";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const [glue, out] = process.argv.slice(2);
if (!glue || !out) {
  console.error("usage: node build.mjs KORVALE_WEB_JS OUT_HTML");
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const source = (name) => join(here, "src", name);

// The names the sources import that are made here rather than found on disk.
function virtualModules(modules) {
  return {
    name: "virtual-modules",
    setup(build) {
      const names = new RegExp(`^(${Object.keys(modules).join("|")})$`);
      build.onResolve({ filter: names }, (args) => ({ path: args.path, namespace: "virtual" }));
      build.onLoad({ filter: /.*/, namespace: "virtual" }, (args) => modules[args.path]());
    },
  };
}

const common = { bundle: true, write: false, minify: true, target: "es2022", platform: "browser", logLevel: "warning" };
const wasm = resolve(glue).replace(/\.js$/, ".wasm");
const worker = await esbuild.build({
  ...common,
  entryPoints: [source("worker.ts")],
  format: "iife",
  plugins: [
    virtualModules({
      "korvale-glue": () => ({ contents: readFileSync(glue), loader: "js", resolveDir: dirname(resolve(glue)) }),
      "korvale-wasm": () => ({ contents: readFileSync(wasm), loader: "binary" }),
    }),
  ],
});
const page = await esbuild.build({
  ...common,
  entryPoints: [source("main.ts")],
  format: "iife",
  plugins: [virtualModules({ "worker-source": () => ({ contents: worker.outputFiles[0].text, loader: "text" }) })],
});

const version = /project\(Korvale VERSION ([0-9.]+)/.exec(readFileSync(join(here, "..", "CMakeLists.txt"), "utf8"))[1];
// Inserted by function so that "$" in the script stays as it is.
const html = readFileSync(source("page.html"), "utf8")
  .replace("@VERSION@", () => version)
  .replaceAll("@ICON@", () => encodeURIComponent(readFileSync(source("icon.svg"), "utf8").trim()))
  .replace("@STYLE@", () => readFileSync(source("style.css"), "utf8"))
  .replace("@SCRIPT@", () => page.outputFiles[0].text.replaceAll("</script", "<\\/script"));
mkdirSync(dirname(resolve(out)), { recursive: true });
writeFileSync(out, html);
