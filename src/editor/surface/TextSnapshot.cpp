/*
 * Mirrors a QTextDocument as a list of shared paragraph records, so that a snapshot takes over the
 * list instead of reading the document. DocumentMirror rereads the paragraphs each edit touches,
 * capture hands out the current list, and restore compares a snapshot with the mirror and rewrites
 * only the stretch that differs. Formats are kept as ids in a FormatTable that the mirror shares
 * with its snapshots; ids may be compared directly only within one table. The edits restore makes
 * come back through documentChanged, which keeps the mirror in step.
 */
#include "editor/surface/TextSnapshot.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// The id is the format's position in the list. Formats are only appended here and an equal one
// gets its existing id, so within a table equal ids mean equal formats.
int FormatTable::intern(const QTextFormat& format)
{
    // A document uses a few dozen formats at most, and this runs only when its list grows.
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == format)
            return static_cast<int>(i);
    m_formats.push_back(format);
    return static_cast<int>(m_formats.size()) - 1;
}

bool TextSnapshot::isEmpty() const
{
    // No lines, or a single line without text, counts as empty. Two blank paragraphs do not, since
    // there is a line end between them.
    return std::all_of(m_lines.cbegin(), m_lines.cend(), [](const SnapshotLinePtr& l) { return l->text.isEmpty(); })
        && m_lines.size() <= 1;
}

QString TextSnapshot::plainText() const
{
    qsizetype size = 0;
    for (const auto& line : m_lines)
        size += line->text.size() + 2;
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += QLatin1String("\r\n");
        text += m_lines[i]->text;
    }
    return text;
}

bool TextSnapshot::sameContent(const TextSnapshot& other) const
{
    // A snapshot without lines equals one with a single blank paragraph, whatever that paragraph's
    // formats. Two snapshots that each hold one blank paragraph go on to the format comparison.
    if (isEmpty() && other.isEmpty() && (m_lines.isEmpty() || other.m_lines.isEmpty()))
        return true;
    if (m_lines.size() != other.m_lines.size())
        return false;
    const bool oneTable = m_formats == other.m_formats;
    // Two tables may give the same format different ids, so across tables the formats themselves
    // are compared.
    auto sameFormat = [&](int a, int b) { return oneTable ? a == b : m_formats->at(a) == other.m_formats->at(b); };
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const SnapshotLine& a = *m_lines[i];
        const SnapshotLine& b = *other.m_lines[i];
        if (&a == &b)
            continue;
        if (a.text != b.text || a.runs.size() != b.runs.size() || !sameFormat(a.blockFormat, b.blockFormat)
            || !sameFormat(a.blockCharFormat, b.blockCharFormat))
            return false;
        for (size_t r = 0; r < a.runs.size(); ++r)
            if (a.runs[r].length != b.runs[r].length || !sameFormat(a.runs[r].format, b.runs[r].format))
                return false;
    }
    return true;
}

qint64 TextSnapshot::bytes() const
{
    // Lines shared with other snapshots are counted in full here, and the format table is left
    // out, so sums over several snapshots can exceed the memory really used.
    qint64 total = sizeof(TextSnapshot) + m_lines.size() * qint64(sizeof(SnapshotLinePtr));
    for (const auto& line : m_lines)
        total += sizeof(SnapshotLine) + line->text.capacity() * 2 + line->runs.capacity() * sizeof(SnapshotLine::Run);
    return total;
}

DocumentMirror::DocumentMirror(QObject* parent) : QObject(parent), m_table(std::make_shared<FormatTable>()) {}

void DocumentMirror::attach(QTextDocument* document)
{
    // The old document must stop reporting first, or its later edits would be applied to the new
    // document's lines.
    if (m_connection)
        disconnect(m_connection);
    m_document = document;
    m_lines.clear();
    // These two map the old document's format indexes and mean nothing for another one. The table
    // itself stays, so ids in earlier snapshots remain comparable.
    m_documentFormats.clear();
    m_formatIds.clear();
    if (!document)
        return;
    // A document reports its edits only once it has a layout; a box's document always has one.
    document->documentLayout();
    m_connection = connect(document, &QTextDocument::contentsChange, this, &DocumentMirror::documentChanged);
    readAll();
}

