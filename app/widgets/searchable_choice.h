#pragma once
// A list of choices that finds its entries by any part of their text, as
// typed: a log can name a hundred columns.

#include <QComboBox>

// Typing shows the entries that contain the text, whatever its case; choosing
// one chooses it, and text that names none gives way to the entry chosen.
void MakeSearchable(QComboBox* choice);
