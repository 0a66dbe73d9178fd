#include "platform/OneLineText.h"

#include <QComboBox>
#include <QLineEdit>

#include <limits>

namespace OneLineText {

namespace {

bool breaksTheLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString oneLine(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !breaksTheLine(text.at(i)))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    out.reserve(text.size());
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!breaksTheLine(c)) {
            out += c;
            continue;
        }
        out += QLatin1Char(' ');
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

QValidator::State Validator::validate(QString& input, int& pos) const
{
    const QString fixed = oneLine(input);
    if (fixed.size() != input.size()) {
        // Only a CR LF shortens the text: the caret keeps its place after what stood before it.
        pos = int(oneLine(input.left(pos)).size());
    }
    input = fixed;
    return Acceptable;
}

void keep(QLineEdit* box) { box->setValidator(new Validator(box)); }

void keep(QComboBox* box) { box->setValidator(new Validator(box)); }

void takeAnyLength(QLineEdit* box) { box->setMaxLength(std::numeric_limits<int>::max()); }

} // namespace OneLineText
