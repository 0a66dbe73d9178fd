// The Colours/Fonts tab over the real editor in its frame: the list of elements, the coloured samples, the
// colour and font choices and the [Colours] keys the close writes.
#include "preferences/ColoursTabProgram.h"

namespace {

using namespace PreviewColouring;

// Every element in one opening, one after the other: each repaints its own characters and nothing else,
// and brings its sample to the front or leaves the one in front.
TEST(ColoursTab, EachElementRepaintsItsOwnCharactersAndBringsItsSampleForward)
{
    // `setting` is the scheme member the list item stands for. The two tab numbers are the sample
    // page put in front before the click and the one expected after it: 0 is the joystick sample,
    // 1 the macro sample.
    struct Case {
        const char* item;
        Setting setting;
        int tabBefore;
        int tabAfter;
        QColor chosen;
    };
    // The order of the rows matters. They share one opening and one scheme, so the last row finds
    // Buttons already at the colour the first row gave it, and its dialog has to start on that
    // colour.
    const Case cases[] = {
        {"Buttons", &ColourScheme::BTNColour, 1, 0, QColor(1, 2, 3)},
        {"Rem statements", &ColourScheme::RemStatements, 1, 1, QColor(4, 5, 6)},
        {"Raw statements", &ColourScheme::RAWColour, 0, 0, QColor(7, 8, 9)},
        {"Miscellaneous", &ColourScheme::MiscellaneousColour, 1, 0, QColor(10, 11, 12)},
        {"Slash modifiers", &ColourScheme::SlashColour, 1, 1, QColor(13, 14, 15)},
        // The colour it already has: nothing changes.
        {"Buttons", &ColourScheme::BTNColour, 0, 0, QColor(1, 2, 3)},
    };
    ColoursProgram p;
    p.load();
    // The lambda works on the open dialog. A fatal assertion inside it leaves only the lambda, not
    // the test, so the checks further down can still run and fail as well.
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        ColoursTab& tab = *d.colours;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            tab.SSTab2->setCurrentIndex(c.tabBefore);
            // Both samples are read before the click, because the repainting check below needs the
            // old colour of each character that must not change.
            const std::vector<QRgb> joyBefore = characterColours(*tab.ExampleJoystickText);
            const std::vector<QRgb> macBefore = characterColours(*tab.ExampleMacroText);
            // The old value is read afresh for each row, since an earlier row may have changed the
            // same member.
            const qint32 was = p.state.colours.*c.setting;
            // The list of shown prompts grows over the whole opening, so each row waits for one
            // more than it found and not for a fixed number.
            const std::size_t shown = p.prompts.shown().size();
            // The answer has to be in place before the click that brings the dialog up.
            p.prompts.expectColour(c.chosen);
            clickItem(tab.List1, c.item);
            ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == shown + 1; }));
            EXPECT_EQ(p.prompts.last().colour, winColour(was)) << "the dialog starts on the element's colour";
            EXPECT_EQ(p.state.colours.*c.setting, winColour(c.chosen));
            EXPECT_EQ(tab.SSTab2->currentIndex(), c.tabAfter);
            EXPECT_EQ(tab.SelectedElement, c.item);
            // This check has to come before the next characterColours, which moves the selection
            // through the box and then puts the caret back at the start itself. After it, a caret
            // left elsewhere by the repainting would go unnoticed.
            for (Pane pane : {Pane::Joystick, Pane::Macro})
                EXPECT_TRUE(tab.pane(pane)->SelStart() == 0 && tab.pane(pane)->SelLength() == 0) << "caret at the start";
            // Counted over both samples together, as an element need not occur in each of them.
            // Without the count, a setting that matched no character would pass the loop with
            // nothing compared.
            int repainted = 0;
            for (Pane pane : {Pane::Joystick, Pane::Macro}) {
                const QString text = sample(pane);
                const std::vector<Setting> settings = characterSettings(text, passes(pane));
                const std::vector<QRgb>& before = pane == Pane::Joystick ? joyBefore : macBefore;
                const std::vector<QRgb> after = characterColours(*tab.pane(pane));
                ASSERT_EQ(after.size(), before.size());
                for (std::size_t i = 0; i < after.size(); ++i) {
                    // The settings are pointers to members of the scheme, so this asks whether the
                    // character belongs to the chosen element, whatever its colour is. Two
                    // elements that happen to share a colour are still told apart.
                    if (settings[i] == c.setting) {
                        EXPECT_EQ(QColor(after[i]), c.chosen) << "character " << i;
                        ++repainted;
                    } else {
                        EXPECT_EQ(QColor(after[i]), QColor(before[i])) << "character " << i;
                    }
                }
            }
            EXPECT_GT(repainted, 0);
        }
        // However many colours changed, each sample is what a full colouring with the scheme now gives.
        expectFullyColoured(tab, p.state.colours);
    }));
    // None of the rows is a background, so the host must not have been told of one.
    EXPECT_TRUE(p.host.calls.filter(QStringLiteral("background")).isEmpty());
    // The file holds red in the lowest byte: QColor(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121.
    // The line ends in the pattern make it match the whole line, without a blank after the equals
    // sign.
    EXPECT_TRUE(p.dir.read(QStringLiteral("Tarvik2.ini")).contains("\r\nBTNColour=197121\r\n"));
}

