#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts the events of one kind that one file of a folder has had since the watch began. The kernel
// queues the events, so the count is exact and needs no event loop; it merges an event with an unread
// one just like it, so a watch can take in other events too (`watched`) to keep the counted ones apart.
class FileEvents {
public:
    FileEvents(const QString& folder, const QString& name, uint32_t counted, uint32_t watched)
        : m_name(QFile::encodeName(name))
        , m_counted(counted)
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), counted | watched) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    bool watching() const { return m_fd >= 0; }

    int count()
    {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (const char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if ((event->mask & m_counted) && event->len > 0 && m_name == event->name)
                    ++m_count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    uint32_t m_counted;
    int m_fd;
    int m_count = 0;
};

// How often the file is put in place: created, or renamed over (an atomic rewrite).
class FileRewrites : public FileEvents {
public:
    FileRewrites(const QString& folder, const QString& name) : FileEvents(folder, name, IN_CREATE | IN_MOVED_TO, 0) {}
};

// How often the file is opened, for reading or writing.
class FileOpens : public FileEvents {
public:
    FileOpens(const QString& folder, const QString& name) : FileEvents(folder, name, IN_OPEN, IN_CLOSE) {}
};
