/*
 * Keeps a copy of a rich text document's paragraphs in step with its edits, so that its state can
 * be captured, compared and put back without handling the whole text each time. DocumentMirror
 * takes in each reported change by reading the touched paragraphs again, or marks itself stale and
 * reads everything when a capture, line count or restore next needs it. The paragraphs name their
 * formats by ids from one FormatTable, which the captured snapshots share with the mirror.
 * LineList holds them in chunks, so a snapshot shares the chunks and an edit rebuilds just those
 * around it. Ids mean something only with the table they came from.
 */
#include "document/TextSnapshot.h"

#include "platform/RichText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// Equal formats get one id and ids are never reused, so within one table comparing two ids is the
// same as comparing the formats.
int FormatTable::intern(const QTextFormat& format)
{
    // A document uses a few dozen formats at most, and this runs only when its list grows.
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == format)
            return static_cast<int>(i);
    m_formats.push_back(format);
    return static_cast<int>(m_formats.size()) - 1;
}

namespace {
constexpr qsizetype kChunk = 128;
} // namespace

// Up to 256 lines stay one chunk, so a chunk can grow by small edits before it is cut; 300 lines
// become chunks of 128, 128 and 44. An empty list adds no chunk, so a LineList has no chunks
// exactly when it has no lines.
void LineList::appendChunks(QList<QList<SnapshotLinePtr>>& to, const QList<SnapshotLinePtr>& lines) const
{
    if (lines.size() <= 2 * kChunk) {
        if (!lines.isEmpty())
            to.append(lines);
        return;
    }
    for (qsizetype i = 0; i < lines.size(); i += kChunk)
        to.append(lines.mid(i, kChunk));
}

void LineList::assign(const QList<SnapshotLinePtr>& lines)
{
    m_chunks.clear();
    appendChunks(m_chunks, lines);
    m_size = lines.size();
}

// Replaces `count` lines from `first` on, which must lie within the list. With chunks of 128, 128
// and 44, replacing 3 lines at 130 by one touches only the middle chunk: its first 2 lines, the
// new line and its last 123 become a chunk of 126.
void LineList::replace(qsizetype first, qsizetype count, const QList<SnapshotLinePtr>& with)
{
    if (m_chunks.isEmpty()) {
        assign(with);
        return;
    }
    // The chunk holding `first` (the last one when appending) and the chunk holding the end of the
    // replaced range; their heads and tails are kept around the new paragraphs.
    qsizetype firstChunk = 0;
    qsizetype firstStart = 0;
    while (firstChunk < m_chunks.size() - 1 && firstStart + m_chunks[firstChunk].size() <= first)
        firstStart += m_chunks[firstChunk++].size();
    const qsizetype end = first + count;
    qsizetype lastChunk = firstChunk;
    qsizetype lastStart = firstStart;
    // Strictly below `end`: a range that stops exactly at a chunk's border leaves the following
    // chunk alone.
    while (lastChunk < m_chunks.size() - 1 && lastStart + m_chunks[lastChunk].size() < end)
        lastStart += m_chunks[lastChunk++].size();

    QList<SnapshotLinePtr> merged = m_chunks[firstChunk].first(first - firstStart);
    merged.append(with);
    merged.append(m_chunks[lastChunk].mid(end - lastStart));
    // A chunk that has shrunk takes in its neighbour, so deleting never leaves a trail of tiny chunks.
    if (merged.size() < kChunk / 4 && lastChunk + 1 < m_chunks.size())
        merged.append(m_chunks[++lastChunk]);

    QList<QList<SnapshotLinePtr>> chunks;
    chunks.reserve(m_chunks.size() + merged.size() / kChunk + 1);
    chunks.append(m_chunks.first(firstChunk));
    // Cut again here, because the head, the new lines, the tail and a neighbour taken in can
    // together pass 256.
    appendChunks(chunks, merged);
    chunks.append(m_chunks.mid(lastChunk + 1));
    m_chunks = std::move(chunks);
    m_size += with.size() - count;
}

