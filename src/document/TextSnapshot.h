#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedData>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>

#include <memory>
#include <vector>

class QTextBlock;
class RichText;

// Every character and block format a document has used, each kept once. Ids only grow, so a
// snapshot taken long ago still reads its formats from the same table.
class FormatTable {
public:
    int intern(const QTextFormat& format);
    const QTextFormat& at(int id) const { return m_formats[static_cast<size_t>(id)]; }
    int size() const { return static_cast<int>(m_formats.size()); }

private:
    std::vector<QTextFormat> m_formats;
};

// One paragraph as a snapshot holds it: its text and its formats as ids of a FormatTable.
// Never changed once made, so snapshots holding the same paragraph share one copy.
struct SnapshotLine : QSharedData {
    struct Run {
        qint32 length;
        qint32 format;
        bool operator==(const Run&) const = default;
    };
    QString text;
    qint32 blockFormat = 0;
    qint32 blockCharFormat = 0; // what typing into the empty paragraph would get
    std::vector<Run> runs;      // the colour runs, in order; their lengths add up to the text's

    bool sameAs(const SnapshotLine& other) const
    {
        return blockFormat == other.blockFormat && blockCharFormat == other.blockCharFormat && runs == other.runs
            && text == other.text;
    }
};
using SnapshotLinePtr = QExplicitlySharedDataPointer<const SnapshotLine>;

// A document's paragraphs in shared chunks of about a hundred: copying the list copies a short list
// of chunks, and changing a paragraph copies one chunk, so a snapshot per keystroke stays cheap.
class LineList {
public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void assign(const QList<SnapshotLinePtr>& lines);
    // Replaces `count` paragraphs from `first` by `with`.
    void replace(qsizetype first, qsizetype count, const QList<SnapshotLinePtr>& with);
    QList<SnapshotLinePtr> flat() const;
    template <typename F>
    void forEach(F f) const
    {
        for (const auto& chunk : m_chunks)
            for (const auto& line : chunk)
                f(line);
    }
    qsizetype chunkCount() const { return m_chunks.size(); }

private:
    void appendChunks(QList<QList<SnapshotLinePtr>>& to, const QList<SnapshotLinePtr>& lines) const;
    QList<QList<SnapshotLinePtr>> m_chunks; // never an empty chunk
    qsizetype m_size = 0;
};

// The whole document at one moment, with the caret (in the box's CR LF arithmetic). Copying one is
// cheap: the paragraphs are shared with the document's mirror and with the other snapshots.
class TextSnapshot {
public:
    TextSnapshot() = default; // no text, caret 0

    int caret() const { return m_caret; }
    void setCaret(int caret) { m_caret = caret; }

    bool isEmpty() const;
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // The paragraphs joined by CR LF, as the box's Text reads.
    QString plainText() const;
    // The same text with the same formats (the caret aside).
    bool sameContent(const TextSnapshot& other) const;

    // What this snapshot alone holds in memory, counting shared paragraphs in full.
    qint64 bytes() const;

private:
    friend class DocumentMirror;
    LineList m_lines;
    std::shared_ptr<const FormatTable> m_formats;
    int m_caret = 0;
};

// Keeps a compact copy of a text (its document and its runs) up to date paragraph by paragraph as it changes,
// so that taking a snapshot costs a copy of a list of shared paragraphs, not a read of the document.
// Restoring rewrites only the paragraphs that differ, in one edit. An edit of many paragraphs (a whole
// file loaded, formatted or coloured) is not read at once: the copy is read whole when it is next used,
// so a run of such edits costs one read.
class DocumentMirror : public QObject {
public:
    explicit DocumentMirror(QObject* parent = nullptr);

    // Follows this text from now on (reads it whole once); nullptr lets go.
    void attach(RichText* text);
    QTextDocument* document() const { return m_document; }

    TextSnapshot capture(int caret);

    // The paragraphs of a document as the code that has just written the whole of it knows them: each
    // paragraph's text and its character runs, with their formats as indexes into `formats` (the very
    // formats written, so equal to the document's). Zero-length runs are skipped, neighbours of one
    // format joined, as a read joins them.
    struct Written {
        struct Run {
            int length;
            int format;
        };
        struct Paragraph {
            QString text;
            std::vector<Run> runs;
            // The format (index into `formats`) the paragraph's mark was written with, which typing into
            // it empty would take; -1 when the writer does not know it and the document is asked.
            int markFormat = -1;
        };
        QList<QTextCharFormat> formats;
        QList<Paragraph> paragraphs;
    };
    // Takes those paragraphs instead of reading the document back after a write of the whole of it; the
    // paragraph formats are taken from the document, which keeps them cheaply. When the paragraphs do not
    // add up to the document's (count, lengths), the document is read as before. Returns whether taken.
    bool adopt(Written&& written);
    // Makes the document hold the snapshot's text and formats. The caller sets the caret.
    void restore(const TextSnapshot& snapshot);

    int lineCount();
    // How often a whole read was needed (on attaching, after edits of many paragraphs, or when a change
    // report did not add up).
    int fullReads() const { return m_fullReads; }

private:
    void readAll();
    // Reads the document whole when edits since the last read were left for later.
    void catchUp();
    void documentChanged(int position, int charsRemoved, int charsAdded);
    SnapshotLinePtr readBlock(const QTextBlock& block, int number);
    int formatId(int documentIndex);
    int runFormatId(int runFormat);
    void syncFormats();

    QPointer<RichText> m_text;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_connection;
    LineList m_lines;
    std::shared_ptr<FormatTable> m_table;
    QList<QTextFormat> m_documentFormats; // the document's format list that m_formatIds maps
    std::vector<int> m_formatIds;         // document format index -> table id
    std::vector<int> m_runFormatIds;      // run format id -> table id
    int m_fullReads = 0;
    bool m_stale = false;
};
