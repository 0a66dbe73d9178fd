#pragma once

#include <QBrush>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <string>

// Everything a document holds of its text and formats, readable in a failure: per paragraph its block and
// character formats, then its pieces of text with their formats.
inline std::string documentContent(const QTextDocument& doc)
{
    auto describe = [](const QTextFormat& f) {
        QStringList props;
        const auto all = f.properties();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QVariant& v = it.value();
            const QString value = v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color().name()
                : v.typeId() == QMetaType::QStringList        ? v.toStringList().join(u'|')
                                                              : v.toString();
            props << QStringLiteral("%1=%2").arg(it.key()).arg(value);
        }
        return props.join(u',');
    };
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out << QStringLiteral("paragraph {%1} {%2}").arg(describe(b.blockFormat()), describe(b.charFormat()));
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out << QStringLiteral("  '%1' {%2}").arg(it.fragment().text(), describe(it.fragment().charFormat()));
    }
    return out.join(u'\n').toStdString();
}

