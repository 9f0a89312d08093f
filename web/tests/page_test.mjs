// The page in a real browser (Debian's chromium driven by playwright-core):
// opened from file://, every log set on its input, and each figure read back
// by its data-figure key and compared with korvale-cli --json for the same
// options; bad files; Cancel of a large log; keyboard-only use; and not one
// request beyond the page's own file.
//
//   node --test web/tests/page_test.mjs
// KORVALE_WEB_PAGE, KORVALE_CLI and KORVALE_REAL_LOGS name the page, the
// native korvale-cli and the shared real logs (skipped where absent);
// KORVALE_WEB_PICTURES, where set, is a folder that gets a picture of each tab.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { appendFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
const pagePath = resolve(process.env.KORVALE_WEB_PAGE ?? join(root, "build/web/korvale.html"));
const cli = resolve(process.env.KORVALE_CLI ?? join(root, "build/default/cli/korvale-cli"));
const realLogs = resolve(process.env.KORVALE_REAL_LOGS ?? join(root, "..", "shared", "real-logs"));
const pictures = process.env.KORVALE_WEB_PICTURES;

const hml = (folder) => (existsSync(folder) ? readdirSync(folder).filter((f) => f.endsWith(".hml")).sort().map((f) => join(folder, f)) : []);
const logs = [...hml(realLogs), ...hml(join(root, "samples")), ...hml(join(root, "tests/fixtures"))];
if (hml(realLogs).length === 0) console.log(`# no shared real logs in ${realLogs}: only the generated logs`);

const scratch = mkdtempSync(join(tmpdir(), "korvale-web-test-"));
let context;
const requests = [];

async function launch(locale = "en-US") {
  const profile = mkdtempSync(join(scratch, "profile-"));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    locale,
    viewport: { width: 1280, height: 900 },
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  // The page's own file and the worker's Blob are the page; anything else is a request it must not make.
  browser.on("request", (request) => {
    const url = request.url();
    if (url !== pathToFileURL(pagePath).href && !url.startsWith("blob:")) requests.push(url);
  });
  return browser;
}

