// The page: opening logs (drop or choose), the worker that reads them, and
// the tabs that show the results. Every number shown is text the C++ wrote.

import { AnalysisQueue } from "./analysis_queue";
import { element } from "./figures";
import { loadOptions, readOptions, showOptions } from "./options_form";
import { overviewSection } from "./overview";
import { type AnalysisOptions, isFailure, type LogReply, type Reply } from "./reply";
import { sessionsSection } from "./sessions_table";

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

// The decimal separator of the browser's language, as the window takes the locale's.
function decimalSeparator(): string {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = parts.find((part) => part.type === "decimal")?.value ?? ".";
  return decimal.length === 1 ? decimal : ".";
}

const fileInput = byId<HTMLInputElement>("file-input");
const openButton = byId<HTMLButtonElement>("open-button");
const cancelButton = byId<HTMLButtonElement>("cancel-button");
const progress = byId<HTMLProgressElement>("progress");
const progressLabel = byId<HTMLElement>("progress-label");
const messages = byId<HTMLUListElement>("messages");
const overview = byId<HTMLElement>("overview-logs");
const sessions = byId<HTMLElement>("sessions-logs");
const optionsForm = byId<HTMLFormElement>("options-form");
const emptyNotes = document.querySelectorAll<HTMLElement>(".empty");

// The logs open, by name, in the order opened; a log opened again takes its place.
const files = new Map<string, File>();
const replies = new Map<string, LogReply>();
let options: AnalysisOptions = loadOptions();
showOptions(optionsForm, options);

function say(file: string, message: string): void {
  const item = element("li");
  item.dataset.errorFile = file;
  item.append(element("strong", file), `: ${message}`);
  const dismiss = element("button", "Dismiss", "dismiss");
  dismiss.type = "button";
  dismiss.setAttribute("aria-label", `Dismiss the message about ${file}`);
  dismiss.addEventListener("click", () => item.remove());
  item.append(" ", dismiss);
  messages.append(item);
}

function render(): void {
  overview.replaceChildren(...Array.from(replies.values(), overviewSection));
  sessions.replaceChildren(...Array.from(replies.values(), sessionsSection));
  emptyNotes.forEach((note) => (note.hidden = replies.size > 0));
}

function setBusy(busy: boolean): void {
  document.body.dataset.state = busy ? "busy" : "idle";
  cancelButton.disabled = !busy;
  progress.hidden = !busy;
  if (!busy) progressLabel.textContent = "";
}

const queue = new AnalysisQueue(
  {
    ready() {
      document.body.dataset.worker = "ready";
    },
    progress(file, done, total) {
      setBusy(true);
      progress.value = total > 0 ? Math.round((done / total) * 1000) : 0;
      progressLabel.textContent = `Reading ${file.name}`;
    },
    reply(file, text) {
      const reply = JSON.parse(text) as Reply;
      // The message says at which line where korvale-cli's does.
      if (isFailure(reply)) return say(file.name, reply.error);
      files.set(file.name, file);
      replies.set(file.name, reply);
      render();
    },
    // The browser refuses to read on from a file changed on disk since it was chosen (a recorder still writing it).
    broken(file, message) {
      say(file.name, `changed on disk or could not be read while it was read (${message}); what was shown stays: open it again to read it anew`);
    },
    idle() {
      setBusy(false);
    },
  },
  decimalSeparator(),
);

function open(list: File[]): void {
  if (list.length === 0) return;
  queue.add(list, options);
}

openButton.addEventListener("click", () => fileInput.click());
fileInput.addEventListener("change", () => {
  open(Array.from(fileInput.files ?? []));
  fileInput.value = "";
});
cancelButton.addEventListener("click", () => {
  queue.cancel();
  progressLabel.textContent = "Cancelled.";
});

// A drop anywhere on the page opens the logs; a folder dropped opens the files in it.
async function droppedFiles(transfer: DataTransfer): Promise<File[]> {
  const found: File[] = [];
  const folders: FileSystemDirectoryEntry[] = [];
  for (const item of Array.from(transfer.items)) {
    const entry = item.webkitGetAsEntry?.();
    if (entry?.isDirectory) folders.push(entry as FileSystemDirectoryEntry);
    else {
      const file = item.getAsFile();
      if (file) found.push(file);
    }
  }
  for (const folder of folders) {
    const entries = await new Promise<FileSystemEntry[]>((resolve) => folder.createReader().readEntries(resolve, () => resolve([])));
    for (const entry of entries.filter((e): e is FileSystemFileEntry => e.isFile))
      found.push(await new Promise<File>((resolve, reject) => entry.file(resolve, reject)));
  }
  return found;
}

document.addEventListener("dragover", (event) => {
  event.preventDefault();
  document.body.classList.add("dragging");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
document.addEventListener("drop", (event) => {
  event.preventDefault();
  document.body.classList.remove("dragging");
  if (event.dataTransfer) void droppedFiles(event.dataTransfer).then(open);
});

optionsForm.addEventListener("submit", (event) => {
  event.preventDefault();
  options = readOptions(optionsForm);
  byId<HTMLElement>("options-status").textContent = "Applied.";
  // Analysed again with the new options; the results shown stay until each new one comes.
  open(Array.from(files.values()));
});

// Tabs: arrow keys move between them, as screen readers expect of a tab list.
const tabs = Array.from(document.querySelectorAll<HTMLButtonElement>("[role=tab]"));
function choose(tab: HTMLButtonElement): void {
  for (const other of tabs) {
    const chosen = other === tab;
    other.setAttribute("aria-selected", String(chosen));
    other.tabIndex = chosen ? 0 : -1;
    byId<HTMLElement>(other.getAttribute("aria-controls") ?? "").hidden = !chosen;
  }
}
tabs.forEach((tab, index) => {
  tab.addEventListener("click", () => choose(tab));
  tab.addEventListener("keydown", (event) => {
    const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
    if (step === 0) return;
    const next = tabs[(index + step + tabs.length) % tabs.length];
    if (next) {
      choose(next);
      next.focus();
    }
  });
});
byId<HTMLElement>("version").textContent = document.documentElement.dataset.version ?? "";
setBusy(false);
