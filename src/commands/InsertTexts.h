#pragma once

#include <QString>
#include <QStringList>

// The texts the Insert menu puts into a document, built without a window.
namespace InsertTexts {

// The three lines of a heading block, without line ends: a rule of "Rem " and as many hyphens as the
// heading has characters plus 20, "Rem " with ten blanks and the heading, and the rule again.
QStringList headingBlock(const QString& heading);

// A Rem statement from what the one-line prompt left ("hello " gives "Rem hello ").
QString remStatement(const QString& promptText);

// The Quick tip item's message box.
QString quickTipTitle();
QString quickTipText();

} // namespace InsertTexts