async function openPage(browser = context) {
  const page = await browser.newPage();
  page.on("websocket", (socket) => requests.push(socket.url()));
  page.on("pageerror", (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(pathToFileURL(pagePath).href);
  return page;
}

// korvale-cli's JSON object of a log, run beside it so that "file" is the name the page gives.
function cliRun(log, drop) {
  const run = spawnSync(cli, ["--json", "--drop-first", `${drop}s`, "--drop-last", `${drop}s`, basename(log)],
    { cwd: dirname(log), encoding: "utf8" });
  const stdout = run.stdout.trimEnd();
  const message = /^korvale-cli: [^\n]*?: (.*)$/m.exec(run.stderr)?.[1] ?? "";
  return { json: stdout, parsed: stdout ? JSON.parse(stdout) : null, message };
}

// Sets the files on the input and waits until each is shown or refused.
async function openFiles(page, files) {
  const before = await page.evaluate(() => document.querySelectorAll("#messages li").length);
  await page.setInputFiles("#file-input", files);
  await page.waitForFunction(
    ([names, before]) => {
      const done = (name) =>
        document.querySelector(`#overview-logs [data-log="${CSS.escape(name)}"]`) ||
        Array.from(document.querySelectorAll("#messages li")).slice(before).some((li) => li.dataset.errorFile === name);
      return document.body.dataset.state === "idle" && names.every(done);
    },
    [files.map((f) => basename(f)), before],
    { timeout: 120_000 },
  );
}

// The decimals a text shows, for "equal to the last printed digit".
function decimalsOf(text) {
  const point = text.indexOf(".");
  return point < 0 ? 0 : text.length - point - 1;
}

function assertSameFigure(text, expected, where) {
  if (expected === null || expected === undefined) return assert.equal(text, "N/A", where);
  const number = /^-?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?/.exec(text)?.[0];
  assert.ok(number !== undefined, `${where}: "${text}" is no number`);
  const tolerance = 0.5 * 10 ** -decimalsOf(number) * (1 + 1e-9) + Math.abs(expected) * 1e-15;
  assert.ok(Math.abs(Number(number) - expected) <= tolerance, `${where}: page ${text}, korvale-cli ${expected}`);
}

// What korvale-cli's object holds for a figure element of the page.
function expectedOf(json, figure) {
  const scope = figure.session === "all" ? json : json.sessions[Number(figure.session) - 1];
  const key = figure.figure;
  if (key.startsWith("recorded.")) return scope.recorded?.[key.slice("recorded.".length)] ?? null;
  if (key === "percentiles") return scope.percentiles.find((p) => String(p.percent) === figure.percent).value;
  if (key === "below") return scope.below.find((b) => String(b.fps) === figure.fps).seconds;
  if (key === "hitchShare") return scope.hitchShare === null ? null : scope.hitchShare * 100;
  assert.ok(key in scope, `korvale-cli has no key ${key}`);
  return scope[key];
}

async function checkFigures(page, log, expected) {
  const name = basename(log);
  if (!expected.parsed?.sessions?.length) {
    const said = await page.locator(`#messages li[data-error-file="${name}"]`).last().textContent();
    assert.ok(said.includes(expected.message || "No data lines found"), `${name}: ${said}`);
    return;
  }
  const section = page.locator(`#overview-logs [data-log="${name}"]`);
  // Written into the page when opened, on the toggle event that follows the click.
  await section.locator("details.json summary").click();
  await section.locator("pre.report:not(:empty)").waitFor();
  assert.equal(await section.locator("pre.report").textContent(), expected.json, `${name}: the JSON object`);
  const figures = await page.evaluate((name) => {
    const shown = document.querySelectorAll(
      `#overview-logs [data-log="${CSS.escape(name)}"] [data-figure], #sessions-logs [data-log="${CSS.escape(name)}"] [data-figure]`);
    return Array.from(shown, (e) => ({ ...e.dataset, text: e.textContent }));
  }, name);
  const sessions = expected.parsed.sessions.length;
  assert.ok(figures.length >= 13 * (1 + sessions), `${name}: ${figures.length} figures shown`);
  for (const figure of figures) {
    assert.ok(figure.session === "all" || Number(figure.session) <= sessions, `${name}: session ${figure.session}`);
    const where = `${name}, session ${figure.session}, ${figure.figure}${figure.percent ?? ""}${figure.fps ?? ""}`;
    assertSameFigure(figure.text, expectedOf(expected.parsed, figure), where);
  }
  if (expected.parsed.column?.how === "first")
    assert.match(await section.locator(".warning").textContent(), /no frame-rate column found/);
}

before(async () => {
  assert.ok(existsSync(pagePath), `no page at ${pagePath}`);
  assert.ok(existsSync(cli), `no korvale-cli at ${cli}`);
  context = await launch();
});

after(async () => {
  await context?.close();
  rmSync(scratch, { recursive: true, force: true });
  assert.deepEqual(requests, [], "requests the page made");
});

describe("the figures equal korvale-cli's", () => {
  it("for every log, with drops 0 s and 10 s", async () => {
    const page = await openPage();
    await page.click("#tab-options");
    await page.fill("#drop-first", "0");
    await page.fill("#drop-last", "0");
    await page.click("#options-form button[type=submit]");
    await openFiles(page, logs);
    await page.click("#tab-overview");
    for (const log of logs) await checkFigures(page, log, cliRun(log, 0));

    await page.click("#tab-options");
    await page.fill("#drop-first", "10");
    await page.fill("#drop-last", "10");
    await page.click("#options-form button[type=submit]");
    await page.waitForFunction(() => document.body.dataset.state === "idle", null, { timeout: 120_000 });
    await page.click("#tab-overview");
    for (const log of logs) await checkFigures(page, log, cliRun(log, 10));
    await page.close();
  });
});

describe("the decimal separator of the browser's language", () => {
  it("is the one korvale-cli takes from a German locale", async () => {
    const german = await launch("de-DE");
    try {
      const page = await openPage(german);
      const log = join(root, "samples/sessions.hml");
      await openFiles(page, [log]);
      const run = spawnSync(cli, ["--json", "--drop-first", "10s", "--drop-last", "10s", log],
        { encoding: "utf8", env: { ...process.env, LC_ALL: "de_DE.UTF-8" } });
      const expected = JSON.parse(run.stdout);
      assert.match(expected.averageText, /,/);
      for (const key of ["minimum", "average", "maximum"])
        assert.equal(await page.locator(`#overview-logs [data-figure="${key}"][data-session="all"]`).textContent(),
          expected[`${key}Text`]);
    } finally {
      await german.close();
    }
  });
});

describe("bad input", () => {
  it("names each file that is no log, and keeps the logs open", async () => {
    const page = await openPage();
    const good = logs[0];
    await openFiles(page, [good]);
    const bad = {
      "binary.hml": Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) % 256)),
      "picture.png": readFileSync(join(root, "resources/icons", readdirSync(join(root, "resources/icons")).find((f) => f.endsWith(".png")))),
      "empty.hml": Buffer.alloc(0),
      "unknown.csv": Buffer.from("name,value\nfirst,1\nsecond,2\n"),
    };
    const paths = Object.entries(bad).map(([name, bytes]) => {
      const path = join(scratch, name);
      writeFileSync(path, bytes);
      return path;
    });
    await openFiles(page, paths);
    for (const name of Object.keys(bad)) {
      const said = await page.locator(`#messages li[data-error-file="${name}"]`).textContent();
      assert.ok(said.startsWith(name + ":") && said.length > name.length + 4, `${name}: ${said}`);
    }
    assert.equal(await page.locator("#overview-logs [data-log]").count(), 1);
    assert.equal(await page.locator(`#overview-logs [data-log="${basename(good)}"]`).count(), 1);

    // Options that do not read: each log says so, and its figures stay.
    await page.click("#tab-options");
    await page.fill("#percentiles", "0");
    await page.click("#options-form button[type=submit]");
    await page.waitForFunction(() => document.body.dataset.state === "idle");
    const said = await page.locator(`#messages li[data-error-file="${basename(good)}"]`).textContent();
    assert.match(said, /percentiles: a list of percents/);
    assert.equal(await page.locator(`#overview-logs [data-log="${basename(good)}"]`).count(), 1);
    // The options are kept in the profile the other tests share.
    await page.fill("#percentiles", "");
    await page.click("#options-form button[type=submit]");
    await page.waitForFunction(() => document.body.dataset.state === "idle");
    await page.close();
  });
});

