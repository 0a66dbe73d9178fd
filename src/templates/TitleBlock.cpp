/*
 * Builds the Rem lines that frame a file's details as plain strings, without a window or stored
 * state. The work meets in block: it sets rulers above and below the fields and passes their texts
 * through centredRemLine, which asks centringBlanks how far to indent. Comments are first split by
 * commentLines and get a closing ruler of their own. The hardware text is made separately by
 * GetHardwareNames and reaches block as one of the fields.
 */
#include "templates/TitleBlock.h"

#include <array>

namespace TitleBlock {

namespace {

// The texts of the hardware line by setting value.
constexpr std::array<const char*, 5> kSticks = {"F22 Pro", "F-16 FLCS", "P FCS", "Top Gun", "FCS"};
constexpr std::array<const char*, 4> kThrottles = {", no throttle", ", TQS", ", WCS MkII", ", WCS"};
constexpr std::array<const char*, 3> kRudders = {", no rudders.", ", Elite rudders.", ", RCS."};

template <std::size_t N>
QString pick(const std::array<const char*, N>& texts, int value)
{
    // A negative value is turned away before the cast to an unsigned index. With the four throttle
    // texts, 3 gives ", WCS" and 4 gives an empty string.
    if (value < 0 || std::size_t(value) >= N)
        return QString();
    return QString::fromLatin1(texts[std::size_t(value)]);
}

constexpr int kLineWidth = 52;
// A text this long or longer fills the line by itself.
constexpr int kNoBlanksFrom = 46;

const QString kRem = QStringLiteral("Rem");
const QString kPrefix = QStringLiteral("Rem ");
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

QString ruler() { return kPrefix + QString(48, QLatin1Char('#')); }

QString GetHardwareNames(int joyName, int throttleName, int rudderName)
{
    return pick(kSticks, joyName) + pick(kThrottles, throttleName) + pick(kRudders, rudderName);
}

int centringBlanks(qsizetype length)
{
    if (length >= kNoBlanksFrom)
        return 0;
    // Twice the blanks wanted, so a half shows as an odd number: length 5 leaves 47, lower is 23
    // and odd, so 24 comes back; length 7 leaves 45 and keeps 22.
    const int twice = kLineWidth - int(length);
    const int lower = twice / 2;
    // A half goes to the even neighbour: 23.5 gives 24, 22.5 gives 22.
    if (twice % 2 == 0 || lower % 2 == 0)
        return lower;
    return lower + 1;
}

QString centredRemLine(const QString& text)
{
    return kPrefix + QString(centringBlanks(text.size()), QLatin1Char(' ')) + text;
}

QStringList commentLines(const QString& comments)
{
    QStringList lines = comments.split(kLineEnd);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        lines[i] += kLineEnd;
    return lines;
}

QStringList block(const Fields& f)
{
    QStringList out{
        ruler(),
        kRem,
        centredRemLine(f.fileName + QStringLiteral(" for ") + f.program),
        kRem,
        centredRemLine(QStringLiteral("by ") + f.author),
        kRem,
        centredRemLine(QStringLiteral("last modified: ") + f.lastModified),
        kRem,
        centredRemLine(QStringLiteral("For: ") + f.hardware + QStringLiteral(" combination")),
        kRem,
        ruler(),
    };
    if (!f.comments.isEmpty()) {
        // A comment line is centred with its line end counted, as it is inserted with it.
        for (const QString& line : commentLines(f.comments)) {
            // The line end's two characters can cost a blank: "abcd" gets 23 blanks as an inner
            // line and 24 as the last.
            QString centred = centredRemLine(line);
            if (centred.endsWith(kLineEnd))
                centred.chop(kLineEnd.size());
            out << centred;
        }
        out << kRem << ruler();
    }
    out << QString();
    return out;
}

} // namespace TitleBlock
