// The Sessions table of a log: a row per session with its figures, sorted
// by any column, and copied as tab-separated text.

import { element, figureElement, findFigure } from "./figures";
import type { LogReply, SessionReply } from "./reply";

interface Column {
  title: string;
  cell(session: SessionReply): HTMLElement | string;
  sortKey(session: SessionReply): number | string | null;
}

function figureColumn(title: string, key: string, entry?: { percent?: string; fps?: string }): Column {
  const find = (session: SessionReply) =>
    entry
      ? session.figures.find((f) => f.figure === key && f.percent === entry.percent && f.fps === entry.fps)
      : findFigure(session.figures, key);
  return {
    title,
    cell: (session) => figureElement(find(session), String(session.number)),
    sortKey: (session) => find(session)?.value ?? null,
  };
}

function columnsOf(log: LogReply): Column[] {
  const first = log.sessions[0]?.figures ?? [];
  const columns: Column[] = [
    { title: "Session", cell: (s) => String(s.number), sortKey: (s) => s.number },
    { title: "Start", cell: (s) => s.start ?? "unknown", sortKey: (s) => s.start },
    { title: "Duration", cell: (s) => s.duration ?? "unknown", sortKey: (s) => s.durationSeconds },
    { title: "Rows", cell: (s) => String(s.rows), sortKey: (s) => s.rows },
    figureColumn("Samples", "samples"),
    figureColumn("Minimum", "minimum"),
    figureColumn("Average", "average"),
    figureColumn("Maximum", "maximum"),
    figureColumn("Median", "median"),
    figureColumn("1% low", "low1"),
    figureColumn("0.1% low", "low01"),
  ];
  for (const entry of first.filter((f) => f.figure === "percentiles"))
    columns.push(figureColumn(`${entry.label}% low`, "percentiles", { percent: entry.percent ?? "" }));
  columns.push(figureColumn("1% low (est.)", "estLow1"), figureColumn("0.1% low (est.)", "estLow01"));
  columns.push(figureColumn("Hitches", "hitchRows"), figureColumn("Hitch share", "hitchShare"));
  for (const entry of first.filter((f) => f.figure === "below"))
    columns.push(figureColumn(`Below ${entry.label} FPS`, "below", { fps: entry.fps ?? "" }));
  return columns;
}

// Rows made at first: a log of thousands of short sessions would keep the page
// busy for seconds with all of them; the rest come on asking.
const kFirstRows = 500;

function compare(a: number | string | null, b: number | string | null): number {
  if (a === b) return 0;
  if (a === null) return 1; // sessions without the figure go last
  if (b === null) return -1;
  return a < b ? -1 : 1;
}

export function tableText(table: HTMLTableElement): string {
  return Array.from(table.rows, (row) =>
    Array.from(row.cells, (cell) => (cell.textContent ?? "").replace(/[\t\n]/g, " ").trim()).join("\t"),
  ).join("\n");
}

async function copyText(text: string, status: HTMLElement): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Some browsers keep the clipboard from a page opened from disk: the old way still works there.
    const area = element("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
  }
  status.textContent = "Copied.";
}

export function sessionsSection(log: LogReply): HTMLElement {
  const section = element("section", undefined, "log");
  section.dataset.log = log.file;
  section.append(element("h2", log.file));
  const columns = columnsOf(log);
  const table = element("table", undefined, "sessions");
  table.append(element("caption", `Sessions of ${log.file}`));
  const headRow = table.createTHead().insertRow();
  const body = table.createTBody();
  let order = log.sessions.slice();
  let sortedBy = 0;
  let ascending = true;
  let shown = kFirstRows;
  const more = element("button", "Show every session", "more");
  more.type = "button";
  more.addEventListener("click", () => {
    shown = Infinity;
    fill();
  });
  const fill = () => {
    body.replaceChildren();
    for (const session of order.slice(0, shown)) {
      const row = body.insertRow();
      for (const column of columns) row.insertCell().append(column.cell(session));
    }
    more.hidden = order.length <= shown;
    headRow.querySelectorAll("th").forEach((th, index) => {
      th.setAttribute("aria-sort", index === sortedBy ? (ascending ? "ascending" : "descending") : "none");
    });
  };
  columns.forEach((column, index) => {
    const th = element("th");
    th.scope = "col";
    const button = element("button", column.title, "sort");
    button.type = "button";
    button.addEventListener("click", () => {
      ascending = sortedBy === index ? !ascending : true;
      sortedBy = index;
      order = log.sessions.slice().sort((a, b) => {
        const result = compare(column.sortKey(a), column.sortKey(b));
        return ascending || result === 0 ? result : -result;
      });
      fill();
    });
    th.append(button);
    headRow.append(th);
  });
  fill();
  const status = element("span", undefined, "status");
  status.setAttribute("role", "status");
  const copy = element("button", "Copy as TSV");
  copy.type = "button";
  copy.addEventListener("click", () => void copyText(tableText(table), status));
  const tools = element("div", undefined, "tools");
  tools.append(copy, status);
  const scroller = element("div", undefined, "scroller");
  scroller.append(table);
  section.append(tools, scroller, more);
  return section;
}