describe("Cancel", () => {
  it("ends the reading of a large log at once, and the page goes on", async () => {
    const big = join(scratch, "large.hml");
    const copy = readFileSync(logs[0]);
    writeFileSync(big, Buffer.concat(Array.from({ length: Math.ceil(400e6 / copy.length) }, () => copy)));
    const page = await openPage();
    await page.setInputFiles("#file-input", big);
    await page.waitForFunction(() => document.body.dataset.state === "busy");
    await page.waitForTimeout(300);
    const started = Date.now();
    await page.click("#cancel-button");
    await page.waitForFunction(() => document.body.dataset.state === "idle", null, { timeout: 2000 });
    assert.ok(Date.now() - started < 2000);
    assert.equal(await page.locator("#overview-logs [data-log]").count(), 0);
    rmSync(big);
    await openFiles(page, [logs[0]]);
    assert.equal(await page.locator("#overview-logs [data-log]").count(), 1);
    await page.close();
  });
});

describe("a log that changes while it is read", () => {
  it("gets a message, and the logs shown stay", async () => {
    const growing = join(scratch, "growing.hml");
    const copy = readFileSync(logs[0]);
    writeFileSync(growing, Buffer.concat(Array.from({ length: Math.ceil(400e6 / copy.length) }, () => copy)));
    const page = await openPage();
    await openFiles(page, [logs[0]]);
    await page.setInputFiles("#file-input", growing);
    await page.waitForFunction(() => document.body.dataset.state === "busy");
    appendFileSync(growing, copy);
    await page.waitForSelector('#messages li[data-error-file="growing.hml"]', { timeout: 120_000 });
    assert.match(await page.locator('#messages li[data-error-file="growing.hml"]').textContent(), /changed on disk/);
    assert.equal(await page.locator(`#overview-logs [data-log="${basename(logs[0])}"]`).count(), 1);
    rmSync(growing);
    // A new worker takes the next log.
    await openFiles(page, [logs[1]]);
    assert.equal(await page.locator("#overview-logs [data-log]").count(), 2);
    await page.close();
  });
});

describe("the keyboard alone", () => {
  it("opens a log and moves between the tabs", async () => {
    const page = await openPage();
    // Listened for before any key, so that the chooser cannot come before the listening.
    const chooser = page.waitForEvent("filechooser");
    const focused = () => page.evaluate(() => document.activeElement?.id ?? "");
    for (let i = 0; i < 10 && (await focused()) !== "open-button"; ++i) await page.keyboard.press("Tab");
    assert.equal(await focused(), "open-button");
    await page.keyboard.press("Enter");
    await (await chooser).setFiles(logs[0]);
    await page.waitForSelector(`#overview-logs [data-log="${basename(logs[0])}"]`);
    for (let i = 0; i < 10 && (await focused()) !== "tab-overview"; ++i) await page.keyboard.press("Tab");
    assert.equal(await focused(), "tab-overview");
    await page.keyboard.press("ArrowRight");
    assert.equal(await focused(), "tab-sessions");
    assert.equal(await page.isVisible("#sessions"), true);
    assert.equal(await page.isVisible("#overview"), false);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "sessions");
    await page.close();
  });
});

describe("pictures", { skip: !pictures }, () => {
  it("of each tab", async () => {
    const page = await openPage();
    const shown = [join(realLogs, "multi-session-5runs.hml"), join(root, "samples/sessions.hml")].filter(existsSync);
    await openFiles(page, shown);
    for (const tab of ["overview", "sessions", "options"]) {
      await page.click(`#tab-${tab}`);
      await page.screenshot({ path: join(pictures, `web-${tab}.png`), fullPage: false });
    }
    await page.close();
  });
});