QList<SnapshotLinePtr> LineList::flat() const
{
    QList<SnapshotLinePtr> lines;
    lines.reserve(m_size);
    for (const auto& chunk : m_chunks)
        lines.append(chunk);
    return lines;
}

bool TextSnapshot::isEmpty() const
{
    // A single paragraph without text counts as empty, like no paragraphs at all, whatever its
    // formats are.
    bool empty = m_lines.size() <= 1;
    m_lines.forEach([&](const SnapshotLinePtr& l) { empty = empty && l->text.isEmpty(); });
    return empty;
}

QString TextSnapshot::plainText() const
{
    // Two characters for the CR LF of each paragraph, one more pair than is used, since the last
    // paragraph gets no line end: "ab", "" and "c" reserve 9 and give 7.
    qsizetype size = 0;
    m_lines.forEach([&](const SnapshotLinePtr& l) { size += l->text.size() + 2; });
    QString text;
    text.reserve(size);
    bool first = true;
    m_lines.forEach([&](const SnapshotLinePtr& l) {
        if (!first)
            text += QLatin1String("\r\n");
        first = false;
        text += l->text;
    });
    return text;
}

bool TextSnapshot::sameContent(const TextSnapshot& other) const
{
    // A snapshot without paragraphs equals one with a single empty paragraph. Past the size check
    // below both sides have paragraphs, so the format tables are used only then.
    if (isEmpty() && other.isEmpty() && (m_lines.isEmpty() || other.m_lines.isEmpty()))
        return true;
    if (m_lines.size() != other.m_lines.size())
        return false;
    // Ids from two tables cannot be compared, so there the formats themselves are.
    const bool oneTable = m_formats == other.m_formats;
    auto sameFormat = [&](int a, int b) { return oneTable ? a == b : m_formats->at(a) == other.m_formats->at(b); };
    const QList<SnapshotLinePtr> mine = m_lines.flat();
    const QList<SnapshotLinePtr> theirs = other.m_lines.flat();
    for (qsizetype i = 0; i < mine.size(); ++i) {
        const SnapshotLine& a = *mine[i];
        const SnapshotLine& b = *theirs[i];
        // Snapshots share the paragraphs that did not change between them, so most comparisons end
        // here after small edits.
        if (&a == &b)
            continue;
        if (a.text != b.text || a.runs.size() != b.runs.size() || !sameFormat(a.blockFormat, b.blockFormat)
            || !sameFormat(a.blockCharFormat, b.blockCharFormat))
            return false;
        // Comparing run by run is enough because neighbouring runs of one id were joined when the
        // paragraph was stored.
        for (size_t r = 0; r < a.runs.size(); ++r)
            if (a.runs[r].length != b.runs[r].length || !sameFormat(a.runs[r].format, b.runs[r].format))
                return false;
    }
    return true;
}

// An estimate that counts paragraphs shared with other snapshots in full each time and leaves out
// the format table.
qint64 TextSnapshot::bytes() const
{
    qint64 total = sizeof(TextSnapshot) + m_lines.size() * qint64(sizeof(SnapshotLinePtr));
    m_lines.forEach([&](const SnapshotLinePtr& line) {
        total += sizeof(SnapshotLine) + line->text.capacity() * 2 + line->runs.capacity() * sizeof(SnapshotLine::Run);
    });
    return total;
}

DocumentMirror::DocumentMirror(QObject* parent) : QObject(parent), m_table(std::make_shared<FormatTable>()) {}

// Switches to another text, or to none with null. The format table is kept, so the ids in
// snapshots taken earlier stay valid; the index maps belong to the old document and are dropped.
void DocumentMirror::attach(RichText* text)
{
    if (m_connection)
        disconnect(m_connection);
    m_text = text;
    m_document = text ? text->document() : nullptr;
    m_lines.assign({});
    m_documentFormats.clear();
    m_formatIds.clear();
    m_runFormatIds.clear();
    if (!text)
        return;
    m_connection = connect(text, &RichText::textChanged, this, &DocumentMirror::documentChanged);
    readAll();
}

