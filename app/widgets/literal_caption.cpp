/*
 * Doubles the marks Qt would act on, in a copy of the text: "R&D" becomes "R&&D".
 */
#include "app/widgets/literal_caption.h"

// Qt shows "&&" as "&" and "[*][*]" as "[*]".

QString LiteralTabText(const QString& text) {
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

QString LiteralWindowTitle(const QString& text) {
    QString escaped = text;
    return escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
