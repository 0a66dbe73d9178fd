#pragma once

#include <QString>

struct LastError;

// A settings file with the private-profile behaviour the program was written against:
// - section and key names match without regard to case;
// - a missing key gives the caller's default, a present empty value reads as empty;
// - blanks at either end of a value are not part of it;
// - a write replaces one entry in place, appends a new key to the end of its section and a new section
//   to the end of the file, and leaves every other byte as it was;
// - every read goes to the file, every write reaches it at once.
// Writes go through a temporary file and a rename, under a lock file that the editor and the Launcher
// share, so neither loses the other's entries and a crash never leaves half a file. A section, key or
// value holding a line break is refused: written raw it would add entries to the file.
class IniFile {
public:
    explicit IniFile(QString path, LastError* errors = nullptr);

    const QString& path() const { return m_path; }

    // The whole value (no width limit), or the default when the key is missing.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // The signed decimal number at the start of the value; 0 when it starts with anything else;
    // the default when the key is missing. Callers keep the 16 bits they need.
    int readInt(const QString& section, const QString& key, int def) const;
    // True when the key exists in the section.
    bool hasKey(const QString& section, const QString& key) const;
    // True when the section exists.
    bool hasSection(const QString& section) const;

    // Writes one entry. False (and the last-error record filled) when refused or when the file
    // could not be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    // The two number forms of the file: " 5" / "-5" (blank form) and "5" (plain form).
    bool writeNumber(const QString& section, const QString& key, long long value, bool blankForm = true);

    static QString blankForm(long long value);

    // How long a writer waits for the other program's lock before giving up.
    static constexpr int kLockTimeoutMs = 5000;

private:
    bool fail(const QString& what) const;

    QString m_path;
    LastError* m_errors;
};