// The background is a property of the box and not of its text, so the characters, their colours,
// the file state and the number of steps must all come through untouched, as must the macro side.
TEST(ColoursTab, TheJoystickBackgroundColoursThePaneAndTheEditorsDocumentAndNothingElse)
{
    ColoursProgram p;
    p.load();
    p.open(DocKind::Joystick, QStringLiteral("BTN T1 /P a\r\nRem b\r\n"));
    p.editor.runMenuCommand(QStringLiteral("mnuViewColourJoystick"));
    RichTextBox& doc = p.box(DocKind::Joystick);
    // The document is recorded after the menu command has run, so whatever that command did to it
    // is already part of the state compared at the end.
    const QString text = doc.Text();
    const std::vector<QRgb> docColours = characterColours(doc);
    const int state = p.editor.document(DocKind::Joystick).fileState();
    const int steps = p.steps(DocKind::Joystick);
    const QColor macroBackground = p.box(DocKind::Macro).BackColor();
    const QColor chosen(200, 100, 50);
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        ColoursTab& tab = *d.colours;
        const std::vector<QRgb> joyBefore = characterColours(*tab.ExampleJoystickText);
        const QColor macroPane = tab.ExampleMacroText->BackColor();
        // Starting on the macro page makes the later check for page 0 mean something: only the
        // click can have brought the joystick sample forward.
        tab.SSTab2->setCurrentIndex(1);
        p.prompts.expectColour(chosen);
        clickItem(tab.List1, "Background: Joystick");
        ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == 1; }));
        // 14285565 is the value in the settings file; with red in the lowest byte it is red 253,
        // green 250, blue 217.
        EXPECT_EQ(p.prompts.last().colour, winColour(14285565));
        EXPECT_EQ(tab.SSTab2->currentIndex(), 0);
        EXPECT_EQ(tab.ExampleJoystickText->BackColor(), chosen);
        EXPECT_EQ(characterColours(*tab.ExampleJoystickText), joyBefore);
        EXPECT_EQ(tab.ExampleMacroText->BackColor(), macroPane);
        EXPECT_EQ(doc.BackColor(), chosen) << "the editor's box follows at once";
    }));
    EXPECT_EQ(p.state.colours.BackgroundColour, winColour(chosen));
    // The whole list is compared, so a second call, for instance one more at the close, would
    // fail. The colour is in hexadecimal with red first: 200, 100, 50 is c8, 64, 32.
    EXPECT_EQ(p.host.calls.filter(QStringLiteral("background")), QStringList{QStringLiteral("background 0 #c86432")});
    EXPECT_EQ(doc.BackColor(), chosen);
    EXPECT_EQ(doc.Text(), text);
    EXPECT_EQ(characterColours(doc), docColours);
    // A changed file state or step count would mean that choosing a background had counted as an
    // edit of the user's document.
    EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), state);
    EXPECT_EQ(p.steps(DocKind::Joystick), steps);
    EXPECT_EQ(p.box(DocKind::Macro).BackColor(), macroBackground);
}

