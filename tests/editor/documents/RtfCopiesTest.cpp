// The RTF the editor writes is a file format other sessions and older copies rely on: opening a pair
// plain (laid out, coloured, copies written), refreshing the layout and saving RTF files give byte for
// byte the reference files in fixtures/copies/expected/.
#include "editor/documents/DocumentFiles.h"
#include "editor/window/Editor.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kFixtures = QStringLiteral(TARVIK_FIXTURES "/");

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toLocal8Bit() + ">");
}

QByteArray expected(const char* name)
{
    return bytesOf(kFixtures + QStringLiteral("copies/expected/") + QLatin1String(name));
}

// The viper pair in a program folder whose settings colour files as they open, opened by its joystick
// file with its partner; with the copies of a fixture folder in the Rtf folder first when named.
struct Pair {
    TempFolder dir;
    ScriptedPrompts prompts;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Mum> mum;
    std::unique_ptr<Editor> editor;

    void open(const char* copies = nullptr)
    {
        dir.write("Tarvik2.ini", "[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nRemStatements=8421504\r\n"
                                 "BTNColour=255\r\nTextFontName=DejaVu Sans\r\nTextFontSize=10\r\nApplyColoursOnFileOpen=1\r\n");
        for (const char* name : {"viper.b50", "viper.m50"}) {
            dir.write(name, bytesOf(kFixtures + QStringLiteral("copies/") + QLatin1String(name)));
            if (copies)
                dir.write(QStringLiteral("Rtf/") + QLatin1String(name),
                          bytesOf(kFixtures + QStringLiteral("copies/") + QLatin1String(copies) + u'/' + QLatin1String(name)
                                  + QStringLiteral(".rtf")));
        }
        state = std::make_unique<AppState>(dir.path());
        GetOptions(*state);
        GetColours(*state);
        mum = std::make_unique<Mum>(*state, prompts);
        editor = std::make_unique<Editor>(*state, prompts, *mum);
        mum->resize(900, 700);
        mum->show();
        editor->showEditor();

        QAction* single = editor->action(QStringLiteral("mnuJoyPopUpSingleFile"));
        if (single->isChecked())
            single->trigger(); // the file named opens with its partner
        editor->files().OpenPreviouslySavedFiles(dir.file("viper.b50"));
    }
};

} // namespace

TEST(RtfCopies, OpeningPlainRefreshingAndSavingWriteTheReferenceBytes)
{
    Pair p;
    p.open();
    TempFolder& dir = p.dir;
    AppState& state = *p.state;
    Editor& editor = *p.editor;
    EXPECT_EQ(bytesOf(state.RtfFolder + QStringLiteral("viper.b50")), expected("opened.b50.rtf"));
    EXPECT_EQ(bytesOf(state.RtfFolder + QStringLiteral("viper.m50")), expected("opened.m50.rtf"));

    editor.selectTab(1);
    editor.documents[DocKind::Joystick].setInsertPos(30);
    editor.runMenuCommand("mnuViewReformat");
    EXPECT_EQ(editor.JoystickText->TextRTF().toLatin1(), expected("refreshed.b50.rtf"));

    // Real-world RTF read and written back.
    for (const char* name : {"wordpad", "richedit-control", "escapes-unicode-groups"}) {
        SCOPED_TRACE(name);
        RichTextBox box;
        ASSERT_TRUE(box.LoadFile(kFixtures + QStringLiteral("rtf/") + QLatin1String(name) + QStringLiteral(".rtf")));
        ASSERT_TRUE(box.SaveFile(dir.file(QString::fromLatin1(name) + QStringLiteral(".saved.rtf"))));
        EXPECT_EQ(bytesOf(dir.file(QString::fromLatin1(name) + QStringLiteral(".saved.rtf"))),
                  expected((QByteArray(name) + ".saved.rtf").constData()));
    }
}

// An earlier version ended the last line of every copy with a paragraph mark, which reads as a line end:
// such a copy of a file without a final line end no longer has the file's text. It is stale, as any copy
// of other text is: the file opens with its own text, coloured, its copy written anew, and a save gives
// the file back byte for byte.
TEST(RtfCopies, ACopyAnEarlierVersionWroteIsRecolouredAsAnyStaleCopy)
{
    Pair p;
    p.open("earlier");
    Editor& editor = *p.editor;
    const char* const names[] = {"viper.b50", "viper.m50"};
    const char* const copies[] = {"opened.b50.rtf", "opened.m50.rtf"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const DocKind kind = i == 0 ? DocKind::Joystick : DocKind::Macro;
        const QByteArray file = bytesOf(kFixtures + QStringLiteral("copies/") + QLatin1String(names[i]));
        EXPECT_EQ(editor.box(kind)->Text().toLatin1(), file);
        EXPECT_EQ(bytesOf(p.state->RtfFolder + QLatin1String(names[i])), expected(copies[i]));
        // Gone first, so that what is there after the save is what the save wrote.
        QFile::remove(p.dir.file(QLatin1String(names[i])));
        editor.selectTab(i + 1);
        editor.runMenuCommand(QStringLiteral("mnuFileSave"));
        EXPECT_EQ(p.dir.read(QLatin1String(names[i])), file);
    }
    p.prompts.finish();
}
