#pragma once

// The preferences over the real editor, with a colour scheme and text font in the settings file, and what
// the tests of the Colours/Fonts tab read off its samples.
#include "platform/RichTextBox.h"
#include "preferences/ColoursTab.h"
#include "preferences/PreferencesProgram.h"
#include "preferences/PreviewColouring.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>

// The scheme of the first run with a font of its own, every number in the blank form, in the order the
// close writes them.
inline const QByteArray kColoursUser = QByteArrayLiteral(
    "[FileLocations]\r\nFirstTimeUsed=0\r\n"
    "[Colours]\r\nBackgroundColour= 14285565\r\nBTNColour= 16711680\r\nSlashColour= 255\r\nRAWColour= 32768\r\n"
    "MiscellaneousColour= 12615680\r\nMacroBackgroundColour= 16645091\r\nRemStatements= 8421504\r\nvbblack= 0\r\n"
    "TextFontName=DejaVu Sans\r\nTextFontSize= 9\r\nTextFontBold= 1\r\nApplyColoursOnFileOpen= 1\r\n");

struct ColoursProgram : PreferencesProgram {
    ColoursProgram() : PreferencesProgram(kColoursUser) {}
    using EditorInFrame::open;
    using PreferencesProgram::open;
};

// A line end has no colour of its own worth reading: it stands as this.
inline constexpr QRgb kLineEnd = 0x00123456;

// The colour of each character of a box; the caret goes back to the start.
inline std::vector<QRgb> characterColours(RichTextBox& box)
{
    const QString text = box.Text();
    std::vector<QRgb> colours;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            colours.push_back(kLineEnd);
            continue;
        }
        box.setSelStart(i);
        box.setSelLength(1);
        colours.push_back(box.SelColor().rgb());
    }
    box.setSelStart(0);
    return colours;
}

// Each sample shows what the preview's passes give with `scheme`, character by character.
inline void expectFullyColoured(ColoursTab& tab, const ColourScheme& scheme)
{
    using namespace PreviewColouring;
    for (Pane pane : {Pane::Joystick, Pane::Macro}) {
        SCOPED_TRACE(pane == Pane::Joystick ? "joystick sample" : "macro sample");
        const QString text = sample(pane);
        const std::vector<Setting> settings = characterSettings(text, passes(pane));
        const std::vector<QRgb> shown = characterColours(*tab.pane(pane));
        ASSERT_EQ(shown.size(), settings.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == kLineEnd)
                continue;
            const QColor want = settings[i] ? winColour(scheme.*settings[i]) : QColor(Qt::black);
            EXPECT_EQ(QColor(shown[i]), want) << "character " << i << " '" << text.mid(int(i), 1).toStdString() << "'";
        }
    }
}

// The box's whole text is in the face, size and weight.
inline void expectFont(RichTextBox& box, const QString& face, double points, bool bold)
{
    const int length = box.TextLength();
    for (int at : {0, length / 3, length / 2, length - 3}) {
        box.setSelStart(at);
        box.setSelLength(1);
        EXPECT_EQ(box.SelFontName(), face) << "at " << at;
        EXPECT_EQ(box.SelFontSize(), points) << "at " << at;
        EXPECT_EQ(box.SelBold(), bold) << "at " << at;
    }
    box.setSelStart(0);
}

// A click on the item of the list that shows `text`.
inline void clickItem(QListWidget* list, const char* text)
{
    const QList<QListWidgetItem*> items = list->findItems(QLatin1String(text), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// The lines of a section of a settings file, each with its line end.
inline QByteArray section(const QByteArray& ini, const char* name)
{
    const QByteArray head = QByteArray("[") + name + "]\r\n";
    const int start = int(ini.indexOf(head));
    if (start < 0)
        return {};
    const int from = start + int(head.size());
    const int next = int(ini.indexOf("\r\n[", from));
    return next < 0 ? ini.mid(from) : ini.mid(from, next + 2 - from);
}
