// Every one-line box of the prompts, the title dialog, the macro wizard, Speedy and Kestro's Rem button
// given two lines by a paste through the clipboard: the box shows one line, and that line is what goes into
// the document and the settings.
#include "WizardsProgram.h"

#include "templates/TitleBlock.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

const QString kOldMacros = QStringLiteral("; my macros\r\nfire = SPC");

struct OneLineBoxesRealWindow : ::testing::Test, WizardsProgram {
    OneLineBoxesRealWindow()
    {
        nameDocument(DocKind::Joystick, QStringLiteral("adf.f22"), QStringLiteral("BTN S1 a"), 0);
        nameDocument(DocKind::Macro, QStringLiteral("adf.m50"), QString(), 0);
    }

    // Pastes `clip` over the whole text of `box`, which the user has just given the focus, as Ctrl+V does;
    // the box then shows `shown`. With `undoFirst`, the box is first given "Guns" by the keyboard and two lines
    // pasted after it, and Ctrl+Z takes back the paste and then the typing, one step each.
    void paste(QLineEdit* box, const QString& clip, const QString& shown)
    {
        ASSERT_TRUE(UserInput::waitFor([box] { return box->hasFocus(); }));
        if (undoFirst)
            typePasteAndUndo(box);
        QGuiApplication::clipboard()->setText(clip);
        ASSERT_TRUE(UserInput::waitFor([&] { return QGuiApplication::clipboard()->text() == clip; }));
        box->selectAll();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+v")));
        EXPECT_TRUE(UserInput::waitFor([&] { return box->text() == shown; })) << box->objectName().toStdString()
                                                                              << ": " << box->text().toStdString();
        EXPECT_EQ(box->displayText(), shown);
    }
    bool undoFirst = false;
    static void typePasteAndUndo(QLineEdit* box)
    {
        const std::string name = box->objectName().toStdString();
        box->setText(QString());
        ASSERT_TRUE(UserInput::type(QStringLiteral("Guns")));
        ASSERT_TRUE(UserInput::waitFor([box] { return box->text() == QStringLiteral("Guns"); })) << name;
        const QString twoLines = QStringLiteral("A\r\nB");
        QGuiApplication::clipboard()->setText(twoLines);
        ASSERT_TRUE(UserInput::waitFor([&] { return QGuiApplication::clipboard()->text() == twoLines; }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+v")));
        // The name boxes join words by "_"; every box makes the two lines one.
        ASSERT_TRUE(UserInput::waitFor([box] { return box->text().size() == 7; })) << name << ": " << box->text().toStdString();
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("GunsA")) && box->text().endsWith(QLatin1Char('B')))
            << name << ": " << box->text().toStdString();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+z")));
        EXPECT_TRUE(UserInput::waitFor([box] { return box->text() == QStringLiteral("Guns"); }))
            << name << ": " << box->text().toStdString();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+z")));
        EXPECT_TRUE(UserInput::waitFor([box] { return box->text().isEmpty(); })) << name << ": " << box->text().toStdString();
    }
    // A click into a box of a window as a user gives it the focus.
    static void clickInto(QLineEdit* box)
    {
        ASSERT_TRUE(UserInput::activate(box->window()));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }

    // The title dialog from Insert > Title with `clip` pasted into its box `index`, then OK; the boxes as
    // they stood at OK.
    TitleBlock::Fields pasteIntoTitle(int index, const QString& clip, const QString& shown)
    {
        TitleBlock::Fields fields;
        whenModal<Title>([&](Title& d) {
            TextBox* box = d.Text[size_t(index)];
            clickInto(box);
            paste(box, clip, shown);
            fields = {d.Text1()->text(), d.Text2()->text(), d.Text3()->text(), d.Text4()->text(), d.Text5()->text(), {}};
            click(d.Command1);
        });
        menu("mnuInsertTitle");
        return fields;
    }

