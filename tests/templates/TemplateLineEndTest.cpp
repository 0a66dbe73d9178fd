// What a template inserts is what its preview shows, its last line end (or none) included, whether the
// template editor saved it as RTF or as plain text: typed with and without a final Return, shipped, or
// written by another program or an earlier version; into either document, by the Insert buttons, the
// double click and the popup, the caret after it; one undo gives the file back. The template editor
// keeps each template's text, and the bytes of those it wrote, through an open and a save.
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/surface/DocumentViews.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "platform/files/TextFile.h"
#include "shell/CommandNames.h"
#include "support/UserInput.h"
#include "templates/TemplateForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toLocal8Bit() + ">");
}

enum class Made {
    Typed,    // typed into the template editor, a Return for each line end, and saved under its name
    Shipped,  // comes with the program
    Written,  // `bytes`, as another program or an earlier version of this one wrote them
};

struct Template {
    const char* name;
    Made made;
    const char* shown;  // the preview's text, which is what goes in, byte for byte
    const char* bytes = nullptr;
};

const Template kTemplates[] = {
    {"typed.rtf", Made::Typed, "Rem ---- typed ----\r\nBTN S1 /P X"},
    {"typed return.rtf", Made::Typed, "Rem ---- typed ----\r\nBTN S1 /P X\r\n"},
    {"typed.txt", Made::Typed, "Rem ---- typed ----\r\nBTN S1 /P X"},
    {"typed return.txt", Made::Typed, "Rem ---- typed ----\r\nBTN S1 /P X\r\n"},
    {"Range.rtf", Made::Shipped, "Rem ---- Range knob: eight steps ----\r\nRNG 1 8 ] [\r\n"},
    {"Hat-views.rtf", Made::Shipped,
     "Rem ---- Hat 1: views ----\r\nBTN H1U /P KP8\r\nBTN H1D /P KP2\r\nBTN H1L /P KP4\r\nBTN H1R /P KP6\r\n"
     "BTN H1M /P KP5\r\n"},
    {"Header.txt", Made::Shipped,
     "Rem ==========================================\r\nRem  Game:\r\nRem  Stick:\r\nRem  Written by:\r\n"
     "Rem ==========================================\r\n"},
    {"Logic-flags.txt", Made::Shipped,
     "Rem ---- Logic flags ----\r\nDEF X1 S1 AND T1\r\nDEF X2 S1 AND NOT T1\r\nBTN X1 /P F1 /R F2\r\nBTN X2 /P F3\r\n"},
    // Another program's RTF without a mark after its last line.
    {"open end.rtf", Made::Written, "Rem open\r\nBTN S1 /P X",
     "{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\cf1 Rem open\\par BTN S1\\cf0  /P X}"},
    // An earlier version wrote a mark after every line, the last one too.
    {"earlier.rtf", Made::Written, "BTN S1 /P X\r\n",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
     "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\li300\\cf1\\f0\\fs22 BTN S1\\cf0  /P X\\par\r\n}\r\n"},
};

bool isPlainName(const QString& name) { return name.endsWith(QLatin1String(".txt")); }

// The two documents, each ending with a line end, with an empty line inside: the template goes in at a
// line start with nothing after it on that line, in the middle and at the end.
struct Doc {
    DocKind kind;
    const char* file;
    const char* text;
    int emptyLine;  // where the empty line starts
};
const Doc kDocs[] = {
    {DocKind::Joystick, "viper.b50", "Rem top\r\n\r\nBTN S2 /P Y\r\n", 9},
    {DocKind::Macro, "viper.m50", "A = a\r\n\r\nB = b\r\n", 7},
};

struct Program : InsertionFixture {
    EditorComposerLink link{editor};
    QPointer<ComposerWindow> w;

    Program()
    {
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        TemplateForm::plugIn(tools, state, mum, prompts);
        editor.setToolWindows(tools);
        QDir().mkpath(dir.file(QStringLiteral("Templates")));
        for (const Doc& d : kDocs)
            nameDocument(d.kind, QLatin1String(d.file), QString(), 0);
    }
    ~Program()
    {
        delete w.data();
        delete state.windows.loaded(ToolWindow::TemplateForm);
    }

