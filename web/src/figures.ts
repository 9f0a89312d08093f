// A figure on the page: its text as the C++ wrote it, and the attributes
// that tests and users' scripts read it by (data-figure, data-session,
// data-percent, data-fps). Keep them stable.

import type { PageFigure } from "./reply";

export function figureElement(figure: PageFigure | undefined, session: string, tag = "span"): HTMLElement {
  const element = document.createElement(tag);
  if (!figure) return element;
  element.textContent = figure.text;
  element.dataset.figure = figure.figure;
  element.dataset.session = session;
  if (figure.percent !== undefined) element.dataset.percent = figure.percent;
  if (figure.fps !== undefined) element.dataset.fps = figure.fps;
  return element;
}

export function findFigure(figures: PageFigure[], key: string): PageFigure | undefined {
  return figures.find((figure) => figure.figure === key);
}

export function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  text?: string,
  className?: string,
): HTMLElementTagNameMap[K] {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}