// Choosing an element switches the sample page even if the colour dialog is then cancelled. The
// switch from page 0 to page 1 stays, while the scheme, the samples and the editor keep what they
// had.
TEST(ColoursTab, CancellingTheColourLeavesTheMacroSampleInFrontAndChangesNothing)
{
    ColoursProgram p;
    p.load();
    // A copy, not a reference: the loop at the end compares the live scheme with it member by
    // member.
    const ColourScheme before = p.state.colours;
    const QColor editorMacro = p.box(DocKind::Macro).BackColor();
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        ColoursTab& tab = *d.colours;
        const std::vector<QRgb> joy = characterColours(*tab.ExampleJoystickText);
        const std::vector<QRgb> mac = characterColours(*tab.ExampleMacroText);
        const QColor macroPane = tab.ExampleMacroText->BackColor();
        EXPECT_EQ(tab.SSTab2->currentIndex(), 0);
        // An empty optional is the answer of a user who cancels the dialog.
        p.prompts.expectColour(std::nullopt);
        clickItem(tab.List1, "Background: Macro");
        ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == 1; }));
        EXPECT_EQ(p.prompts.last().colour, winColour(16645091));
        EXPECT_EQ(tab.SSTab2->currentIndex(), 1);
        EXPECT_EQ(tab.ExampleMacroText->BackColor(), macroPane);
        EXPECT_EQ(characterColours(*tab.ExampleJoystickText), joy);
        EXPECT_EQ(characterColours(*tab.ExampleMacroText), mac);
        EXPECT_EQ(p.state.colours.MacroBackgroundColour, before.MacroBackgroundColour);
    }));
    EXPECT_TRUE(p.host.calls.filter(QStringLiteral("background")).isEmpty());
    EXPECT_EQ(p.box(DocKind::Macro).BackColor(), editorMacro);
    for (const Settings::DefaultColour& c : Settings::kDefaultColours)
        EXPECT_EQ(p.state.colours.*c.member, before.*c.member) << c.key;
}