    QString templatePath(const QString& name) const { return dir.file(QStringLiteral("Templates/") + name); }
    TemplateForm& templateEditor()
    {
        editor.action(QStringLiteral("mnuAppsTemplate"))->trigger();
        auto* f = state.windows.find<TemplateForm>(ToolWindow::TemplateForm);
        if (!f)
            throw std::runtime_error("the Apps menu opened no template editor");
        return *f;
    }
    // A new template typed as a person types it, a Return for each line end, then saved: a rich one under
    // the name typed into the name box by the Save button, a plain one by Save as.
    void saveTyped(const QString& text, const QString& name)
    {
        TemplateForm& f = templateEditor();
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QWidget* box = f.TemplateText->editor();
        box->setFocus();
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
        if (isPlainName(name)) {
            prompts.expectSaveFile(templatePath(name));
            f.action(QStringLiteral("mnuFileSaveAs"))->trigger();
        } else {
            f.Text1->setText(name);
            QTest::mouseClick(f.Command1[1], Qt::LeftButton);
        }
    }
    // Every template of the table in the templates folder.
    void writeTemplates()
    {
        for (const Template& t : kTemplates) {
            const QString name = QLatin1String(t.name);
            switch (t.made) {
            case Made::Typed: saveTyped(QLatin1String(t.shown), name); break;
            case Made::Shipped:
                dir.write(QStringLiteral("Templates/") + name, bytesOf(QStringLiteral(TARVIK_DATA "/Templates/") + name));
                break;
            case Made::Written: dir.write(QStringLiteral("Templates/") + name, QByteArray(t.bytes)); break;
            }
            if (!QFile::exists(templatePath(name)))
                throw std::runtime_error("no template " + name.toStdString());
        }
        prompts.finish();
    }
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
    QByteArray saved(const Doc& d) const { return dir.read(QLatin1String(d.file)); }
    void save() { editor.runMenuCommand(EditorCommands::mnuFileSave); }
};

// The document's text with the template's in at `at`, as the saved file holds it.
QByteArray withTemplate(const Doc& d, int at, const char* shown)
{
    const QByteArray text(d.text);
    return text.left(at) + QByteArray(shown) + text.mid(at);
}

struct Way {
    const char* name;
    bool button;
    std::function<void(ComposerTemplates&, int doc)> insert;
};

const Way kWays[] = {
    {"the Insert button", true, [](ComposerTemplates& c, int doc) { QTest::mouseClick(c.Command11[doc], Qt::LeftButton); }},
    {"a double click on the preview", false,
     [](ComposerTemplates& c, int) { QTest::mouseDClick(c.TemplatesPreview->editor()->viewport(), Qt::LeftButton); }},
    {"the popup's item", false,
     [](ComposerTemplates& c, int doc) { (doc == 0 ? c.mnuJoystick : c.mnuMacrofile)->trigger(); }},
};

} // namespace

TEST(TemplateLineEnd, EveryTemplateInsertsWhatItsPreviewShowsAndOneUndoGivesTheFileBack)
{
    Program p;
    p.writeTemplates();
    ComposerTemplates& c = p.composer();
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.name);
        QListWidgetItem* item = p.row(QLatin1String(t.name));
        ASSERT_NE(item, nullptr);
        c.Templates->setCurrentItem(item);
        ASSERT_EQ(c.TemplatesPreview->Text(), QLatin1String(t.shown));
        const int length = int(qstrlen(t.shown));
        for (int doc = 0; doc < 2; ++doc) {
            const Doc& d = kDocs[doc];
            const QString text = QLatin1String(d.text);
            // At the very end the Insert button adds a line end of its own: not this table's matter.
            const struct {
                const char* name;
                int at;
                bool byButton;
            } places[] = {{"the empty line", d.emptyLine, true}, {"the end", int(text.size()), false}};
            for (const auto& place : places) {
                for (const Way& way : kWays) {
                    if (way.button && !place.byButton)
                        continue;
                    SCOPED_TRACE(testing::Message() << "into " << d.file << " at " << place.name << " by " << way.name);
                    p.open(d.kind, text, place.at);
                    const int steps = p.steps(d.kind);
                    way.insert(c, doc);
                    ASSERT_EQ(p.editor.selectedTab(), doc + 1);
                    EXPECT_EQ(p.steps(d.kind), steps + 1);
                    EXPECT_EQ(p.box(d.kind).SelStart(), place.at + length);
                    if (way.button)
                        EXPECT_EQ(p.editor.document(d.kind).insertPos(), place.at + length);
                    p.save();
                    EXPECT_EQ(p.saved(d), withTemplate(d, place.at, t.shown));
                    p.editor.runMenuCommand(EditorCommands::mnuEditUndo);
                    p.save();
                    EXPECT_EQ(p.saved(d), QByteArray(d.text)) << "after the undo";
                }
            }
        }
    }
}

