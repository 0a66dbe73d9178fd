// "Save macro file" in Speedy and on the macro wizard's last page saves the macro file, whatever tab the
// editor shows: after the joystick wizard has emptied the joystick file (its tab selected), the joystick
// file on disk keeps its bytes and gets no backup copy.
#include "WizardsProgram.h"

#include "templates/ComposerDriver.h"
#include "templates/JoystickWiz.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

struct SaveMacroFileProgram : WizardsProgram {
    EditorComposerDriver driver{state, editor};

    SaveMacroFileProgram()
    {
        ToolWindows tools = editor.toolWindows();
        tools.joystickWizard = [this] { JoystickWiz::showWizard(state, editor, titleLink, driver); };
        editor.setToolWindows(tools);
    }
    ~SaveMacroFileProgram() { delete state.windows.loaded(ToolWindow::JoystickWiz); }

    QByteArray onDisk(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

struct SaveRow {
    const char* what;
    // Opens the window and clicks its "Save macro file".
    std::function<void(SaveMacroFileProgram&)> save;
};

const SaveRow kSaveRows[] = {
    {"Speedy's Save macro file",
     [](SaveMacroFileProgram& p) {
         Speedy* s = p.speedy();
         ASSERT_NE(s, nullptr);
         ASSERT_EQ(s->SSTab1->currentIndex(), 0); // the Toolbox, where the button is
         ASSERT_TRUE(s->Command1[7]->isEnabled());
         TemplatesProgram::click(s->Command1[7]);
     }},
    {"the macro wizard's Save button on its last page",
     [](SaveMacroFileProgram& p) {
         MacroWizard* w = p.wizard();
         ASSERT_NE(w, nullptr);
         WizardsProgram::toPage(*w, 13);
         ASSERT_TRUE(w->Command1[7]->isEnabled());
         TemplatesProgram::click(w->Command1[7]);
     }},
};

} // namespace

TEST(SaveMacroFileRealWindow, AfterTheJoystickWizardsClearItSavesTheMacroFileAndLeavesTheJoystickFile)
{
    for (const SaveRow& row : kSaveRows) {
        SCOPED_TRACE(row.what);
        SaveMacroFileProgram p;
        p.state.options.CreateBackup = 1;
        const QByteArray joystickBytes("BTN S1 /P a\r\nBTN S2 /P b\r\n");
        p.dir.write(QStringLiteral("viper.b50"), joystickBytes);
        p.dir.write(QStringLiteral("viper.m50"), "Old = x\r\n");
        const QString joystick =
            p.nameDocument(DocKind::Joystick, QStringLiteral("viper.b50"), QString::fromLatin1(joystickBytes), 0);
        const QString macro = p.nameDocument(DocKind::Macro, QStringLiteral("viper.m50"), QStringLiteral("Gear = g"), 1);

        // The joystick wizard's "Clear the joystick file and insert a title", the title and the wizard cancelled.
        p.editor.action(QStringLiteral("mnuhelpWizCreateJoyFile"))->trigger();
        auto* wizard = p.state.windows.find<JoystickWiz>(ToolWindow::JoystickWiz);
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(UserInput::activate(wizard));
        TemplatesProgram::click(wizard->BTNinFrame[5]);
        ASSERT_EQ(p.box(DocKind::Joystick).Text(), QString());
        ASSERT_EQ(p.editor.selectedTab(), 1);
        auto* title = p.state.windows.find<Title>(ToolWindow::Title);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(title));
        TemplatesProgram::click(title->Command2);
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.state.windows.loaded(ToolWindow::Title); }));
        TemplatesProgram::click(wizard->Command1[size_t(PageButton::Cancel)]);
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.state.windows.loaded(ToolWindow::JoystickWiz); }));

        row.save(p);
        EXPECT_EQ(p.onDisk(macro), QByteArray("Gear = g"));
        EXPECT_EQ(p.editor.document(DocKind::Macro).fileState(), 0);
        EXPECT_EQ(p.editor.selectedTab(), 2);
        EXPECT_EQ(p.onDisk(joystick), joystickBytes);
        EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 1) << "the emptied joystick file is still unsaved";
        EXPECT_TRUE(QFile::exists(p.dir.file(QStringLiteral("Backup/viper.m50")))) << "backups are made";
        EXPECT_FALSE(QFile::exists(p.dir.file(QStringLiteral("Backup/viper.b50")))) << "a backup of the joystick file";
        EXPECT_TRUE(p.prompts.shown().empty()) << "nothing was asked";
    }
}
