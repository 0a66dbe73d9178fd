// A rich template keeps its last line end: inserted from the Composer's templates tab it gives the saved
// file the same bytes as the same template written as plain text, into either document, by every way of
// inserting it; one undo gives the file back; the template editor still keeps the template as it was.
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/surface/DocumentViews.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "shell/CommandNames.h"
#include "support/UserInput.h"
#include "templates/TemplateForm.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toLocal8Bit() + ">");
}

// Whether the RTF's last line ends with a paragraph mark: "\par" with nothing after it but the closing brace.
bool endsWithPar(const QByteArray& rtf)
{
    static const QRegularExpression mark(QStringLiteral("\\\\par\\s*\\}\\s*$"));
    return mark.match(QString::fromLatin1(rtf)).hasMatch();
}

// The same template as a plain text file: its lines as the template shows them, the last one ended when
// the RTF ends it.
QByteArray plainTwin(const QByteArray& rtf)
{
    return TextFile::encode1252(Rtf::read(rtf).plainText() + (endsWithPar(rtf) ? QStringLiteral("\r\n") : QString()));
}

// The rich templates shipped with the program.
QStringList shippedTemplates()
{
    return QDir(QStringLiteral(TARVIK_DATA "/Templates")).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
}

// A user's joystick and macro file, neither ending with a line end.
const char* const kJoystickFile = "viper.b50";
const char* const kMacroFile = "viper.m50";

struct Program : InsertionFixture {
    EditorComposerLink link{editor};
    QPointer<ComposerWindow> w;
    QByteArray original[2];

    Program()
    {
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        TemplateForm::plugIn(tools, state, mum, prompts);
        editor.setToolWindows(tools);
        QDir().mkpath(dir.file(QStringLiteral("Templates")));
        for (const QString& name : shippedTemplates())
            dir.write(QStringLiteral("Templates/") + name, bytesOf(QStringLiteral(TARVIK_DATA "/Templates/") + name));
        const char* const files[] = {kJoystickFile, kMacroFile};
        for (int i = 0; i < 2; ++i) {
            original[i] = bytesOf(QStringLiteral(TARVIK_FIXTURES "/copies/") + QLatin1String(files[i]));
            nameDocument(i == 0 ? DocKind::Joystick : DocKind::Macro, QLatin1String(files[i]), QString(), 0);
        }
    }
    ~Program()
    {
        delete w.data();
        delete state.windows.loaded(ToolWindow::TemplateForm);
    }

    TemplateForm& templateEditor()
    {
        editor.action(QStringLiteral("mnuAppsTemplate"))->trigger();
        auto* f = state.windows.find<TemplateForm>(ToolWindow::TemplateForm);
        if (!f)
            throw std::runtime_error("the Apps menu opened no template editor");
        return *f;
    }
    // Types lines into the template editor, Return between them, and saves the template by its Save
    // button under `name`.
    void saveTyped(const QStringList& lines, const QString& name)
    {
        TemplateForm& f = templateEditor();
        QWidget* box = f.TemplateText->editor();
        box->setFocus();
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
        f.Text1->setText(name);
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    }
    // Every rich template of the folder gets its plain twin beside it, "<name> twin.txt".
    QStringList writeTwins()
    {
        const QStringList rich = QDir(dir.file(QStringLiteral("Templates"))).entryList({QStringLiteral("*.rtf")}, QDir::Files);
        for (const QString& name : rich)
            dir.write(QStringLiteral("Templates/") + twinName(name), plainTwin(dir.read(QStringLiteral("Templates/") + name)));
        return rich;
    }
    static QString twinName(const QString& name) { return QFileInfo(name).completeBaseName() + QStringLiteral(" twin.txt"); }
    ComposerTemplates& composer()
    {
        if (!w)
            w = ComposerWindow::showComposer(state, editor.insertion().service(), link, prompts, 6);
        return *w->templates;
    }
    QListWidgetItem* row(const QString& name)
    {
        const QList<QListWidgetItem*> found = composer().Templates->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static DocKind kindOf(int doc) { return doc == 0 ? DocKind::Joystick : DocKind::Macro; }
    QString fileText(int doc) const { return TextFile::decode1252(original[doc]); }
    QByteArray saved(int doc) const { return dir.read(QLatin1String(doc == 0 ? kJoystickFile : kMacroFile)); }
    void save() { editor.runMenuCommand(EditorCommands::mnuFileSave); }
};

// What an insertion left: the saved bytes, the caret and the saved insertion point.
struct Outcome {
    QByteArray bytes;
    int caret = -1;
    int insertPos = -1;
};

struct Way {
    const char* name;
    std::function<void(ComposerTemplates&, int doc)> insert;
};

const Way kWays[] = {
    {"the Insert button", [](ComposerTemplates& c, int doc) { QTest::mouseClick(c.Command11[doc], Qt::LeftButton); }},
    {"a double click on the preview",
     [](ComposerTemplates& c, int) { QTest::mouseDClick(c.TemplatesPreview->editor()->viewport(), Qt::LeftButton); }},
    {"the popup's item", [](ComposerTemplates& c, int doc) { (doc == 0 ? c.mnuJoystick : c.mnuMacrofile)->trigger(); }},
};

} // namespace