    // The macro line from the composer of the wizard or Speedy: `clip` pasted into box `index`, the other
    // box typed, Insert clicked.
    void pasteIntoMacroLine(MacroLineComposer& m, int index, const QString& clip, const QString& shown)
    {
        const int other = 1 - index;
        typeInto(m.Text1[size_t(other)], other == 0 ? QStringLiteral("Gear") : QStringLiteral("g"));
        clickInto(m.Text1[size_t(index)]);
        paste(m.Text1[size_t(index)], clip, shown);
        click(m.Insert);
    }
    MacroLineComposer* wizardComposer()
    {
        MacroWizard* w = wizard();
        if (!w)
            return nullptr;
        toPage(*w, MacroWizard::kMacroPage);
        return w->composer;
    }
    MacroLineComposer* speedyComposer()
    {
        Speedy* s = speedy();
        if (!s)
            return nullptr;
        s->SSTab1->setCurrentIndex(Speedy::kCreateMacroTab);
        return s->composer;
    }

    QString macroText() { return box(DocKind::Macro).Text(); }
};

// What a user copies: two lines ended the Windows way, two lines ended by LF, and a tab between two words.
struct Clip {
    const char* text;
    const char* shown;
} const kClips[] = {
    {"note\r\nBTN S9 a\r\n", "note BTN S9 a "},
    {"note\nBTN S9 a", "note BTN S9 a"},
    {"note\tBTN S9 a", "note BTN S9 a"},
};

// A box of the table: `enter` opens its window on the macro file, pastes the clip into the box and
// confirms; it returns the document the box's one line gives.
struct Box {
    const char* name;
    std::function<QString(OneLineBoxesRealWindow&, const QString& clip, const QString& shown)> enter;
};

QString joinedBlock(const TitleBlock::Fields& fields)
{
    return TitleBlock::block(fields).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + kOldMacros;
}

std::vector<Box> boxes()
{
    using F = OneLineBoxesRealWindow;
    std::vector<Box> table = {
        {"Rem prompt",
         [](F& f, const QString& clip, const QString& shown) {
             f.open(DocKind::Macro, QString(), 0);
             f.whenModal<SingleTextForm>([&](SingleTextForm& d) {
                 f.paste(d.RichTextBox1, clip, shown);
                 ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
             });
             f.menu("mnuInsertRemStatement");
             return QStringLiteral("Rem ") + shown + QStringLiteral(" \r\n");
         }},
        {"heading",
         [](F& f, const QString& clip, const QString& shown) {
             f.open(DocKind::Macro, QStringLiteral("fire = SPC"), 10);
             f.whenModal<Heading>([&](Heading& d) {
                 f.paste(d.Combo1->lineEdit(), clip, shown);
                 ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
             });
             f.menu("mnuInsertHeading");
             return F::headingBlockBelow(QStringLiteral("fire = SPC"), shown);
         }},
        {"Kestro's Rem",
         [](F& f, const QString& clip, const QString& shown) {
             f.open(DocKind::Macro, QString(), 0);
             RAWform* k = RAWform::showKestro(f.state, f.kestroLink);
             EXPECT_TRUE(UserInput::activate(k));
             f.whenModal<SingleTextForm>([&](SingleTextForm& d) {
                 f.paste(d.RichTextBox1, clip, shown);
                 ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
             });
             F::click(k->Command7);
             EXPECT_TRUE(f.drove);
             EXPECT_EQ(k->TotalCombinedText->text(), QStringLiteral(" Rem ") + shown + QLatin1Char(' '));
             F::click(k->CommandPasteJ[4]);
             return QStringLiteral(" Rem ") + shown + QStringLiteral(" \r\n");
         }},
    };
    // The name and keys boxes of the macro wizard and of Speedy: the name joins its words by "_".
    const struct {
        const char* name;
        MacroLineComposer* (F::*composer)();
        int index;
    } macroBoxes[] = {{"macro wizard's name", &F::wizardComposer, 0}, {"macro wizard's keys", &F::wizardComposer, 1},
                      {"Speedy's name", &F::speedyComposer, 0}, {"Speedy's keys", &F::speedyComposer, 1}};
    for (const auto& b : macroBoxes) {
        table.push_back({b.name, [b](F& f, const QString& clip, const QString& shown) {
                             f.open(DocKind::Macro, QString(), 0);
                             MacroLineComposer* m = (f.*b.composer)();
                             EXPECT_NE(m, nullptr);
                             const QString name = b.index == 0 ? MacroLine::nameRule(shown, 0).text : QStringLiteral("Gear");
                             const QString keys = b.index == 1 ? shown : QStringLiteral("g");
                             if (m)
                                 f.pasteIntoMacroLine(*m, b.index, clip, b.index == 0 ? name : keys);
                             return name + QStringLiteral(" = ") + keys + QStringLiteral("\r\n");
                         }});
    }
    // The title dialog's five boxes; the block heads the macro file's old text.
    for (int i = 0; i < 5; ++i)
        table.push_back({"title box", [i](F& f, const QString& clip, const QString& shown) {
                             f.open(DocKind::Macro, kOldMacros, 5);
                             return joinedBlock(f.pasteIntoTitle(i, clip, shown));
                         }});
    return table;
}

} // namespace