TextSnapshot DocumentMirror::capture(int caret)
{
    // Needed first: a large edit may have left m_lines behind the document.
    catchUp();
    TextSnapshot snapshot;
    snapshot.m_lines = m_lines;
    snapshot.m_formats = m_table;
    snapshot.m_caret = caret;
    return snapshot;
}

// Takes over paragraphs just written to the document instead of reading them back. They must match
// it in number, in text lengths and in the length their runs cover; otherwise the result is false
// and the mirror is stale, to be read in full when next needed. m_lines changes only at the end,
// but `written` may be partly moved from after a failure.
bool DocumentMirror::adopt(Written&& written)
{
    if (!m_document || !m_text)
        return false;
    if (written.paragraphs.size() != m_document->blockCount()) {
        m_stale = true;
        return false;
    }
    syncFormats();
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(written.formats.size()));
    for (const QTextCharFormat& f : written.formats)
        ids.push_back(m_table->intern(f));
    QList<SnapshotLinePtr> lines;
    lines.reserve(written.paragraphs.size());
    QTextBlock block = m_document->begin();
    for (Written::Paragraph& p : written.paragraphs) {
        // A block's length includes its separator, which the paragraph's text does not.
        if (!block.isValid() || block.length() - 1 != p.text.size()) {
            m_stale = true;
            return false;
        }
        auto* line = new SnapshotLine;
        line->blockFormat = formatId(block.blockFormatIndex());
        const int number = static_cast<int>(lines.size());
        // A mark format outside the written list means none was given: the mark the text's runs
        // hold for this paragraph is used, or run format 0 when they do not reach it.
        line->blockCharFormat = p.markFormat >= 0 && p.markFormat < written.formats.size()
                                    ? ids[static_cast<size_t>(p.markFormat)]
                                    : runFormatId(number < m_text->runs().paragraphCount()
                                                      ? m_text->runs().paragraph(number).mark
                                                      : 0);
        line->text = std::move(p.text);
        line->runs.reserve(p.runs.size());
        int covered = 0;
        for (const Written::Run& run : p.runs) {
            if (run.length <= 0)
                continue;
            covered += run.length;
            const int id = ids[static_cast<size_t>(run.format)];
            if (!line->runs.empty() && line->runs.back().format == id)
                line->runs.back().length += run.length;
            else
                line->runs.push_back({run.length, id});
        }
        lines.append(SnapshotLinePtr(line));
        if (covered != line->text.size()) {
            m_stale = true;
            return false;
        }
        if (line->runs.capacity() > line->runs.size())
            line->runs.shrink_to_fit();
        block = block.next();
    }
    m_lines.assign(lines);
    // The write itself may have marked the mirror stale; the adopted lines cover the whole
    // document, so no full read is due.
    m_stale = false;
    return true;
}

int DocumentMirror::lineCount()
{
    catchUp();
    return static_cast<int>(m_lines.size());
}

void DocumentMirror::catchUp()
{
    if (m_stale && m_document)
        readAll();
}

void DocumentMirror::readAll()
{
    ++m_fullReads;
    m_stale = false;
    syncFormats();
    QList<SnapshotLinePtr> lines;
    lines.reserve(m_document->blockCount());
    int n = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        lines.append(readBlock(block, n++));
    m_lines.assign(lines);
}

