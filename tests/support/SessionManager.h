#pragma once

// The tests' own X session manager (tests/support/session-manager), run as a desktop runs its own: the
// programs the test starts with environment() connect to it, and the test sends it the requests a
// log-out sends and reads back what the programs answered.
#include "support/UserInput.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class SessionManager {
public:
    explicit SessionManager(const QString& program, const QString& folder) : m_folder(folder)
    {
        m_process.setProgram(program);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (m_process.waitForStarted(10000) && waitFor(QStringLiteral("listening "), 10000))
            m_address = m_lines.last().mid(QStringLiteral("listening ").size());
    }
    ~SessionManager()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    bool isUp() const { return !m_address.isEmpty(); }

    // Ends the manager outright (SIGKILL), as a crash ends it: it says nothing to its clients, who find
    // only their connection closed.
    void killOutright()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // What a program started in this session has in its environment. No cookie file: the manager
    // takes whoever reaches its socket.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SESSION_MANAGER"), m_address);
        env.insert(QStringLiteral("ICEAUTHORITY"), m_folder + QStringLiteral("/no-ice-authority"));
        return env;
    }

    // One command: "save global 1 any", "die", "cancel".
    void send(const QString& command)
    {
        m_process.write(command.toLatin1() + '\n');
        m_process.waitForBytesWritten(5000);
    }

    // Waits until the manager has reported a line beginning with `start` that the test has not yet
    // taken; takes it and every line before it. False when none comes within `ms`.
    [[nodiscard]] bool waitFor(const QString& start, int ms = 30000)
    {
        return UserInput::waitFor(
            [&] {
                read();
                for (qsizetype i = m_taken; i < m_lines.size(); ++i)
                    if (m_lines[i].startsWith(start)) {
                        m_taken = i + 1;
                        return true;
                    }
                return false;
            },
            ms);
    }

    // How many lines the manager has reported so far, and the lines from such a count on.
    qsizetype lineCount()
    {
        read();
        return m_lines.size();
    }
    QStringList linesFrom(qsizetype from)
    {
        read();
        return m_lines.mid(from);
    }
    // Everything the manager reported, for a failure's message.
    QString log()
    {
        read();
        return m_lines.join(QStringLiteral(" | "));
    }

private:
    void read()
    {
        m_process.waitForReadyRead(0);
        m_pending += m_process.readAllStandardOutput();
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            m_lines << QString::fromLatin1(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
    }

    QString m_folder;
    QProcess m_process;
    QString m_address;
    QByteArray m_pending;
    QStringList m_lines;
    qsizetype m_taken = 0;
};
