#pragma once

#include <QIcon>
#include <QString>

// An icon whose picture file is read when the icon is first drawn or measured, not when it is made: a
// toolbar's hidden buttons and those in its overflow menu never read theirs until they show. Drawn, it is
// the icon QIcon(file) gives, in every mode and size.
QIcon iconReadWhenFirstUsed(const QString& file);