TextSnapshot DocumentMirror::capture(int caret) const
{
    TextSnapshot snapshot;
    // The snapshot shares the line records with the mirror. That is why an edit puts new records
    // in the list and leaves existing ones unaltered.
    snapshot.m_lines = m_lines;
    snapshot.m_formats = m_table;
    snapshot.m_caret = caret;
    return snapshot;
}

void DocumentMirror::readAll()
{
    ++m_fullReads;
    syncFormats();
    m_lines.clear();
    m_lines.reserve(m_document->blockCount());
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        m_lines.append(readBlock(block));
}

// The document reports each edit (or each edit block, once at its end) as a range of characters in
// its new state. The paragraphs touching that range are read again; the count of paragraphs tells
// how many old ones they replace.
void DocumentMirror::documentChanged(int position, int /*charsRemoved*/, int charsAdded)
{
    if (!m_document)
        return;
    syncFormats();
    const int blocks = m_document->blockCount();
    const QTextBlock lastBlock = m_document->lastBlock();
    auto blockAt = [&](int pos) {
        const QTextBlock b = m_document->findBlock(pos);
        // A reported range can reach past the last paragraph, where findBlock returns an invalid
        // block; the last paragraph then stands in.
        return b.isValid() ? b : lastBlock;
    };
    const QTextBlock firstChanged = blockAt(position);
    const QTextBlock lastChanged = blockAt(position + charsAdded);
    const int first = firstChanged.blockNumber();
    const int fresh = lastChanged.blockNumber() - first + 1;
    // With 10 lines mirrored, splitting one paragraph gives 11 blocks and 2 fresh ones: 2 - (11 -
    // 10) = 1 old line is replaced. Joining three paragraphs gives 8 blocks and 1 fresh one: 1 -
    // (8 - 10) = 3 are replaced.
    const int replaced = fresh - (blocks - static_cast<int>(m_lines.size()));
    // If the figures don't fit the mirrored list, it can't be patched reliably, so the whole
    // document is read again.
    if (first < 0 || fresh < 1 || replaced < 0 || first + replaced > m_lines.size()) {
        readAll();
        return;
    }
    QList<SnapshotLinePtr> lines;
    lines.reserve(fresh);
    for (QTextBlock b = firstChanged; b.isValid(); b = b.next()) {
        lines.append(readBlock(b));
        if (b == lastChanged)
            break;
    }
    if (replaced == fresh) {
        std::copy(lines.cbegin(), lines.cend(), m_lines.begin() + first);
    } else {
        m_lines.remove(first, replaced);
        // Makes room with null pointers, which the copy below fills at once; nothing may read
        // these lines in between.
        m_lines.insert(first, fresh, SnapshotLinePtr());
        std::copy(lines.cbegin(), lines.cend(), m_lines.begin() + first);
    }
}

SnapshotLinePtr DocumentMirror::readBlock(const QTextBlock& block)
{
    auto* line = new SnapshotLine;
    line->blockFormat = formatId(block.blockFormatIndex());
    line->blockCharFormat = formatId(block.charFormatIndex());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        line->text += fragment.text();
        const int id = formatId(fragment.charFormatIndex());
        // Neighbouring fragments with the same id become one run. Run lists then depend on the
        // formats and not on how the document happens to split its text, which sameContent needs
        // when it compares run counts.
        if (!line->runs.empty() && line->runs.back().format == id)
            line->runs.back().length += fragment.length();
        else
            line->runs.push_back({fragment.length(), id});
    }
    line->runs.shrink_to_fit();
    return SnapshotLinePtr(line);
}

int DocumentMirror::formatId(int documentIndex)
{
    if (documentIndex < 0)
        return m_table->intern(QTextFormat());
    // The document may have gained formats since the last sync, so the map is refreshed once
    // before falling back to the default format.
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
    // m_documentFormats holds on to the list's shared storage, so a changed list would have to
    // move to other storage. The same address and size therefore mean nothing changed.
    if (formats.size() == m_documentFormats.size() && formats.constData() == m_documentFormats.constData())
        return;
    m_formatIds.resize(static_cast<size_t>(formats.size()));
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (i >= m_documentFormats.size() || !(formats[i] == m_documentFormats[i]))
            m_formatIds[static_cast<size_t>(i)] = m_table->intern(formats[i]);
    m_documentFormats = formats;
}

