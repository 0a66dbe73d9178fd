/*
 * One shared prefix both builds the default names and recognises them later.
 */
#include "document/UntitledNames.h"

#include "platform/ProcessRunner.h"

namespace {
const QString kUntitled = QStringLiteral("untitled");
} // namespace

QString untitledName(const QString& extension) { return kUntitled + u'.' + extension; }

QString untitledPath(const QString& programFilesPath, const QString& extension)
{
    return ProcessRunner::JoinPath(programFilesPath, untitledName(extension));
}

// Ignores case and the rest, so "Untitled2.txt" matches; a path with folders before it does not.
bool isUntitled(const QString& fileName) { return fileName.startsWith(kUntitled, Qt::CaseInsensitive); }
