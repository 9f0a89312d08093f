#include "app/platform/saved_choices.h"

#include <QSettings>

namespace {

// Named here rather than after the application's title, which a test or a
// rebranded build may change.
QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korvale"), QStringLiteral("korvale"));
}

}  // namespace

QVariant SavedChoice(const QString& key, const QVariant& fallback) { return Settings().value(key, fallback); }

void SaveChoice(const QString& key, const QVariant& value) { Settings().setValue(key, value); }

void ForgetSavedChoices() { Settings().clear(); }
