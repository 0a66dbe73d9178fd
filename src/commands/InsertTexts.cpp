/*
 * Assembles the heading block and the Rem statement as plain strings on a shared "Rem " prefix,
 * leaving line ends, colour and placement to the caller.
 */
#include "commands/InsertTexts.h"

namespace InsertTexts {

namespace {
const QString kRem = QStringLiteral("Rem ");
constexpr int kRuleExtra = 20;
constexpr int kHeadingIndent = 10;
} // namespace

QStringList headingBlock(const QString& heading)
{
    // For "Guns" the rule is "Rem " and 24 hyphens, 28 characters. The middle line has 18, so the
    // rule reaches ten past the heading.
    const QString rule = kRem + QString(heading.size() + kRuleExtra, QLatin1Char('-'));
    return {rule, kRem + QString(kHeadingIndent, QLatin1Char(' ')) + heading, rule};
}

QString remStatement(const QString& promptText)
{
    return kRem + promptText;
}

QString quickTipTitle()
{
    return QStringLiteral("Here's a quick tip - use the ESC key");
}

QString quickTipText()
{
    return QStringLiteral(
        "You can bring this menu up in your files by pressing the ESC key - it's much quicker that way. And don't "
        "forget there's a menu on the right hand mouse button as well. Now all I need to be able to do is to find "
        "some way of generating a mug of coffee and some biscuits on either of them! Yes, I really do need medical "
        "help, why do you ask?!!");
}

} // namespace InsertTexts
