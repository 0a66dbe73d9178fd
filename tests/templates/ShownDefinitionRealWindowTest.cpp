// The tools that write macro lines (Speedy, the macro wizard, Kestro) into a macro file whose definition the
// macro list has selected to show it, on the real editor in its frame, as a user picks and clicks.
#include "WizardsProgram.h"

#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <functional>
#include <memory>

namespace {

const QString kMacroFile = QStringLiteral("Rem Flying\r\nBrakes = b\r\nFlaps_Down = f\r\nLanding_Gear = SHF 9");

struct ShownDefinition : WizardsProgram {
    ShownDefinition()
    {
        mum.setEditor(&editor);
        QDir().mkpath(state.RtfFolder);
        const QString path = dir.write(QStringLiteral("flying.m22"), kMacroFile.toLatin1());
        prompts.expectOpenFile(path);
        editor.runMenuCommand(EditorCommands::MnuFileMacroLoad);
        prompts.finish();
    }
    RichTextBox& macroBox() { return box(DocKind::Macro); }
    // A click on the macro's entry in the list of all macros, the pointer moved there as a person moves it.
    [[nodiscard]] bool pick(const QString& name)
    {
        MacroListBox* list = editor.macroPanel().List1.value(0);
        const qsizetype row = editor.macroPanel().macros.names(0).indexOf(name);
        if (!list || row < 0 || !UserInput::activate(&mum))
            return false;
        const QModelIndex entry = list->entryIndex(int(row));
        list->scrollTo(entry);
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

const Tool kTools[] = {
    {"Speedy's Create macro", speedysCreateMacro},
    {"the macro wizard's insert", theWizardsInsert},
    {"Kestro's insert", kestrosInsert},
};

} // namespace

// A pick in the macro list (a definition in the middle, one on the last line without a line end) or Update
// macros selects a definition to show it; the tool's line then goes in after it and every old line stays.
TEST(ShownDefinitionRealWindow, ToolsInsertAfterTheShownDefinitionAndKeepEveryLine)
{
    struct Way {
        const char* name;
        const char* macro; // the macro picked; none: Update macros
    };
    const Way ways[] = {{"a pick in the middle", "Flaps_Down"}, {"a pick on the last line", "Landing_Gear"},
                        {"Update macros", nullptr}};
    for (const Tool& tool : kTools) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << tool.name << " after " << way.name);
            auto p = std::make_unique<ShownDefinition>();
            if (way.macro) {
                ASSERT_TRUE(p->pick(QLatin1String(way.macro)));
            } else {
                p->menu("mnuEditUpdateMacros");
                ASSERT_EQ(p->editor.selectedTab(), 2);
            }
            const QStringList before = p->lines();
            const QString shown = p->macroBox().SelText();
            ASSERT_TRUE(shown.startsWith(p->state.macroList.SelectedMacro + QStringLiteral(" = ")))
                << shown.toStdString();
            const qsizetype at = before.indexOf(shown);
            ASSERT_GE(at, 0);

            const QString added = tool.insert(*p);
            ASSERT_FALSE(added.isEmpty());
            QStringList expected = before;
            expected.insert(at + 1, added);
            EXPECT_EQ(p->lines(), expected);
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