TEST(TemplateLineEnd, ARichTemplateInsertsAsItsPlainTwinAndOneUndoGivesTheFileBack)
{
    Program p;
    const QStringList typed{QStringLiteral("Rem ---- typed ----"), QStringLiteral("BTN S1 /P X")};
    p.saveTyped(typed, QStringLiteral("typed.rtf"));
    ASSERT_TRUE(QFile::exists(p.dir.file(QStringLiteral("Templates/typed.rtf"))));
    // An RTF without a paragraph mark after its last line.
    p.dir.write(QStringLiteral("Templates/open end.rtf"), "{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\cf1 Rem open\\par BTN S1\\cf0  /P X}");
    const QStringList rich = p.writeTwins();
    ASSERT_GE(rich.size(), 4) << "the shipped templates are missing";
    ComposerTemplates& c = p.composer();

    for (const QString& name : rich) {
        for (int doc = 0; doc < 2; ++doc) {
            const QString text = p.fileText(doc);
            const int places[] = {int(text.indexOf(u"\r\n")) + 2, int(text.lastIndexOf(u"\r\n")) + 2, int(text.size())};
            for (const int at : places) {
                for (const Way& way : kWays) {
                    SCOPED_TRACE(testing::Message() << name.toStdString() << " into " << (doc == 0 ? kJoystickFile : kMacroFile)
                                                    << " at " << at << " by " << way.name);
                    Outcome outcome[2];
                    for (int twin = 0; twin < 2; ++twin) {
                        QListWidgetItem* item = p.row(twin ? Program::twinName(name) : name);
                        ASSERT_NE(item, nullptr);
                        c.Templates->setCurrentItem(item);
                        p.open(Program::kindOf(doc), text, at);
                        way.insert(c, doc);
                        ASSERT_EQ(p.editor.selectedTab(), doc + 1);
                        p.save();
                        outcome[twin] = {p.saved(doc), p.box(Program::kindOf(doc)).SelStart(),
                                         p.editor.document(Program::kindOf(doc)).insertPos()};
                        ASSERT_NE(outcome[twin].bytes, p.original[doc]);
                        p.editor.runMenuCommand(EditorCommands::mnuEditUndo);
                        p.save();
                        EXPECT_EQ(p.saved(doc), p.original[doc]) << (twin ? "after undoing the twin" : "after undoing it");
                    }
                    EXPECT_EQ(outcome[0].bytes, outcome[1].bytes);
                    EXPECT_EQ(outcome[0].caret, outcome[1].caret);
                    EXPECT_EQ(outcome[0].insertPos, outcome[1].insertPos);
                }
            }
        }
    }
}

// The template editor still reads a shipped template as its lines, without an empty one after them, and
// saves it with its last line's paragraph mark.
TEST(TemplateLineEnd, TheTemplateEditorKeepsAShippedTemplatesTextAndItsFinalParagraphMark)
{
    Program p;
    for (const QString& name : shippedTemplates()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = p.dir.file(QStringLiteral("Templates/") + name);
        const QByteArray before = p.dir.read(QStringLiteral("Templates/") + name);
        ASSERT_TRUE(endsWithPar(before));
        const QString lines = Rtf::read(before).plainText();
        TemplateForm& f = p.templateEditor();
        p.prompts.expectOpenFile(path);
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        EXPECT_EQ(f.TemplateText->Text(), lines);
        // A change made and taken back, so that the save writes the file.
        QWidget* box = f.TemplateText->editor();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X);
        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_EQ(f.TemplateModified, 1);
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
        ASSERT_EQ(f.TemplateModified, 0);
        const QByteArray after = p.dir.read(QStringLiteral("Templates/") + name);
        EXPECT_EQ(Rtf::read(after).plainText(), lines);
        EXPECT_TRUE(endsWithPar(after)) << after.toStdString();
        p.prompts.expectOpenFile(path);
        f.action(QStringLiteral("mnuFileOpen"))->trigger();
        EXPECT_EQ(f.TemplateText->Text(), lines);
    }
    p.prompts.finish();
}

