// The macro file of a pair opened from its coloured copy goes into its box only after the joystick file
// has painted (or sooner, when something uses it): what the user sees and what the program keeps stay as
// an open that fills both at once leaves them, whatever happens in between.
#include "editor/documents/DocumentFiles.h"
#include "platform/Rtf.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "support/DocumentContent.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"

using UserInput::waitFor;

#include <QAction>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

const QByteArray kPairSettings = QByteArrayLiteral("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nOpenSingleFileOnly=0\r\n");

struct PairFixture : EditorInFrame {
    PairFixture() : EditorInFrame(kPairSettings) { load(); }

    // A pair of files `stem`.b50 and `stem`.m50 of `lines` lines each, with valid coloured copies whose
    // first word is blue unless `copies` is false. Returns the joystick file's path.
    QString writePair(const QString& stem, int lines, bool copies = true)
    {
        m_copies = copies;
        for (const char* ext : {".b50", ".m50"}) {
            Rtf::Document rich;
            Rtf::CharFormat plain;
            plain.font = QStringLiteral("Courier New");
            plain.pointSize = 10;
            plain.color = Qt::black;
            Rtf::CharFormat blue = plain;
            blue.color = Qt::blue;
            const int p = rich.formatIndex(plain);
            const int b = rich.formatIndex(blue);
            for (int i = 0; i < lines; ++i) {
                if (i > 0)
                    rich.newParagraph(300);
                rich.append(QStringLiteral("%1%2").arg(stem).arg(i), b);
                rich.append(QStringLiteral(" = a b c"), p);
            }
            const QString name = stem + QLatin1String(ext);
            TextFile::write(dir.file(name), rich.plainText());
            QFile::remove(dir.file(QStringLiteral("Rtf/") + name));
            if (copies)
                dir.write(QStringLiteral("Rtf/") + name, Rtf::write(rich).toLatin1());
        }
        return dir.file(stem + QStringLiteral(".b50"));
    }
    QString fileText(const QString& name) const { return *TextFile::read(dir.file(name), DiskFile::FileKind::Document); }

    void openPair(const QString& path) { editor.files().OpenPreviouslySavedFiles(path); }
    RichText& macroText() { return editor.document(DocKind::Macro).text(); }

    // The macro document holds `name`'s text and its colours, saved, with one undo snapshot of that text.
    void expectMacroFile(const QString& name)
    {
        EXPECT_FALSE(macroText().fillPending());
        EXPECT_EQ(editor.document(DocKind::Macro).fileName(), name);
        EXPECT_EQ(box(DocKind::Macro).Text(), fileText(name));
        box(DocKind::Macro).setSelStart(0);
        if (m_copies)
            EXPECT_EQ(box(DocKind::Macro).SelColor(), QColor(Qt::blue));
        else // coloured by the open, which wrote the copy from what it put in
            EXPECT_EQ(TextFile::encode1252(box(DocKind::Macro).TextRTF()), dir.read(QStringLiteral("Rtf/") + name));
        const UndoHistory& history = editor.document(DocKind::Macro).undoHistory();
        EXPECT_EQ(history.count(), 1);
        EXPECT_EQ(history.current().plainText(), fileText(name));
        EXPECT_EQ(history.current().caret(), 0);
        EXPECT_EQ(editor.document(DocKind::Macro).fileState(), 0);
    }

    bool copies() const { return m_copies; }

private:
    bool m_copies = true;
};

} // namespace

// The open ends with the joystick file shown and the macro file waiting; the first paint of the joystick
// file lets it in, as a fill at once would have left it. Nothing of the open asked for the macro text.
TEST(PartnerFill, TheMacroFileGoesInAfterTheJoystickFilesFirstPaint)
{
    PairFixture f;
    const QString path = f.writePair(QStringLiteral("viper"), 300);
    f.openPair(path);
    EXPECT_EQ(f.editor.selectedDocument(), DocKind::Joystick);
    EXPECT_TRUE(f.macroText().fillPending());
    EXPECT_EQ(f.editor.document(DocKind::Macro).undoHistory().count(), 1);
    EXPECT_EQ(f.mum.panelText(1).left(20), QStringLiteral("Finished analysing t"));
    EXPECT_TRUE(f.prompts.shown().empty()); // identify found a macro text to analyse

    ASSERT_TRUE(waitFor([&] { return !f.macroText().fillPending(); }));
    f.expectMacroFile(QStringLiteral("viper.m50"));
    EXPECT_EQ(f.box(DocKind::Joystick).Text(), f.fileText(QStringLiteral("viper.b50")));
}

