#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& programFolder, const QString& programName)
    : m_lock(std::make_unique<QLockFile>(lockPath(programFolder, programName)))
{
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (m_held)
        return true;
    m_held = m_lock->tryLock(0);
    // A lock that cannot be made at all (no writable runtime folder) must not keep the program from
    // starting: only a lock held by a live copy refuses.
    if (!m_held && m_lock->error() != QLockFile::LockFailedError)
        return true;
    return m_held;
}

QString SingleInstance::lockPath(const QString& programFolder, const QString& programName)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString canonical = QFileInfo(programFolder).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(base).filePath(QStringLiteral("%1-%2.lock").arg(programName, QString::fromLatin1(hash)));
}
