// A macro's name dragged from a macro list (the editor's or the Composer's) into a document, as a person drags it:
// the caret and the saved insertion point stand right after the dropped name, so that after Save both or a click
// on the document's tab the letters typed and a quick button's piece go there and every definition stays; the
// file as saved, and Ctrl+Z giving it back.
#include "OpenPairProgram.h"
#include "TestStickPair.h"

#include "composer/ComposerMacros.h"
#include "composer/ComposerWindow.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QTabBar>

#include <functional>
#include <memory>
#include <string>

namespace {

struct TestStick : OpenPairProgram {
    TestStick()
        : OpenPairProgram(QStringLiteral("test.b50"), TestStickPair::joystick, QStringLiteral("test.m50"),
                          TestStickPair::macros, {})
    {
    }
};

// Where the name goes: the caret the person put first, the name dragged and where it is dropped (CR LF counting
// two), where the caret then stands, and the file as saved after QX and the quick button /P.
struct Target {
    const char* name;
    DocKind kind;
    int caret;
    const char* dragged;
    int dropAt;
    int after;
    const char* saved;
};

const Target kTargets[] = {
    {"GUNCAM below the macro file's last line, the caret at the end of FIRE's definition", DocKind::Macro, 69,
     "GUNCAM", 103, 111, M0 M5 "\r\n" M6 "\r\n" M7 " GUNCAM QX /P "},
    {"Brakes onto the end of FIRE's definition, the caret at the end of GUNCAM's", DocKind::Macro, 81, "Brakes", 69,
     77, M0 M5 " Brakes QX /P \r\n" M6 "\r\n" M7},
    {"GUNCAM onto the end of BTN S2 LOOK, the caret at the end of BTN S1 FIRE", DocKind::Joystick, 36, "GUNCAM", 49,
     57, J0 J3 "\r\nBTN S2 LOOK GUNCAM QX /P \r\nRATE 12"},
};

// The list the name is dragged from.
struct Source {
    const char* name;
    std::function<MacroListBox*(TestStick&)> list;
    bool editors; // the editor's own list, in the window of the documents
};

const Source kSources[] = {
    {"the editor's list", [](TestStick& p) { return p.editor.macroPanel().List1.value(0); }, true},
    {"the Composer's list",
     [](TestStick& p) -> MacroListBox* {
         ComposerWindow* c = p.composer(0);
         return c ? c->macros->List1.value(0) : nullptr;
     },
     false},
};

// What the person does after the drop, which puts the document's caret back at its saved insertion point and
// gives it the keyboard: Save both (its tab switch runs for each document) or a click on the document's tab.
struct Then {
    const char* name;
    std::function<bool(TestStick&, DocKind)> run;
    bool keysInTheEditorsList = false; // it needs the keyboard where a drag from the editor's list leaves it
};

const Then kThens[] = {
    // The keyboard stays in the list, as the drop leaves it: Ctrl+F8 there is Save both's shortcut.
    {"Ctrl+F8 in the list",
     [](TestStick& p, DocKind) {
         const MacroListBox* list = p.editor.macroPanel().List1.value(0);
         return list && list->hasFocus() && UserInput::keys(QStringLiteral("ctrl+F8"));
     },
     true},
    // From the editor's File menu, which comes to the editor's window first.
    {"Save both from the File menu",
     [](TestStick& p, DocKind) {
         if (!UserInput::activate(&p.mum))
             return false;
         p.menu("mnuFileSaveBoth");
         return true;
     }},
    {"a click on the document's tab",
     [](TestStick& p, DocKind kind) {
         QTabBar* strip = p.editor.TabStrip1;
         return UserInput::activate(&p.mum) && UserInput::click(strip, strip->tabRect(kind == DocKind::Joystick ? 0 : 1).center());
     }},
};

} // namespace

TEST(DroppedMacroNameFocusRealWindow, TheNextLettersAndPieceGoRightAfterTheDroppedName)
{
    for (const Target& target : kTargets) {
        for (const Source& source : kSources) {
            for (const Then& then : kThens) {
                if (then.keysInTheEditorsList && !source.editors)
                    continue;
                SCOPED_TRACE(testing::Message() << target.name << ", from " << source.name << ", then " << then.name);
                auto p = std::make_unique<TestStick>();
                const DocKind kind = target.kind;
                RichTextBox& box = p->box(kind);
                Document& doc = p->document(kind);
                const QString original = box.Text();
                ASSERT_TRUE(p->clickAt(kind, target.caret));
                MacroListBox* list = source.list(*p);
                ASSERT_NE(list, nullptr);
                ASSERT_TRUE(p->dragName(list, QLatin1String(target.dragged), kind, p->dropSpot(kind, target.dropAt)));

                ASSERT_TRUE(then.run(*p, kind));
                ASSERT_TRUE(UserInput::waitFor([&] { return box.editor()->hasFocus() && p->mum.isActiveWindow(); }));
                EXPECT_EQ(box.SelStart(), target.after);
                EXPECT_EQ(box.SelLength(), 0);
                EXPECT_EQ(doc.insertPos(), target.after);
                EXPECT_FALSE(doc.shownDefinitionStands());
                ASSERT_TRUE(UserInput::type(QStringLiteral("QX")));
                ASSERT_TRUE(UserInput::waitFor([&] { return box.Text().contains(QStringLiteral("QX")); }));
                ASSERT_TRUE(UserInput::click(p->editor.Command1[6]));
                ASSERT_TRUE(UserInput::waitFor([&] { return box.Text().contains(QStringLiteral("/P")); }));
                EXPECT_EQ(p->saved(kind).toStdString(), std::string(target.saved));

                // Ctrl+Z takes back the piece, then the drop with the letters typed after it (typed letters join the
                // step before them), and the file is as it was.
                ASSERT_EQ(doc.undoHistory().count(), 3);
                for (const int step : {2, 3}) {
                    ASSERT_TRUE(p->keyInDocument("ctrl+z"));
                    ASSERT_TRUE(UserInput::waitFor([&] { return doc.undoHistory().index() == step; }));
                    ASSERT_TRUE(UserInput::waitFor([&] { return !p->editor.views().TimerBlinkLine->isActive(); }));
                }
                EXPECT_EQ(box.Text(), original);
            }
        }
    }
}
