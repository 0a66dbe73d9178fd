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

} // namespace

TEST(RtfCopies, OpeningPlainRefreshingAndSavingWriteTheReferenceBytes)
{
    TempFolder dir;
    dir.write("Tarvik2.ini", "[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nRemStatements=8421504\r\nBTNColour=255\r\n"
                             "TextFontName=DejaVu Sans\r\nTextFontSize=10\r\nApplyColoursOnFileOpen=1\r\n");
    for (const char* name : {"viper.b50", "viper.m50"})
        dir.write(name, bytesOf(kFixtures + QStringLiteral("copies/") + QLatin1String(name)));
    AppState state(dir.path());
    ScriptedPrompts prompts;
    GetOptions(state);
    GetColours(state);
    Mum mum(state, prompts);
    Editor editor(state, prompts, mum);
    mum.resize(900, 700);
    mum.show();
    editor.showEditor();

    QAction* single = editor.action(QStringLiteral("mnuJoyPopUpSingleFile"));
    if (single->isChecked())
        single->trigger(); // the file named opens with its partner
    editor.files().OpenPreviouslySavedFiles(dir.file("viper.b50"));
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
