/*
 * Keeps one running copy per program and folder by means of a file lock. The constructor fixes the
 * lock's path, acquire() tries it and keeps the outcome, and sayIfUnchecked() turns a stored
 * failure into a message, so it has nothing to say before acquire() has run.
 */
#include "platform/files/SingleInstance.h"

#include "platform/files/FileLock.h"
#include "platform/Prompts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& programFolder, const QString& programName)
    : m_path(lockPath(programFolder, programName))
    , m_lock(std::make_unique<FileLock>())
{
}

// Defined here because the unique_ptr can delete a FileLock only where that type is complete.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (m_held)
        return true;
    const FileLock::Result result = m_lock->lock(m_path, 0);
    // Locked sets m_held and returns true, HeldElsewhere returns false, and Unavailable returns
    // true with m_held still false. So held() being false does not mean that the start was
    // refused.
    m_held = result == FileLock::Result::Locked;
    m_whyUnchecked = result == FileLock::Result::Unavailable ? m_lock->error() : QString();
    // A lock that cannot be made at all (no writable runtime folder) must not keep the program from
    // starting: only a lock held by a live copy refuses.
    return result != FileLock::Result::HeldElsewhere;
}

void SingleInstance::sayIfUnchecked(Prompts& prompts, const QString& shownName) const
{
    if (m_whyUnchecked.isEmpty())
        return;
    prompts.message(QStringLiteral("There's a problem here ... I couldn't use the lock ") + m_path + QStringLiteral(" (")
                        + m_whyUnchecked + QStringLiteral("), so I can't keep to one copy of ") + shownName
                        + QStringLiteral(" per program folder. I'm starting anyway, but please don't start ") + shownName
                        + QStringLiteral(" a second time from this folder while this copy runs."),
                    Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("One copy not checked"));
}

QString SingleInstance::lockPath(const QString& programFolder, const QString& programName)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // Made absolute so that a relative folder gives the same hash as its full path.
    const QString canonical = QFileInfo(programFolder).absoluteFilePath();
    // Sixteen hex digits keep the name short and free of path separators.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(base).filePath(QStringLiteral("%1-%2.lock").arg(programName, QString::fromLatin1(hash)));
}
