// The tools that write macro lines (Speedy, the macro wizard, Kestro) into a macro file whose definition the
// macro list has selected to show it, on the real editor in its frame, as a user picks and clicks.
#include "WizardsProgram.h"

#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>

#include <functional>
#include <memory>
#include <string>

namespace {

const QString kMacroFile = QStringLiteral("Rem Flying\r\nBrakes = b\r\nFlaps_Down = f\r\nLanding_Gear = SHF 9");

struct ShownDefinition : WizardsProgram {
    explicit ShownDefinition(const QString& file = kMacroFile)
    {
        mum.setEditor(&editor);
        QDir().mkpath(state.RtfFolder);
        path = dir.write(QStringLiteral("flying.m22"), file.toLatin1());
        prompts.expectOpenFile(path);
        editor.runMenuCommand(EditorCommands::MnuFileMacroLoad);
        prompts.finish();
    }
    QString path;
    RichTextBox& macroBox() { return box(DocKind::Macro); }
    // The macro file as the disk holds it.
    QByteArray saved() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Ctrl+S pressed where `press` presses it. The file is taken away first, so that its coming back shows
    // that the save wrote it.
    [[nodiscard]] bool save(const std::function<bool()>& press)
    {
        return QFile::remove(path) && press() && UserInput::waitFor([&] { return QFile::exists(path); });
    }
    [[nodiscard]] bool saveFromDocument()
    {
        return save([&] { return keyInDocument("ctrl+s"); });
    }
    // A click on the macro's entry in the list of all macros, the pointer moved there as a person moves it.
    [[nodiscard]] bool pick(const QString& name)
    {
        MacroListBox* list = editor.macroPanel().List1.value(0);
        const qsizetype row = editor.macroPanel().macros.names(0).indexOf(name);
        if (!list || row < 0 || !UserInput::activate(&mum))
            return false;
        const QModelIndex entry = list->entryIndex(int(row));
        list->scrollTo(entry);
        // A pick on the spot the one before clicked, within the double-click time, would be a double click
        // (which inserts the macro into the joystick file).
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        return UserInput::click(list->viewport(), list->visualRect(entry).center())
               && UserInput::waitFor([&] { return state.macroList.SelectedMacro == name; });
    }
    // The macro file's lines, blank lines left out.
    QStringList lines() const
    {
        QStringList out = box(DocKind::Macro).Text().split(QStringLiteral("\r\n"));
        out.removeAll(QString());
        return out;
    }
};

// Each tool puts one line into the macro file as a user makes it do so, and says which.
struct Tool {
    const char* name;
    std::function<QString(ShownDefinition&)> insert;
};

// The name and the keys typed, then "Insert into macro file" clicked; the macro line it makes.
QString createMacro(MacroLineComposer& m, const QString& name, const QString& keys)
{
    WizardsProgram::typeInto(m.Text1[0], name);
    WizardsProgram::typeInto(m.Text1[1], keys);
    EXPECT_TRUE(UserInput::click(m.Insert));
    EXPECT_TRUE(UserInput::waitFor([&] { return m.Text1[0]->text().isEmpty(); }));
    return name + QStringLiteral(" = ") + keys;
}

QString speedysCreateMacro(ShownDefinition& p)
{
    Speedy* s = p.speedy();
    if (!s)
        return QString();
    QTabBar* bar = s->SSTab1->tabBar();
    EXPECT_TRUE(UserInput::click(bar, bar->tabRect(Speedy::kCreateMacroTab).center()));
    return createMacro(*s->composer, QStringLiteral("Wheels"), QStringLiteral("w"));
}

QString theWizardsInsert(ShownDefinition& p)
{
    MacroWizard* w = p.wizard();
    if (!w)
        return QString();
    WizardsProgram::toPage(*w, 12);
    return createMacro(*w->composer, QStringLiteral("Hook"), QStringLiteral("h"));
}

QString kestrosInsert(ShownDefinition& p)
{
    p.menu("mnuInsertRAW");
    RAWform* k = p.state.windows.find<RAWform>(ToolWindow::Kestro);
    if (!k || !QTest::qWaitForWindowExposed(k) || !UserInput::activate(k))
        return QString();
    EXPECT_TRUE(UserInput::click(k->Command1[20]));
    EXPECT_TRUE(UserInput::waitFor([&] { return !k->SyntaxText->text().isEmpty(); }));
    const QString syntax = k->SyntaxText->text();
    EXPECT_TRUE(UserInput::click(k->CommandPasteJ[0]));
    EXPECT_TRUE(UserInput::waitFor([&] { return k->SyntaxText->text().isEmpty(); }));
    return syntax;
}

// Typed into the Rem prompt of the Insert menu, its "Add carriage return" ticked as it comes.
QString theRemPrompt(ShownDefinition& p)
{
    p.whenModal<SingleTextForm>([](SingleTextForm& d) {
        EXPECT_TRUE(d.CheckAddCR->isChecked());
        ASSERT_TRUE(UserInput::type(QStringLiteral("hello")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    });
    p.menu("mnuInsertRemStatement");
    return p.drove ? QStringLiteral("Rem hello ") : QString();
}

const Tool kTools[] = {
    {"Speedy's Create macro", speedysCreateMacro},
    {"the macro wizard's insert", theWizardsInsert},
    {"Kestro's insert", kestrosInsert},
    {"the Rem prompt", theRemPrompt},
};

} // namespace

// A pick in the macro list (a definition in the middle, one on the last line without a line end) selects a
// definition to show it, and Update macros after it leaves it so; the tool's line then goes in after it,
// ended by its own line end, every old line stays and no empty line is left.
TEST(ShownDefinitionRealWindow, ToolsInsertAfterTheShownDefinitionAndKeepEveryLine)
{
    struct Way {
        const char* name;
        const char* macro; // the macro picked
        bool update;       // Update macros after the pick
    };
    const Way ways[] = {{"a pick in the middle", "Flaps_Down", false},
                        {"a pick on the last line", "Landing_Gear", false},
                        {"Update macros after a pick", "Flaps_Down", true}};
    for (const Tool& tool : kTools) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << tool.name << " after " << way.name);
            auto p = std::make_unique<ShownDefinition>();
            ASSERT_TRUE(p->pick(QLatin1String(way.macro)));
            if (way.update) {
                p->menu("mnuEditUpdateMacros");
                ASSERT_EQ(p->editor.selectedTab(), 2);
            }
            const QStringList before = p->lines();
            const QString shown = p->macroBox().SelText();
            ASSERT_TRUE(shown.startsWith(QLatin1String(way.macro) + QStringLiteral(" = ")))
                << shown.toStdString();
            const qsizetype at = before.indexOf(shown);
            ASSERT_GE(at, 0);

            const QString added = tool.insert(*p);
            ASSERT_FALSE(added.isEmpty());
            QStringList expected = before;
            expected.insert(at + 1, added);
            QString text = expected.join(QStringLiteral("\r\n"));
            // After the last line the tool's own line end ends the file.
            if (at + 1 == before.size())
                text += QStringLiteral("\r\n");
            EXPECT_EQ(p->macroBox().Text(), text);
            EXPECT_EQ(p->editor.document(DocKind::Macro).fileState(), 1);
        }
    }
}