// Two commands open the same dialog one after the other, so the second round also shows that
// nothing chosen in the first, such as the page in front, is carried over.
TEST(ColoursTab, EveryOpeningShowsTheSevenElementsAndBothSamplesInTheSchemeAndFont)
{
    ColoursProgram p;
    p.load();
    for (const char* command : {"mnuViewEditColours", "mnuPreferencesEdit"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(p.open(command, [&](Preferences& d) {
            ColoursTab& tab = *d.colours;
            // The page is set by hand so that the checks do not depend on which one the command
            // opens the dialog on.
            d.SSTab1->setCurrentIndex(1);
            QStringList items;
            for (int i = 0; i < tab.List1->count(); ++i)
                items << tab.List1->item(i)->text();
            EXPECT_EQ(items, (QStringList{"Background: Joystick", "Background: Macro", "Buttons", "Miscellaneous",
                                          "Raw statements", "Rem statements", "Slash modifiers"}));
            // No element may be selected at the start; the check on the prompts at the end goes
            // with it, since selecting an element is what brings up the colour dialog.
            EXPECT_TRUE(tab.List1->selectedItems().isEmpty());
            EXPECT_EQ(tab.SSTab2->currentIndex(), 0);
            EXPECT_EQ(tab.SSTab2->tabText(0), "&Joystick file");
            EXPECT_EQ(tab.SSTab2->tabText(1), "&Macro file");
            EXPECT_TRUE(tab.CheckBox1->isChecked());
            EXPECT_FALSE(tab.CheckFixedPitch->isChecked());
            for (Pane pane : {Pane::Joystick, Pane::Macro}) {
                RichTextBox& box = *tab.pane(pane);
                EXPECT_EQ(box.Text(), sample(pane));
                EXPECT_TRUE(box.Locked());
                // Read before expectFont, which moves the caret and sets it back to 0 on its own.
                EXPECT_EQ(box.SelStart(), 0);
                // TextFontBold 1 from the file is bold too.
                expectFont(box, QStringLiteral("DejaVu Sans"), 9, true);
            }
            // What is painted, not only what the box holds: the dialog's style sheet must not hide it.
            for (const auto& [pane, colour] : {std::pair{Pane::Joystick, 14285565}, std::pair{Pane::Macro, 16645091}}) {
                EXPECT_EQ(tab.pane(pane)->BackColor(), winColour(colour));
                // Both the outer page and the sample's page are brought to the front before the
                // grab, so that the box is painted as the user would see it.
                d.SSTab1->setCurrentIndex(1);
                tab.SSTab2->setCurrentIndex(pane == Pane::Joystick ? 0 : 1);
                QWidget* viewport = tab.pane(pane)->editor()->viewport();
                const QImage shown = viewport->grab().toImage();
                // The pixel lies four in from the bottom right corner of the viewport. This counts
                // on the sample's text not reaching that far; a longer sample could put a letter
                // there.
                EXPECT_EQ(shown.pixelColor(shown.width() - 4, shown.height() - 4), winColour(colour));
            }
            tab.SSTab2->setCurrentIndex(0);
            expectFullyColoured(tab, p.state.colours);
        }));
    }
    // Checked after both openings, as the prompts are kept for the whole test.
    EXPECT_TRUE(p.prompts.shown().empty()) << "filling the list opened no colour dialog";
}

// The two fonts are picked for their edges: 10.5 and 11.5 points show which way a half is rounded,
// and italic with and without bold shows that only the weight reaches the settings.
TEST(ColoursTab, AChosenFontGoesToTheSettingsAndBothSamplesWithTheirColours)
{
    ColoursProgram p;
    p.load();
    p.open(DocKind::Joystick, QStringLiteral("BTN T1 /P a\r\n"));
    QFont italic(QStringLiteral("DejaVu Serif"));
    italic.setPointSizeF(10.5);
    italic.setItalic(true);
    QFont boldItalic(QStringLiteral("DejaVu Sans Mono"));
    boldItalic.setPointSizeF(11.5);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        ColoursTab& tab = *d.colours;
        const std::vector<QRgb> joy = characterColours(*tab.ExampleJoystickText);
        const std::vector<QRgb> mac = characterColours(*tab.ExampleMacroText);

        p.prompts.expectFont(italic);
        QTest::mouseClick(tab.Command18, Qt::LeftButton);
        // No wait is needed here, unlike after a click on the element list: the font dialog has
        // been answered by the time the click returns.
        ASSERT_EQ(p.prompts.shown().size(), 1u);
        // The first showing of an opening: the face of the settings at 8 points, regular.
        const QFont first = p.prompts.last().font;
        EXPECT_EQ(first.family(), "DejaVu Sans");
        EXPECT_EQ(first.pointSizeF(), 8);
        EXPECT_FALSE(first.bold());
        EXPECT_FALSE(first.italic());
        EXPECT_FALSE(p.prompts.last().fixedPitchOnly);
        EXPECT_EQ(p.state.colours.TextFontName, "DejaVu Serif");
        // 10.5 is stored as 10, the even neighbour; the second choice of 11.5 goes up to 12 for
        // the same reason.
        EXPECT_EQ(p.state.colours.TextFontSize, 10);
        EXPECT_EQ(p.state.colours.TextFontBold, 0) << "italic alone is regular";

        // A check box takes clicks only on its box and label, and the middle of a wide one may lie
        // beyond them. Eight pixels from the left at half height lands on the box.
        QTest::mouseClick(tab.CheckFixedPitch, Qt::LeftButton, {}, QPoint(8, tab.CheckFixedPitch->height() / 2));
        ASSERT_TRUE(tab.CheckFixedPitch->isChecked());
        p.prompts.expectFont(boldItalic);
        QTest::mouseClick(tab.Command18, Qt::LeftButton);
        ASSERT_EQ(p.prompts.shown().size(), 2u);
        EXPECT_TRUE(p.prompts.last().fixedPitchOnly);
        // Then where the last choice left it.
        EXPECT_EQ(p.prompts.last().font.family(), "DejaVu Serif");
        // The dialog starts from the font as it was chosen, with 10.5 points and italic, although
        // the settings hold only 10 and no italic. The last choice is therefore remembered apart
        // from the scheme.
        EXPECT_EQ(p.prompts.last().font.pointSizeF(), 10.5);
        EXPECT_TRUE(p.prompts.last().font.italic());
        EXPECT_EQ(p.state.colours.TextFontName, "DejaVu Sans Mono");
        EXPECT_EQ(p.state.colours.TextFontSize, 12);
        EXPECT_EQ(p.state.colours.TextFontBold, -1);
        for (Pane pane : {Pane::Joystick, Pane::Macro}) {
            // The samples show the stored size of 12 and not the 11.5 that was chosen.
            expectFont(*tab.pane(pane), QStringLiteral("DejaVu Sans Mono"), 12, true);
            EXPECT_EQ(tab.pane(pane)->SelStart(), 0);
        }
        // Setting the face, size and weight over a whole sample must leave the colour of each
        // character as it was.
        EXPECT_EQ(characterColours(*tab.ExampleJoystickText), joy);
        EXPECT_EQ(characterColours(*tab.ExampleMacroText), mac);
        // Both flags are raised while the dialog is still open; FontChanged is back at 0 once it
        // has closed.
        EXPECT_EQ(p.state.changeFlags.FontChanged, 1);
        EXPECT_EQ(p.state.changeFlags.TemplateFontChanged, 1);
    }));
    // The editor acted on the change once the dialog had closed.
    EXPECT_EQ(p.state.changeFlags.FontChanged, 0);
    // expectFont reads single characters up to the third from the end, which is why a document
    // with text was opened at the start.
    expectFont(p.box(DocKind::Joystick), QStringLiteral("DejaVu Sans Mono"), 12, true);
    const QByteArray ini = p.dir.read(QStringLiteral("Tarvik2.ini"));
    EXPECT_TRUE(ini.contains("\r\nTextFontName=DejaVu Sans Mono\r\nTextFontSize=12\r\nTextFontBold=-1\r\n")) << ini.constData();

    // The next opening starts afresh: unticked, 8 points regular in the face now set; a cancel changes nothing.
    p.state.changeFlags.TemplateFontChanged = 0;
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        ColoursTab& tab = *d.colours;
        EXPECT_FALSE(tab.CheckFixedPitch->isChecked());
        p.prompts.expectFont(std::nullopt);
        QTest::mouseClick(tab.Command18, Qt::LeftButton);
        // Three counts the two showings of the first opening as well.
        ASSERT_EQ(p.prompts.shown().size(), 3u);
        EXPECT_EQ(p.prompts.last().font.family(), "DejaVu Sans Mono");
        EXPECT_EQ(p.prompts.last().font.pointSizeF(), 8);
        EXPECT_FALSE(p.prompts.last().font.bold());
        EXPECT_FALSE(p.prompts.last().fixedPitchOnly);
        // The dialog offered 8 points regular, but that is only its starting point: the samples
        // keep the 12 points bold of the settings.
        expectFont(*tab.ExampleMacroText, QStringLiteral("DejaVu Sans Mono"), 12, true);
    }));
    EXPECT_EQ(p.state.colours.TextFontName, "DejaVu Sans Mono");
    EXPECT_EQ(p.state.colours.TextFontSize, 12);
    EXPECT_EQ(p.state.colours.TextFontBold, -1);
    EXPECT_EQ(p.state.changeFlags.FontChanged, 0);
    // The flag was set to 0 by hand before this opening, so finding it still 0 shows that a
    // cancelled choice does not raise it.
    EXPECT_EQ(p.state.changeFlags.TemplateFontChanged, 0);
}

