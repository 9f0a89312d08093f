// The browser page on large and small logs, in headless chromium (Debian's,
// driven by playwright-core from web/node_modules): for each log, the time
// from setting it on the page's input to its Overview, and the peak resident
// memory of the renderer processes meanwhile (the worker runs in one of them;
// sampled every 50 ms from /proc).
//
//   node bench/web_page.mjs PAGE LOG...     (bench/web_page.sh runs it)

import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { pathToFileURL } from "node:url";

const require = createRequire(join(import.meta.dirname, "..", "web", "package.json"));
const { chromium } = require("playwright-core");

const [page, ...logs] = process.argv.slice(2);
if (!page || logs.length === 0) {
  console.error("usage: node bench/web_page.mjs PAGE LOG...");
  process.exit(2);
}

// The resident KiB of each chromium renderer process now.
function renderersRss() {
  let most = 0;
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!command.includes("chromium") || !command.includes("--type=renderer")) continue;
      const rss = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
      if (rss) most = Math.max(most, Number(rss[1]));
    } catch {
      // The process ended meanwhile.
    }
  }
  return most;
}

const profile = mkdtempSync(join(tmpdir(), "korvale-web-bench-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
try {
  for (const log of logs) {
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href);
    // Timed from the drop: the WebAssembly compiles while the page waits for a log.
    await tab.waitForSelector("body[data-worker=ready]");
    let peak = renderersRss();
    const sampler = setInterval(() => (peak = Math.max(peak, renderersRss())), 50);
    const started = performance.now();
    await tab.setInputFiles("#file-input", log);
    await tab.waitForSelector(`#overview-logs [data-log="${basename(log)}"], #messages li`, { timeout: 0 });
    const seconds = (performance.now() - started) / 1000;
    clearInterval(sampler);
    const refused = await tab.locator("#messages li").first().textContent({ timeout: 100 }).catch(() => null);
    if (refused) throw new Error(`the page did not analyse ${log}: ${refused}`);
    const average = await tab.locator('[data-figure="average"][data-session="all"]').first().textContent();
    console.log(`${basename(log)}: ${seconds.toFixed(3)} s to the Overview, renderer peak RSS ${(peak / 1024).toFixed(1)} MiB, average ${average}`);
    await tab.close();
  }
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