// Opened and saved by the template editor, every template keeps its text, its last line end or none; the
// ones the editor wrote come back byte for byte, the rest in the editor's own form, which the next open
// and save keep byte for byte.
TEST(TemplateLineEnd, TheTemplateEditorSavesEachTemplateAsItOpensIt)
{
    Program p;
    p.writeTemplates();
    // The rich ones typed end their last line with a paragraph mark exactly when the text ends with a line end.
    EXPECT_TRUE(bytesOf(p.templatePath(QStringLiteral("typed.rtf"))).endsWith("BTN S1 /P X}\r\n"));
    EXPECT_TRUE(bytesOf(p.templatePath(QStringLiteral("typed return.rtf"))).endsWith("BTN S1 /P X\\par\r\n}\r\n"));
    TemplateForm& f = p.templateEditor();
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.name);
        const QString name = QLatin1String(t.name);
        const QString path = p.templatePath(name);
        const QByteArray before = bytesOf(path);
        auto openAndSave = [&] {
            p.prompts.expectOpenFile(path);
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            EXPECT_EQ(f.TemplateText->Text(), QLatin1String(t.shown));
            EXPECT_EQ(f.Text1->text(), name);
            QTest::mouseClick(f.Command1[1], Qt::LeftButton);
            EXPECT_EQ(f.TemplateModified, 0);
            return bytesOf(path);
        };
        const QByteArray once = openAndSave();
        if (t.made == Made::Typed)
            EXPECT_EQ(once, before);
        // Plain text is written with CR LF line ends, whatever the file had.
        if (isPlainName(name))
            EXPECT_EQ(once, QByteArray(t.shown));
        EXPECT_EQ(openAndSave(), once);
    }
    p.prompts.finish();
}

// As a person does it: a click in the document, the template chosen in the Composer's list, its Insert
// button, then Ctrl+S, Ctrl+Z and Ctrl+S in the Composer, all through the X server.
TEST(TemplateLineEndRealWindow, ClicksInsertWhatThePreviewShowsAndCtrlZTakesItOut)
{
    Program p;
    UserInput::parkPointer();
    p.mum.move(0, 0);
    p.writeTemplates();
    // The template editor's window, done with, gives the frame back to the documents.
    p.templateEditor().action(QStringLiteral("mnuFileClose"))->trigger();
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.state.windows.loaded(ToolWindow::TemplateForm); }));
    ComposerTemplates& c = p.composer();
    // Clear of the frame's document lines.
    p.w->move(p.mum.frameGeometry().right() - 140, 0);
    ASSERT_TRUE(UserInput::activate(p.w));

    const struct {
        const char* name;
        int doc;
    } rows[] = {{"Range.rtf", 0}, {"typed.rtf", 1}, {"typed return.txt", 0}, {"Hat-views.rtf", 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Template& t = *std::find_if(std::begin(kTemplates), std::end(kTemplates),
                                          [&](const Template& x) { return qstrcmp(x.name, r.name) == 0; });
        const Doc& d = kDocs[r.doc];
        const QString text = QLatin1String(d.text);
        const int at = d.emptyLine;
        p.open(d.kind, text, int(text.size()));
        RichTextBox& box = p.box(d.kind);
        // Where the empty line is on the screen; the caret goes back to the end before the click.
        box.setSelStart(at);
        const QRect place = box.editor()->cursorRect();
        box.setSelStart(int(text.size()));
        auto clickEmptyLine = [&] {
            return UserInput::click(box.editor()->viewport(), QPoint(place.left() + 2, place.center().y()))
                && UserInput::waitFor([&] { return box.SelStart() == at && box.SelLength() == 0; });
        };
        // From the document to the Composer's list and back: coming into the Composer after the macro
        // file was saved refreshes its macro list, which shows the first macro in the macro file; the click
        // in the document then puts the caret where the template goes.
        ASSERT_TRUE(clickEmptyLine());
        QListWidgetItem* item = p.row(QLatin1String(r.name));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(UserInput::click(c.Templates->viewport(), c.Templates->visualItemRect(item).center()));
        const int row = c.Templates->row(item);
        ASSERT_TRUE(UserInput::waitFor([&] { return c.LastTemplateIndex == row; }));
        ASSERT_EQ(c.TemplatesPreview->Text(), QLatin1String(t.shown));
        ASSERT_TRUE(clickEmptyLine()) << box.SelStart();
        const int steps = p.steps(d.kind);
        ASSERT_TRUE(UserInput::click(c.Command11[r.doc]));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.steps(d.kind) == steps + 1; }));
        EXPECT_EQ(box.SelStart(), at + int(qstrlen(t.shown)));

        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+s")));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.editor.document(d.kind).fileState() == 0; }));
        EXPECT_EQ(p.saved(d), withTemplate(d, at, t.shown));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+z")));
        ASSERT_TRUE(UserInput::waitFor([&] { return box.Text() == text; })) << box.Text().toStdString();
        // The undo shows its line by a short blink that puts the caret back as it goes; the next click
        // comes after it, as a person's does.
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.editor.views().TimerBlinkLine->isActive(); }));
        // The undo leaves the document as saved in its state: the save writes it all the same.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+s")));
        EXPECT_TRUE(UserInput::waitFor([&] { return p.saved(d) == QByteArray(d.text); })) << p.saved(d).toStdString();
    }
}