// The document reports each edit (or each edit block, once at its end) as a range of characters in
// its new state. The paragraphs touching that range are read again; the count of paragraphs tells
// how many old ones they replace.
void DocumentMirror::documentChanged(int position, int /*charsRemoved*/, int charsAdded)
{
    // While stale, m_lines is not the state before this edit, so the counts below would not hold;
    // the later full read covers this edit too.
    if (!m_document || m_stale)
        return;
    const int blocks = m_document->blockCount();
    const QTextBlock lastBlock = m_document->lastBlock();
    // The reported range can reach past the end of the document; the last paragraph stands in
    // then.
    auto blockAt = [&](int pos) {
        const QTextBlock b = m_document->findBlock(pos);
        return b.isValid() ? b : lastBlock;
    };
    const QTextBlock firstChanged = blockAt(position);
    const QTextBlock lastChanged = blockAt(position + charsAdded);
    const int first = firstChanged.blockNumber();
    const int fresh = lastChanged.blockNumber() - first + 1;
    // Reading many paragraphs now would be wasted when more such edits follow before the next snapshot.
    constexpr int kReadLater = 1000;
    if (fresh > kReadLater) {
        m_stale = true;
        return;
    }
    syncFormats();
    // The growth in paragraphs is taken off the ones read. Splitting one of 10 paragraphs gives 2
    // fresh and 11 blocks, so 2 - (11 - 10) = 1 old one is replaced; joining two gives 1 - (9 -
    // 10) = 2.
    const int replaced = fresh - (blocks - static_cast<int>(m_lines.size()));
    // A range that does not fit the mirrored lines cannot be spliced in, so everything is read
    // again.
    if (first < 0 || fresh < 1 || replaced < 0 || first + replaced > m_lines.size()) {
        readAll();
        return;
    }
    QList<SnapshotLinePtr> lines;
    lines.reserve(fresh);
    int n = first;
    for (QTextBlock b = firstChanged; b.isValid(); b = b.next()) {
        lines.append(readBlock(b, n++));
        if (b == lastChanged)
            break;
    }
    m_lines.replace(first, replaced, lines);
}

// The text and block format come from the Qt document, the character formats from the RichText's
// own runs. `number` must be the block's number, as it picks the runs' paragraph.
SnapshotLinePtr DocumentMirror::readBlock(const QTextBlock& block, int number)
{
    auto* line = new SnapshotLine;
    line->blockFormat = formatId(block.blockFormatIndex());
    line->text = block.text();
    const TextRuns& runs = m_text->runs();
    if (number < runs.paragraphCount()) {
        const TextRuns::Paragraph& p = runs.paragraph(number);
        line->blockCharFormat = runFormatId(p.mark);
        line->runs.reserve(p.runs.size());
        for (const TextRuns::Run& r : p.runs) {
            const int id = runFormatId(r.format);
            if (!line->runs.empty() && line->runs.back().format == id)
                line->runs.back().length += r.length;
            else
                line->runs.push_back({r.length, id});
        }
    } else {
        line->blockCharFormat = runFormatId(0);
    }
    return SnapshotLinePtr(line);
}

// Run formats are numbered apart from the document's formats, so they have a map of their own to
// table ids. An index outside the list gets the id of an empty format.
int DocumentMirror::runFormatId(int runFormat)
{
    const QList<QTextCharFormat>& formats = m_text->runs().formats();
    // The runs' formats only grow; the new ones are taken in.
    while (m_runFormatIds.size() < size_t(formats.size()))
        m_runFormatIds.push_back(m_table->intern(formats[qsizetype(m_runFormatIds.size())]));
    if (runFormat < 0 || size_t(runFormat) >= m_runFormatIds.size())
        return m_table->intern(QTextFormat());
    return m_runFormatIds[size_t(runFormat)];
}

int DocumentMirror::formatId(int documentIndex)
{
    if (documentIndex < 0)
        return m_table->intern(QTextFormat());
    // The index may belong to a format added since the last sync, so the map is refreshed once
    // before falling back to an empty format.
    if (static_cast<size_t>(documentIndex) >= m_formatIds.size())
        syncFormats();
    if (static_cast<size_t>(documentIndex) >= m_formatIds.size())
        return m_table->intern(QTextFormat());
    return m_formatIds[static_cast<size_t>(documentIndex)];
}

// Maps the document's format indexes to table ids. The document's list only grows while it lives,
// but a clear can start it afresh, so every entry is compared (cheaply: unchanged entries share data).
void DocumentMirror::syncFormats()
{
    const QList<QTextFormat> formats = m_document->allFormats();
    // m_documentFormats shares its storage with the document's list until that list changes and
    // has to detach, so the same address and size mean nothing is new.
    if (formats.size() == m_documentFormats.size() && formats.constData() == m_documentFormats.constData())
        return;
    m_formatIds.resize(static_cast<size_t>(formats.size()));
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (i >= m_documentFormats.size() || !(formats[i] == m_documentFormats[i]))
            m_formatIds[static_cast<size_t>(i)] = m_table->intern(formats[i]);
    m_documentFormats = formats;
}

