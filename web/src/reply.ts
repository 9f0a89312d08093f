// What the analysis in the worker gives back for a log (web/native/page_reply.h),
// and what the page asks of it.

export interface PageFigure {
  figure: string; // korvale-cli's JSON key
  text: string; // written by the C++ formatter with the page's decimal separator
  value: number | null; // for sorting only, never shown
  percent?: string; // entries of the percentiles, with "."
  fps?: string; // entries of the time below, with "."
  label?: string; // that number with the page's decimal separator
}

export interface SessionReply {
  number: number;
  start: string | null;
  end: string | null;
  duration: string | null;
  durationSeconds: number | null;
  rows: number;
  columnLines: string;
  figures: PageFigure[];
  recorded: PageFigure[];
}

export interface LogReply {
  file: string;
  report: string; // korvale-cli's --json object of the log
  overview: { figures: PageFigure[]; columnLines: string; warning: string; notices: string[] };
  sessions: SessionReply[];
}

export interface FailureReply {
  file: string;
  error: string;
  line: number | null;
}

export type Reply = LogReply | FailureReply;

export function isFailure(reply: Reply): reply is FailureReply {
  return "error" in reply;
}

// The options of the Options tab. Drops count seconds, as the window's do.
export interface AnalysisOptions {
  dropFirstSeconds: number;
  dropLastSeconds: number;
  column: string;
  below: string;
  percentiles: string;
}

export const defaultOptions: AnalysisOptions = {
  dropFirstSeconds: 10,
  dropLastSeconds: 10,
  column: "auto",
  below: "30,60",
  percentiles: "",
};

export interface AnalyzeRequest {
  id: number;
  file: File;
  options: AnalysisOptions;
  separator: string;
}

export type WorkerMessage =
  | { kind: "ready" }
  | { kind: "progress"; id: number; done: number; total: number }
  | { kind: "reply"; id: number; reply: string }
  | { kind: "broken"; id: number; message: string };