namespace {

// The runs cover the text end to end: lengths 3 and 2 insert characters 0 to 2, then 3 and 4. A
// line without runs inserts nothing.
void insertRuns(QTextCursor& cursor, const SnapshotLine& line, const FormatTable& table)
{
    int offset = 0;
    for (const auto& run : line.runs) {
        cursor.insertText(line.text.mid(offset, run.length), table.at(run.format).toCharFormat());
        offset += run.length;
    }
}

} // namespace

// Brings back text and formats but doesn't use the snapshot's caret; the cursor here is a local
// one.
void DocumentMirror::restore(const TextSnapshot& snapshot)
{
    if (!m_document)
        return;
    QTextCursor cursor(m_document);
    if (snapshot.m_lines.isEmpty()) {
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        // A document keeps one paragraph even without text, so that paragraph's formats are reset
        // as well.
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(QTextCharFormat());
        cursor.setCharFormat(QTextCharFormat());
        cursor.endEditBlock();
        return;
    }
    const FormatTable& table = *snapshot.m_formats;
    const auto& target = snapshot.m_lines;
    const qsizetype shorter = std::min(target.size(), m_lines.size());
    auto same = [&](const SnapshotLinePtr& a, const SnapshotLinePtr& b) {
        // Contents are compared only when both sides use one table, because the same id in another
        // table can stand for a different format.
        return a == b || (snapshot.m_formats == m_table && a->sameAs(*b));
    };
    qsizetype prefix = 0;
    while (prefix < shorter && same(m_lines[prefix], target[prefix]))
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at shorter - prefix keeps a line from being counted in both the prefix and the
    // suffix, as repeated equal lines otherwise could be.
    while (suffix < shorter - prefix
           && same(m_lines[m_lines.size() - 1 - suffix], target[target.size() - 1 - suffix]))
        ++suffix;
    if (prefix == m_lines.size() && prefix == target.size())
        return;
    // Rewrite at least one paragraph on each side, so the edit is always "these paragraphs become those".
    if (m_lines.size() - prefix - suffix == 0 || target.size() - prefix - suffix == 0) {
        // From A B to A X B, prefix and suffix are both 1 and no old line is left; giving up the
        // suffix makes it "B becomes X B". From A A to A A A the suffix is 0, so the prefix drops
        // from 2 to 1.
        if (suffix > 0)
            --suffix;
        else
            --prefix;
    }
    const int oldCount = static_cast<int>(m_lines.size() - prefix - suffix);
    const int newCount = static_cast<int>(target.size() - prefix - suffix);
    const int first = static_cast<int>(prefix);

    const QTextBlock firstBlock = m_document->findBlockByNumber(first);
    const QTextBlock lastBlock = m_document->findBlockByNumber(first + oldCount - 1);
    cursor.beginEditBlock();
    cursor.setPosition(firstBlock.position());
    // A block's length includes its paragraph separator. Stopping one short leaves the separator
    // in place, so the following paragraph isn't joined on.
    cursor.setPosition(lastBlock.position() + lastBlock.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (int k = 0; k < newCount; ++k) {
        const SnapshotLine& line = *target[first + k];
        // Removing the text leaves one empty paragraph, which takes the first line; only later
        // lines insert a block.
        if (k == 0) {
            cursor.setBlockFormat(table.at(line.blockFormat).toBlockFormat());
            cursor.setBlockCharFormat(table.at(line.blockCharFormat).toCharFormat());
        } else {
            cursor.insertBlock(table.at(line.blockFormat).toBlockFormat(),
                               table.at(line.blockCharFormat).toCharFormat());
        }
        insertRuns(cursor, line, table);
    }
    // Ending the edit block makes the rewrite a single undo step and reports it to
    // documentChanged, so m_lines is up to date for the comparison below.
    cursor.endEditBlock();

    // The paragraphs just read back equal the snapshot's: keep the snapshot's copies so the two share them.
    if (snapshot.m_formats == m_table && m_lines.size() == target.size())
        for (int k = first; k < first + newCount; ++k)
            if (m_lines[k]->sameAs(*target[k]))
                m_lines[k] = target[k];
}
