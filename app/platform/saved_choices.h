#pragma once
// What the user chose that the window keeps from one run to the next, such
// as the Sessions table's columns: in the user's configuration folder
// (korvale/korvale.conf there), never beside a log.

#include <QString>
#include <QVariant>

// The value saved under `key`, or `fallback` where none is.
QVariant SavedChoice(const QString& key, const QVariant& fallback = {});
void SaveChoice(const QString& key, const QVariant& value);
// Every choice saved, as on a first run.
void ForgetSavedChoices();