TEST_F(OneLineBoxesRealWindow, TwoPastedLinesBecomeTheOneLineTheBoxShowsAndThatLineGoesIn)
{
    for (const Box& b : boxes()) {
        for (const Clip& c : kClips) {
            const QString shown = QLatin1String(c.shown);
            const QString expected = b.enter(*this, QLatin1String(c.text), shown);
            const QString text = macroText();
            EXPECT_EQ(text, expected) << b.name << " / " << c.text;
            // No second statement: the pasted second line starts no line of the document.
            EXPECT_FALSE(text.contains(QStringLiteral("\nBTN"))) << b.name << " / " << c.text;
            EXPECT_FALSE(text.contains(QLatin1Char('\t'))) << b.name << " / " << c.text;
        }
    }
}

TEST_F(OneLineBoxesRealWindow, ThePastedAuthorsNameIsOneLineInTheSettingsFileAndInMemory)
{
    open(DocKind::Macro, kOldMacros, 5);
    const TitleBlock::Fields fields = pasteIntoTitle(2, QStringLiteral("Jo\r\nBloggs"), QStringLiteral("Jo Bloggs"));
    EXPECT_EQ(fields.author, QStringLiteral("Jo Bloggs"));
    EXPECT_EQ(state.options.ValidUser, QStringLiteral("Jo Bloggs"));
    EXPECT_TRUE(settingsFile().contains(QStringLiteral("ValidUser=Jo Bloggs\r\n"))) << settingsFile().toStdString();
    EXPECT_EQ(macroText(), joinedBlock(fields));

    // The next showing offers the name as stored.
    whenModal<Title>([](Title& d) {
        EXPECT_EQ(d.Text3()->text(), QStringLiteral("Jo Bloggs"));
        click(d.Command2);
    });
    menu("mnuInsertTitle");
}

TEST_F(OneLineBoxesRealWindow, ADroppedLineBreakAndTextTheProgramPutsThereBecomeOneBlankToo)
{
    MacroLineComposer* m = speedyComposer();
    ASSERT_NE(m, nullptr);
    // Kestro's statement reaches the keys box through the program, not the keyboard.
    m->setKeysText(QStringLiteral("RAW (#1C)\r\nBTN S9 a"));
    EXPECT_EQ(m->Text1[1]->text(), QStringLiteral("RAW (#1C) BTN S9 a"));

    // A drop of two lines onto the name box.
    TextBox* name = m->Text1[0];
    clickInto(name);
    ASSERT_TRUE(UserInput::waitFor([name] { return name->hasFocus(); }));
    auto* data = new QMimeData;
    data->setText(QStringLiteral("Look\r\nLeft"));
    const QPoint at(4, name->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &drop);
    delete data;
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(name->text(), QStringLiteral("Look_Left"));
    EXPECT_EQ(m->Label38->text(), QStringLiteral("Look_Left = RAW (#1C) BTN S9 a"));
}

TEST_F(OneLineBoxesRealWindow, CtrlZTakesBackAPasteHoldingALineBreakAndThenTheTyping)
{
    undoFirst = true;
    const Clip& c = kClips[0];
    for (const Box& b : boxes()) {
        const QString shown = QLatin1String(c.shown);
        const QString expected = b.enter(*this, QLatin1String(c.text), shown);
        EXPECT_EQ(macroText(), expected) << b.name;
    }
}
