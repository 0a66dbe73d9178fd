#pragma once

#include <QString>

// The name a document carries until it is first saved.

// "untitled." followed by the extension.
QString untitledName(const QString& extension);
// The untitled document's path: the folder of the user's files joined to the name with one separator.
QString untitledPath(const QString& programFilesPath, const QString& extension);
// A document whose file name begins with "untitled" has never been saved.
bool isUntitled(const QString& fileName);