// Paste is no tool: it replaces the shown definition, as the user's own paste over any selection does.
TEST(ShownDefinitionRealWindow, PasteOverTheShownDefinitionReplacesIt)
{
    ShownDefinition p;
    ASSERT_TRUE(p.pick(QStringLiteral("Flaps_Down")));
    ASSERT_EQ(p.macroBox().SelText(), QStringLiteral("Flaps_Down = f"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Wheels = w"));
    ASSERT_TRUE(p.keyInDocument("ctrl+v"));
    EXPECT_TRUE(UserInput::waitFor([&] { return p.macroBox().Text() != kMacroFile; }));
    EXPECT_EQ(p.macroBox().Text(), QString(kMacroFile).replace(QStringLiteral("Flaps_Down = f"), QStringLiteral("Wheels = w")));
}

namespace {

// What takes a shown definition's selection away and gives it back, as a user does it. True when it ran.
struct Interlude {
    const char* name;
    std::function<bool(ShownDefinition&)> run;
};

bool clickTheSelectedTab(ShownDefinition& p)
{
    QTabBar* bar = p.editor.TabStrip1;
    return p.editor.selectedTab() == 2 && UserInput::click(bar, bar->tabRect(1).center());
}

bool switchTheLayout(ShownDefinition& p)
{
    p.menu("mnuViewTileVertically");
    return p.editor.action(QStringLiteral("mnuViewTileVertically"))->isChecked();
}

bool saveWithTheKeyboardInTheList(ShownDefinition& p)
{
    const MacroListBox* list = p.editor.macroPanel().List1.value(0);
    return list && UserInput::waitFor([&] { return list->hasFocus(); })
           && p.save([] { return UserInput::keys(QStringLiteral("ctrl+s")); });
}

QString clickTheUButton(ShownDefinition& p)
{
    return UserInput::click(p.editor.Command1[0]) ? QStringLiteral("/U ") : QString();
}

} // namespace

// A definition picked in the macro list stays shown when the program takes its selection away and gives it
// back (a click on the tab in front, a change of layout, a save from the list): the next tool's text goes
// on a line after it, the saved file holds exactly that, and one Ctrl+Z gives the file back.
TEST(ShownDefinitionRealWindow, AShownDefinitionOutlivesTabClickLayoutAndSave)
{
    const QString file = QStringLiteral("Rem Flying\r\nBrakes = b\r\nFIRE = SPC\r\nFlaps_Down = f\r\n");
    const Interlude interludes[] = {
        {"a click on the selected tab", clickTheSelectedTab},
        {"a layout switch", switchTheLayout},
        {"Ctrl+S with the keyboard in the macro list", saveWithTheKeyboardInTheList},
    };
    struct FollowingTool {
        Tool tool;
        const char* saved; // the file once the tool's text went in and the file was saved
    };
    const FollowingTool tools[] = {
        {{"the quick button /U", clickTheUButton}, "Rem Flying\r\nBrakes = b\r\nFIRE = SPC\r\n/U \r\nFlaps_Down = f\r\n"},
        {{"Speedy's Create macro", speedysCreateMacro},
         "Rem Flying\r\nBrakes = b\r\nFIRE = SPC\r\nWheels = w\r\nFlaps_Down = f\r\n"},
    };
    for (const Interlude& interlude : interludes) {
        for (const FollowingTool& following : tools) {
            SCOPED_TRACE(testing::Message() << interlude.name << ", then " << following.tool.name);
            auto p = std::make_unique<ShownDefinition>(file);
            const Document& macro = p->editor.document(DocKind::Macro);
            ASSERT_TRUE(p->pick(QStringLiteral("FIRE")));
            ASSERT_EQ(p->macroBox().SelText(), QStringLiteral("FIRE = SPC"));
            ASSERT_TRUE(interlude.run(*p));
            // The focus that gives the selection back may come with the window's activation.
            EXPECT_TRUE(UserInput::waitFor([&] { return macro.shownDefinitionStands(); }))
                << "selected: " << p->macroBox().SelText().toStdString();
            EXPECT_EQ(p->macroBox().SelText(), QStringLiteral("FIRE = SPC"));

            ASSERT_FALSE(following.tool.insert(*p).isEmpty());
            ASSERT_TRUE(p->saveFromDocument());
            EXPECT_EQ(p->saved().toStdString(), std::string(following.saved));

            ASSERT_TRUE(p->keyInDocument("ctrl+z"));
            ASSERT_TRUE(UserInput::waitFor([&] { return p->macroBox().Text() == file; }));
            ASSERT_TRUE(p->saveFromDocument());
            EXPECT_EQ(p->saved().toStdString(), file.toStdString());
        }
    }
}