TEST(ColoursTab, TheTipExplainsFixedPitchFonts)
{
    ColoursProgram p;
    p.load();
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        p.prompts.expectMessage(QStringLiteral("If you want all your slash modifiers to line up as they do in Notepad, "
                                               "choose a fixed pitch font, like Courier New."));
        QTest::mouseClick(d.colours->Command17, Qt::LeftButton);
    }));
    // The prompt is kept after the dialog has gone, so its title, icon and buttons can be checked
    // here.
    ASSERT_EQ(p.prompts.shown().size(), 1u);
    EXPECT_EQ(p.prompts.last().title, "Lining up slash modifiers");
    EXPECT_EQ(p.prompts.last().icon, Prompts::Information);
    EXPECT_EQ(p.prompts.last().buttons, Prompts::OKOnly);
}

// The file holds the keys in the blank form and in the scheme's order: the close rewrites each in place.
TEST(ColoursTab, AnOpeningThatChangesNothingRewritesTheTwelveKeysPlain)
{
    ColoursProgram p;
    p.load();
    // Opened and closed with nothing done in between, so whatever changes in the file is the work
    // of the close alone.
    ASSERT_TRUE(p.open("mnuPreferencesEdit"));
    // section() gives the lines up to the next heading, so a key added, lost or moved would fail
    // too. The bold value stays 1 and is not turned into the -1 that a newly chosen bold font
    // stores.
    EXPECT_EQ(section(p.dir.read(QStringLiteral("Tarvik2.ini")), "Colours"),
              QByteArray("BackgroundColour=14285565\r\nBTNColour=16711680\r\nSlashColour=255\r\nRAWColour=32768\r\n"
                         "MiscellaneousColour=12615680\r\nMacroBackgroundColour=16645091\r\nRemStatements=8421504\r\n"
                         "vbblack=0\r\nTextFontName=DejaVu Sans\r\nTextFontSize=9\r\nTextFontBold=1\r\n"
                         "ApplyColoursOnFileOpen=1\r\n"));
}