// Puts the snapshot's paragraphs back by rewriting only the stretch between the common start and
// the common end. The snapshot's caret is not set here.
void DocumentMirror::restore(const TextSnapshot& snapshot)
{
    if (!m_document || !m_text)
        return;
    // The comparison below is only right when m_lines shows what the document holds now.
    catchUp();
    if (snapshot.m_lines.isEmpty()) {
        m_text->replaceParagraphs(0, m_document->blockCount(), [](RichText::Writer& w) {
            w.firstParagraph(QTextBlockFormat(), w.format(QTextCharFormat()));
        });
        return;
    }
    const FormatTable& table = *snapshot.m_formats;
    const QList<SnapshotLinePtr> target = snapshot.m_lines.flat();
    const QList<SnapshotLinePtr> shown = m_lines.flat();
    const qsizetype shorter = std::min(target.size(), shown.size());
    auto same = [&](const SnapshotLinePtr& a, const SnapshotLinePtr& b) {
        return a == b || (snapshot.m_formats == m_table && a->sameAs(*b));
    };
    qsizetype prefix = 0;
    while (prefix < shorter && same(shown[prefix], target[prefix]))
        ++prefix;
    qsizetype suffix = 0;
    // The bound keeps the common end from overlapping the common start when paragraphs repeat.
    while (suffix < shorter - prefix && same(shown[shown.size() - 1 - suffix], target[target.size() - 1 - suffix]))
        ++suffix;
    if (prefix == shown.size() && prefix == target.size())
        return;
    // Rewrite at least one paragraph on each side, so the edit is always "these paragraphs become those".
    if (shown.size() - prefix - suffix == 0 || target.size() - prefix - suffix == 0) {
        // Going from A A to A A A gives a prefix of 2 and a suffix of 0, so 0 old paragraphs
        // against 1 new; stepping the prefix back makes it 1 against 2. One of the two counts is
        // above zero here, as neither list is empty.
        if (suffix > 0)
            --suffix;
        else
            --prefix;
    }
    const int oldCount = static_cast<int>(shown.size() - prefix - suffix);
    const int newCount = static_cast<int>(target.size() - prefix - suffix);
    const int first = static_cast<int>(prefix);

    m_text->replaceParagraphs(first, oldCount, [&](RichText::Writer& w) {
        // Each table format is handed to the writer once, at its first use; -1 marks those not
        // handed over yet.
        std::vector<int> ids(static_cast<size_t>(table.size()), -1); // table id -> run format
        auto format = [&](int id) {
            int& known = ids[static_cast<size_t>(id)];
            if (known < 0)
                known = w.format(table.at(id).toCharFormat());
            return known;
        };
        for (int k = 0; k < newCount; ++k) {
            const SnapshotLine& line = *target[first + k];
            if (k == 0)
                w.firstParagraph(table.at(line.blockFormat).toBlockFormat(), format(line.blockCharFormat));
            else
                w.paragraph(table.at(line.blockFormat).toBlockFormat(), format(line.blockCharFormat));
            int offset = 0;
            for (const auto& run : line.runs) {
                w.text(QStringView(line.text).sliced(offset, run.length), format(run.format));
                offset += run.length;
            }
        }
    });
    // Replacing more than 1000 paragraphs only marks the mirror stale, so it is read now for the
    // comparison below.
    catchUp();

    // The paragraphs just read back equal the snapshot's: keep the snapshot's copies so the two share them.
    if (snapshot.m_formats == m_table && m_lines.size() == target.size()) {
        QList<SnapshotLinePtr> read = m_lines.flat().mid(first, newCount);
        // A paragraph that reads back differently keeps what was read, so the mirror stays true to
        // the document.
        for (int k = 0; k < newCount; ++k)
            if (read[k]->sameAs(*target[first + k]))
                read[k] = target[first + k];
        m_lines.replace(first, newCount, read);
    }
}
