// The Overview of a log: the figures of all its sessions pooled, the column
// read and how it was chosen, the notices korvale-cli gives, and the
// recorder's own figures.

import { element, figureElement, findFigure } from "./figures";
import type { LogReply, PageFigure } from "./reply";

const kLabels: [string, string][] = [
  ["samples", "Samples"],
  ["minimum", "Minimum"],
  ["average", "Average"],
  ["maximum", "Maximum"],
  ["median", "Median"],
  ["low1", "1% low of rows"],
  ["low01", "0.1% low of rows"],
];
const kSmoothness: [string, string][] = [
  ["estLow1", "1% low (est.)"],
  ["estLow01", "0.1% low (est.)"],
  ["hitchRows", "Hitches (rows)"],
  ["hitchShare", "Hitches (share of rows)"],
];
const kRecorded: [string, string][] = [
  ["recorded.minimum", "Minimum"],
  ["recorded.average", "Average"],
  ["recorded.maximum", "Maximum"],
  ["recorded.low1", "1% low"],
  ["recorded.low01", "0.1% low"],
];

function addRow(list: HTMLElement, label: string, figure: PageFigure | undefined): void {
  const row = element("div", undefined, "figure");
  row.append(element("dt", label), figureElement(figure, "all", "dd"));
  list.append(row);
}

function recordedTable(log: LogReply): HTMLElement | null {
  const sessions = log.sessions.filter((session) => session.recorded.length > 0);
  if (sessions.length === 0) return null;
  const table = element("table", undefined, "recorded");
  table.append(element("caption", "The recorder's own figures, from each session's last row"));
  const head = table.createTHead().insertRow();
  for (const title of ["Session", ...kRecorded.map(([, label]) => label)]) head.append(element("th", title));
  const body = table.createTBody();
  for (const session of sessions) {
    const row = body.insertRow();
    row.append(element("th", String(session.number)));
    for (const [key] of kRecorded) {
      const cell = row.insertCell();
      cell.append(figureElement(findFigure(session.recorded, key), String(session.number)));
    }
  }
  return table;
}

export function overviewSection(log: LogReply): HTMLElement {
  const section = element("section", undefined, "log");
  section.dataset.log = log.file;
  section.append(element("h2", log.file));
  if (log.overview.warning) {
    const warning = element("p", undefined, "warning");
    warning.setAttribute("role", "alert");
    warning.append(element("strong", "Warning: "), log.overview.warning);
    section.append(warning);
  }
  if (log.overview.notices.length > 0) {
    const notices = element("ul", undefined, "notices");
    for (const notice of log.overview.notices) notices.append(element("li", notice));
    section.append(notices);
  }
  const figures = log.overview.figures;
  const list = element("dl", undefined, "figures");
  for (const [key, label] of kLabels) addRow(list, label, findFigure(figures, key));
  for (const entry of figures.filter((figure) => figure.figure === "percentiles"))
    addRow(list, `${entry.label}% low of rows`, entry);
  for (const [key, label] of kSmoothness) addRow(list, label, findFigure(figures, key));
  for (const entry of figures.filter((figure) => figure.figure === "below"))
    addRow(list, `Time below ${entry.label} FPS`, entry);
  section.append(list);
  section.append(element("p", log.overview.columnLines, "column-lines"));
  const recorded = recordedTable(log);
  if (recorded) section.append(recorded);
  // korvale-cli's --json object of the log, byte for byte: for scripts, and for the tests that compare the two.
  // Filled when opened: the object of a log of thousands of sessions is megabytes of text.
  const json = element("details", undefined, "json");
  const report = element("pre", undefined, "report");
  json.addEventListener("toggle", () => {
    if (json.open && !report.textContent) report.textContent = log.report;
  });
  json.append(element("summary", "As korvale-cli --json writes it"), report);
  section.append(json);
  return section;
}