TEST(ColoursTab, UntickingApplyWhenOpeningStoresZero)
{
    ColoursProgram p;
    p.load();
    ASSERT_TRUE(p.open("mnuViewEditColours", [&](Preferences& d) {
        QCheckBox* box = d.colours->CheckBox1;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(p.state.colours.ApplyColoursOnFileOpen, 0);
    }));
    // The scheme changes as soon as the box is unticked; the file is read only after the dialog
    // has closed.
    EXPECT_TRUE(section(p.dir.read(QStringLiteral("Tarvik2.ini")), "Colours").contains("\r\nApplyColoursOnFileOpen=0\r\n"));
}

TEST(SaveColourScheme, WritesANewSectionInOrderAndGoesOnPastARefusedKey)
{
    TempFolder dir;
    // The folder is empty, so the first save has to create the file and the section itself.
    AppState state(dir.path());
    for (const Settings::DefaultColour& c : Settings::kDefaultColours)
        state.colours.*c.member = c.value;
    // Zero is a real colour, black, and has to be written like the others and not passed over as
    // unset.
    state.colours.RAWColour = 0;
    state.colours.TextFontName = QStringLiteral("Courier New");
    state.colours.TextFontSize = 10;
    state.colours.TextFontBold = -1;
    state.colours.ApplyColoursOnFileOpen = 0;
    SaveColourScheme(state);
    EXPECT_EQ(dir.read(QStringLiteral("Tarvik2.ini")),
              QByteArray("[Colours]\r\nBackgroundColour=14285565\r\nBTNColour=16711680\r\nSlashColour=255\r\nRAWColour=0\r\n"
                         "MiscellaneousColour=12615680\r\nMacroBackgroundColour=16645091\r\nRemStatements=8421504\r\n"
                         "vbblack=0\r\nTextFontName=Courier New\r\nTextFontSize=10\r\nTextFontBold=-1\r\n"
                         "ApplyColoursOnFileOpen=0\r\n"));
    EXPECT_TRUE(state.lastError.LastErrorTag.isEmpty());

    // A face name with a line break would add keys to the file: it is refused, and the rest is written.
    state.colours.TextFontName = QStringLiteral("Evil\r\n[FileLocations]");
    // These two keys come after the face name in the file, so their new values show that the save
    // went on past the refusal.
    state.colours.TextFontSize = 14;
    state.colours.ApplyColoursOnFileOpen = 1;
    SaveColourScheme(state);
    EXPECT_EQ(state.lastError.LastErrorTag, "PREFS SaveColourScheme");
    const QByteArray ini = dir.read(QStringLiteral("Tarvik2.ini"));
    // The refused key keeps the name from the first save, and the new size follows it directly.
    EXPECT_TRUE(ini.contains("\r\nTextFontName=Courier New\r\nTextFontSize=14\r\n")) << ini.constData();
    EXPECT_TRUE(ini.endsWith("\r\nApplyColoursOnFileOpen=1\r\n"));
    EXPECT_FALSE(ini.contains("Evil"));
}

TEST(SaveColourScheme, FontSizesRoundToTheNearestWithHalvesToEven)
{
    // 10.5 goes down to 10 and 11.5 up to 12, each to the even neighbour. 0.2 would round to 0,
    // yet 1 is expected: a font size never falls below one point.
    const std::pair<double, int> cases[] = {{10.5, 10}, {11.5, 12}, {9.4, 9}, {9.6, 10}, {12.0, 12}, {0.2, 1}};
    for (const auto& [points, whole] : cases)
        EXPECT_EQ(wholePoints(points), whole) << points;
}

} // namespace