// As a person does it: a click in the document, the template chosen in the Composer's list, its Insert
// button, then Ctrl+S, Ctrl+Z and Ctrl+S in the Composer, all through the X server.
TEST(TemplateLineEndRealWindow, ClicksInsertARichTemplateAsItsPlainTwinAndCtrlZTakesItOut)
{
    Program p;
    UserInput::parkPointer();
    p.mum.move(0, 0);
    p.writeTwins();
    ComposerTemplates& c = p.composer();
    // Clear of the frame's document lines.
    p.w->move(p.mum.frameGeometry().right() - 140, 0);
    ASSERT_TRUE(UserInput::activate(p.w));

    const struct {
        const char* name;
        int doc;
        int line; // the caret is clicked to its start
    } rows[] = {{"Range.rtf", 0, 6}, {"Hat-views.rtf", 1, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const DocKind kind = Program::kindOf(r.doc);
        const QString text = p.fileText(r.doc);
        int at = 0;
        for (int i = 0; i < r.line; ++i)
            at = int(text.indexOf(u"\r\n", at)) + 2;
        QByteArray bytes[2];
        int caret[2] = {-1, -1};
        for (int twin = 0; twin < 2; ++twin) {
            SCOPED_TRACE(twin ? "its plain twin" : "the rich template");
            p.open(kind, text, int(text.size()));
            RichTextBox& box = p.box(kind);
            // Where the line starts on the screen; the caret goes back to the end before the click.
            box.setSelStart(at);
            const QRect place = box.editor()->cursorRect();
            box.setSelStart(int(text.size()));
            auto clickLineStart = [&] {
                return UserInput::click(box.editor()->viewport(), QPoint(place.left() + 2, place.center().y()))
                    && UserInput::waitFor([&] { return box.SelStart() == at && box.SelLength() == 0; });
            };
            // From the document to the Composer's list and back: coming into the Composer after the macro
            // file was saved refreshes its macro list, which shows the first macro in the macro file; the
            // click in the document then puts the caret where the template goes.
            ASSERT_TRUE(clickLineStart());
            QListWidgetItem* item = p.row(twin ? Program::twinName(QLatin1String(r.name)) : QLatin1String(r.name));
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(UserInput::click(c.Templates->viewport(), c.Templates->visualItemRect(item).center()));
            const int row = c.Templates->row(item);
            ASSERT_TRUE(UserInput::waitFor([&] { return c.LastTemplateIndex == row; }));
            ASSERT_TRUE(clickLineStart()) << box.SelStart();
            const int steps = p.steps(kind);
            ASSERT_TRUE(UserInput::click(c.Command11[r.doc]));
            ASSERT_TRUE(UserInput::waitFor([&] { return p.steps(kind) == steps + 1; }));
            caret[twin] = box.SelStart();

            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+s")));
            ASSERT_TRUE(UserInput::waitFor([&] { return p.editor.document(kind).fileState() == 0; }));
            bytes[twin] = p.saved(r.doc);
            ASSERT_NE(bytes[twin], p.original[r.doc]);
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+z")));
            ASSERT_TRUE(UserInput::waitFor([&] { return box.Text() == text; })) << box.Text().toStdString();
            // The undo shows its line by a short blink that puts the caret back as it goes; the next click
            // comes after it, as a person's does.
            ASSERT_TRUE(UserInput::waitFor([&] { return !p.editor.views().TimerBlinkLine->isActive(); }));
            // The undo leaves the document as saved in its state: the save writes it all the same.
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+s")));
            EXPECT_TRUE(UserInput::waitFor([&] { return p.saved(r.doc) == p.original[r.doc]; }))
                << p.saved(r.doc).toStdString();
        }
        EXPECT_EQ(bytes[0], bytes[1]);
        EXPECT_EQ(caret[0], caret[1]);
    }
}
