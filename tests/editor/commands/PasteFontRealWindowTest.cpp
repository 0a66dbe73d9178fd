// Plain text pasted into a document comes in the documents' text font, and what is typed after it goes on
// in that font: with the font the settings file gives at load and with one chosen later, in both documents.
#include "editor/documents/Refreshes.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct TextFont {
    const char* name;
    int size;
    bool bold;
};

QByteArray settingsWith(const TextFont& font)
{
    return kUsedBefore + "[Colours]\r\nTextFontName=" + font.name + "\r\nTextFontSize=" + QByteArray::number(font.size)
           + "\r\nTextFontBold=" + (font.bold ? "1" : "0") + "\r\n";
}

const struct Case {
    const char* how;
    TextFont loaded;
    std::optional<TextFont> chosen; // in the preferences after the load
} kCases[] = {
    {"at load", {"Courier New", 8, false}, std::nullopt},
    {"chosen later", {"Courier New", 8, false}, TextFont{"Arial", 20, true}},
};

} // namespace

TEST(PasteFontRealWindow, PastedPlainTextAndTheTypingAfterItTakeTheDocumentsTextFont)
{
    UserInput::parkPointer();
    for (const Case& c : kCases) {
        for (DocKind kind : kBothDocuments) {
            SCOPED_TRACE(std::string(c.how) + (kind == DocKind::Joystick ? " / joystick file" : " / macro file"));
            EditorInFrame f(settingsWith(c.loaded));
            f.load();
            const TextFont font = c.chosen.value_or(c.loaded);
            if (c.chosen) {
                // As the preferences leave it when they close after a change of font.
                f.state.colours.TextFontName = QLatin1String(font.name);
                f.state.colours.TextFontSize = qint16(font.size);
                f.state.colours.TextFontBold = font.bold ? 1 : 0;
                f.state.changeFlags.FontChanged = 1;
                f.editor.refreshes().RefreshAfterPreferences(false);
            }
            ASSERT_TRUE(UserInput::activate(&f.mum));
            const QString before = QStringLiteral("BTN S1 a");
            f.open(kind, before, int(before.size()));
            RichTextBox& b = f.box(kind);
            b.editor()->setFocus();
            ASSERT_TRUE(UserInput::waitFor([&] { return b.editor()->hasFocus(); }));

            const QString pasted = QStringLiteral("KEY");
            const QString typed = QStringLiteral("xy");
            QGuiApplication::clipboard()->setText(pasted);
            ASSERT_TRUE(UserInput::waitFor([&] { return QGuiApplication::clipboard()->text() == pasted; }));
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+v")));
            ASSERT_TRUE(UserInput::waitFor([&] { return b.Text() == before + pasted; })) << b.Text().toStdString();
            ASSERT_TRUE(UserInput::type(typed));
            ASSERT_TRUE(UserInput::waitFor([&] { return b.Text() == before + pasted + typed; })) << b.Text().toStdString();

            // The box's own font is the text font, and so is every pasted and typed character.
            EXPECT_EQ(b.Font().family(), QLatin1String(font.name));
            EXPECT_EQ(b.Font().pointSizeF(), font.size);
            for (int at = int(before.size()); at < b.TextLength(); ++at) {
                b.setSelStart(at);
                b.setSelLength(1);
                const std::string which = b.SelText().toStdString();
                EXPECT_EQ(b.SelFontName(), QLatin1String(font.name)) << which;
                EXPECT_EQ(b.SelFontSize(), font.size) << which;
                EXPECT_EQ(b.SelBold(), font.bold) << which;
            }
        }
    }
}
