/*
 * Turns a text into plain lines, so that two texts can be compared as strings and a failed
 * comparison shows where they differ. The blocks of the QTextDocument and the paragraphs of
 * TextRuns are walked in step by index, and each run's text is cut from its block by adding up the
 * run lengths.
 */
#pragma once

#include <QBrush>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/RichText.h"

#include <string>

// Everything a text holds of its text and formats, readable in a failure: per paragraph its block format
// and its mark, then its runs of text with their formats.
inline std::string documentContent(const RichText& text)
{
    auto describe = [](const QTextFormat& f) {
        QStringList props;
        const auto all = f.properties();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QVariant& v = it.value();
            // Brushes and string lists get their own conversion because QVariant's toString does
            // not spell them out; a brush counts by its colour name alone.
            const QString value = v.typeId() == QMetaType::QBrush ? v.value<QBrush>().color().name()
                : v.typeId() == QMetaType::QStringList        ? v.toStringList().join(u'|')
                                                              : v.toString();
            props << QStringLiteral("%1=%2").arg(it.key()).arg(value);
        }
        return props.join(u',');
    };
    QStringList out;
    const TextRuns& runs = text.runs();
    int n = 0;
    for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next(), ++n) {
        if (n >= runs.paragraphCount()) {
            out << QStringLiteral("paragraph without runs");
            continue;
        }
        const TextRuns::Paragraph& p = runs.paragraph(n);
        out << QStringLiteral("paragraph {%1} {%2}").arg(describe(b.blockFormat()), describe(runs.format(p.mark)));
        int at = 0;
        for (const TextRuns::Run& r : p.runs) {
            out << QStringLiteral("  '%1' {%2}").arg(b.text().mid(at, r.length), describe(runs.format(r.format)));
            at += r.length;
        }
        // A block's length includes its paragraph separator: "abc" has length 4, so its runs must
        // add up to 3.
        if (at != b.length() - 1)
            out << QStringLiteral("  runs cover %1 of %2 characters").arg(at).arg(b.length() - 1);
    }
    return out.join(u'\n').toStdString();
}

