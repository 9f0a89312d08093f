#pragma once
// Captions that show a text exactly as written, where Qt would otherwise read
// part of it as markup: a file name may hold any of these characters.

#include <QString>

// For a tab: a lone "&" would mark the next letter as the tab's shortcut.
QString LiteralTabText(const QString& text);

// For a window caption: "[*]" would stand for the modified marker and vanish.
QString LiteralWindowTitle(const QString& text);
