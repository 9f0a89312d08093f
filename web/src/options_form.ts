// The Options tab: drops in seconds (as the window has them), the column,
// the time-below thresholds and the percentiles, kept in the browser's local
// storage where it allows that (some refuse it to a page from file://: then
// they last for the visit).

import { type AnalysisOptions, defaultOptions } from "./reply";

const kStorageKey = "korvale.options";

export function loadOptions(): AnalysisOptions {
  try {
    const stored = window.localStorage.getItem(kStorageKey);
    if (stored) return { ...defaultOptions, ...(JSON.parse(stored) as Partial<AnalysisOptions>) };
  } catch {
    // No storage here: the defaults.
  }
  return { ...defaultOptions };
}

function saveOptions(options: AnalysisOptions): void {
  try {
    window.localStorage.setItem(kStorageKey, JSON.stringify(options));
  } catch {
    // No storage here: the options last for the visit.
  }
}

function field(form: HTMLFormElement, name: string): HTMLInputElement {
  return form.elements.namedItem(name) as HTMLInputElement;
}

export function showOptions(form: HTMLFormElement, options: AnalysisOptions): void {
  field(form, "dropFirstSeconds").value = String(options.dropFirstSeconds);
  field(form, "dropLastSeconds").value = String(options.dropLastSeconds);
  field(form, "column").value = options.column;
  field(form, "below").value = options.below;
  field(form, "percentiles").value = options.percentiles;
}

// The options in the form, kept; the analysis says what does not read.
export function readOptions(form: HTMLFormElement): AnalysisOptions {
  const seconds = (name: string) => {
    const value = Number.parseInt(field(form, name).value, 10);
    return Number.isFinite(value) && value >= 0 ? value : 0;
  };
  const options: AnalysisOptions = {
    dropFirstSeconds: seconds("dropFirstSeconds"),
    dropLastSeconds: seconds("dropLastSeconds"),
    column: field(form, "column").value.trim() || "auto",
    below: field(form, "below").value.trim(),
    percentiles: field(form, "percentiles").value.trim(),
  };
  saveOptions(options);
  return options;
}
