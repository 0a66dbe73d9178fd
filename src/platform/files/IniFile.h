#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

struct LastError;

// A settings file with the private-profile behaviour the program was written against:
// - section and key names match without regard to case;
// - a missing key gives the caller's default, a present empty value reads as empty;
// - blanks at either end of a value are not part of it;
// - a write replaces one entry in place, appends a new key to the end of its section and a new section
//   to the end of the file, and leaves every other byte as it was;
// - every read sees the file as it stands, every write reaches it at once (a read of a file that has not
//   changed since it was last read, by its device, inode, size and times, reuses that read's parse);
// - a write, single or batched, that leaves every entry as it read already does not touch the file.
// Writes go through a temporary file and a rename, under a lock file that the editor and the Launcher
// share, so neither loses the other's entries and a crash never leaves half a file. A section, key or
// value holding a line break is refused: written raw it would add entries to the file.
// The file is written in UTF-8 (ASCII keeps its bytes) and read as UTF-8 when it is valid UTF-8, else as
// Windows-1252, so names in any script survive and files written on Windows still read right.
// A file whose owner may not write it is never replaced, whoever runs the program.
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

    // A section's entries read in one pass over the file, each found as readString and readInt find it:
    // for a long section, one read instead of one pass over the file per key.
    class Section {
    public:
        QString readString(const QString& key, const QString& def) const;
        int readInt(const QString& key, int def) const;

    private:
        friend class IniFile;
        QHash<QString, QString> m_values; // by the key case-folded, the first entry of each key
    };
    Section readSection(const QString& section) const;

    // Whether the file can hold the entry: false (and the refusal recorded as a write's) when any part of
    // it holds a line break. A caller about to rearrange several entries asks first, so that a refusal
    // leaves them all as they were.
    bool mayHold(const QString& section, const QString& key, const QString& value) const;
    // Writes one entry. False (and the last-error record filled) when refused or when the file
    // could not be written. Inside a batch the entry waits for the batch's rewrite.
    bool writeString(const QString& section, const QString& key, const QString& value);
    // The two number forms of the file: " 5" / "-5" (blank form) and "5" (plain form).
    bool writeNumber(const QString& section, const QString& key, long long value, bool blankForm = true);

    static QString blankForm(long long value);

    // Several writes as one: the lock is taken and the file read once when the batch starts, every write
    // and read of the same file in this program works on that content meanwhile, and the file is
    // rewritten once, atomically, by commit() or when the batch ends. The other program waits for the
    // lock meanwhile, so it never loses a batch's entries nor they its. A batch started while another
    // is open on the file joins it.
    class Batch {
    public:
        explicit Batch(IniFile& ini);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Rewrites the file when anything changed and ends the batch. False (and recorded) when the
        // lock could not be had, the file could not be read or written, or a write was refused.
        bool commit();

    private:
        IniFile& m_ini;
        bool m_done = false;
    };

    // Why the file at the path cannot be read as a settings file (a folder, a FIFO, a device, no
    // permission, a size past a settings file's bound), in words for a message; empty when it can, or when
    // there is no file (all defaults).
    static QString whyUnreadable(const QString& path);
    // No write reaches the file at the path for the rest of the run: a program that could not read its
    // settings runs on defaults and must not write them over what it could not read.
    static void holdWrites(const QString& path);
    // The lock file beside a settings file that both programs take around a rewrite.
    static QString lockPath(const QString& path);

    // How long a writer waits for the other program's lock before giving up.
    static constexpr int kLockTimeoutMs = 5000;

    struct Content;

private:
    bool fail(const QString& what) const;
    std::shared_ptr<Content> openBatch() const;
    Content* batch() const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    bool store(const Content& content);

    QString m_path;
    LastError* m_errors;
    std::shared_ptr<Content> m_batch; // the content of the batch this IniFile started
};