// Whatever comes between the open and the paint, the macro box ends holding the macro file the documents
// name, never one a later command replaced, and shows it whole from the moment it is shown.
TEST(PartnerFill, NothingBetweenTheOpenAndThePaintSeesAStaleOrHalfFilledBox)
{
    const struct {
        const char* name;
        std::function<void(PairFixture&)> between;
        const char* macroFile; // expected at the end; empty: the editor's fresh untitled document
    } cases[] = {
        {"another pair opened",
         [](PairFixture& f) { f.openPair(f.writePair(QStringLiteral("eagle"), 40, f.copies())); }, "eagle.m50"},
        {"the macro tab shown",
         [](PairFixture& f) {
             f.editor.selectTab(2);
             // Shown means filled, before anything paints it.
             EXPECT_FALSE(f.macroText().fillPending());
             EXPECT_EQ(f.box(DocKind::Macro).Text(), f.fileText(QStringLiteral("viper.m50")));
         },
         "viper.m50"},
        {"the editor closed and loaded again",
         [](PairFixture& f) {
             f.editor.subWindow()->close();
             f.editor.showEditor();
         },
         ""},
    };
    // From the coloured copies, and without them (the macro file coloured into its box when it goes in).
    for (const bool copies : {true, false})
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (copies ? ", from the copies" : ", without copies"));
        PairFixture f;
        f.openPair(f.writePair(QStringLiteral("viper"), 300, copies));
        ASSERT_TRUE(f.macroText().fillPending());
        c.between(f);
        // Long enough for every paint and the fill after it.
        ASSERT_TRUE(waitFor([&] { return !f.macroText().fillPending(); }));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        if (*c.macroFile) {
            f.expectMacroFile(QString::fromLatin1(c.macroFile));
        } else {
            EXPECT_EQ(f.box(DocKind::Macro).Text(), QString());
            EXPECT_EQ(f.editor.document(DocKind::Macro).undoHistory().current().plainText(), QString());
        }
    }
}

// Without coloured copies the open colours the pair from the files' text, writes both copies at once and
// puts the macro file into its box after the first paint: each box, copy and undo history ends as loading
// the plain text and colouring it in the box leaves them, whatever the line ends.
TEST(PartnerFill, WithoutCopiesEachFileEndsAsColouringItsLoadedTextLeavesIt)
{
    const QString macroLines[] = {QStringLiteral("Rem weapons\r\nFIRE=SPC DLY(50) /H KP8\r\n\r\nGEAR=g"),
                                  QStringLiteral("RADAR=r /P a\nRem views\n\nPADLOCK=KP5\n")};
    for (const QString& lines : macroLines) {
        SCOPED_TRACE(lines.contains(u'\r') ? "CR LF line ends" : "LF line ends");
        QString macro;
        for (int i = 0; i < 200; ++i)
            macro += lines;
        auto openPair = [&](PairFixture& f) {
            TextFile::write(f.dir.file(QStringLiteral("hawk.b50")), QStringLiteral("BTN S1 /P a ~ x\r\nMDEF hawk.m50\r\n"));
            f.dir.write(QStringLiteral("hawk.m50"), macro.toLatin1());
            f.openPair(f.dir.file(QStringLiteral("hawk.b50")));
        };
        PairFixture coloured;
        openPair(coloured);
        ASSERT_TRUE(coloured.macroText().fillPending());
        const QByteArray copies[] = {coloured.dir.read(QStringLiteral("Rtf/hawk.b50")),
                                     coloured.dir.read(QStringLiteral("Rtf/hawk.m50"))};
        ASSERT_TRUE(waitFor([&] { return !coloured.macroText().fillPending(); }));

        // The plain text loaded, then coloured in its box by the menu commands.
        PairFixture plain;
        plain.state.colours.ApplyColoursOnFileOpen = 0;
        openPair(plain);
        ASSERT_FALSE(plain.macroText().fillPending());
        plain.editor.runMenuCommand("mnuViewColourJoystick");
        plain.editor.runMenuCommand("mnuViewColourMacro");

        for (DocKind k : kBothDocuments) {
            SCOPED_TRACE(k == DocKind::Joystick ? "joystick file" : "macro file");
            const QString copy = QStringLiteral("Rtf/hawk.") + (k == DocKind::Joystick ? "b50" : "m50");
            RichText& text = coloured.editor.document(k).text();
            EXPECT_EQ(documentContent(text), documentContent(plain.editor.document(k).text()));
            EXPECT_EQ(copies[k == DocKind::Joystick ? 0 : 1], plain.dir.read(copy));
            EXPECT_EQ(TextFile::encode1252(text.TextRTF()), plain.dir.read(copy));
            Document& doc = coloured.editor.document(k);
            const UndoHistory& history = doc.undoHistory();
            EXPECT_EQ(history.count(), 1);
            EXPECT_TRUE(history.current().sameContent(plain.editor.document(k).undoHistory().current()));
            DocumentMirror reader;
            reader.attach(&text);
            EXPECT_TRUE(doc.snapshot().sameContent(reader.capture(0)));
            EXPECT_EQ(doc.fileState(), 0);
            EXPECT_EQ(text.SelStart(), 0);
        }
    }
}
