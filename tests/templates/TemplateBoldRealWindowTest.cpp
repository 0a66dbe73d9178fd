// The preferences store a bold text font as -1, older settings files as 1: the template editor shows its
// text the same with either, in every way the text comes to take the font (typed after the window opened,
// after the layout refresh, pasted as plain text), and regular with 0.
#include "platform/TextBox.h"
#include "support/Pixels.h"
#include "templates/TemplateEditorProgram.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>

#include <functional>

namespace {

QByteArray settingsWithBold(const char* bold)
{
    return kTemplateSettings + "TextFontBold=" + bold + "\r\n";
}

const QString kText = QStringLiteral("BTN S1 /P X");

struct Way {
    const char* name;
    std::function<bool(TemplateEditorProgram&, TemplateForm&)> bring; // puts kText into the empty template
};

const Way kWays[] = {
    {"typed", [](TemplateEditorProgram&, TemplateForm& f) {
         f.TemplateText->editor()->setFocus();
         return UserInput::waitFor([&] { return f.TemplateText->editor()->hasFocus(); }) && UserInput::type(kText);
     }},
    {"typed, then the layout refreshed", [](TemplateEditorProgram& p, TemplateForm& f) {
         f.TemplateText->editor()->setFocus();
         if (!UserInput::waitFor([&] { return f.TemplateText->editor()->hasFocus(); }) || !UserInput::type(kText)
             || !UserInput::waitFor([&] { return f.TemplateText->Text() == kText; }))
             return false;
         p.menu("mnuViewrefreshLayout");
         return true;
     }},
    {"pasted as plain text", [](TemplateEditorProgram& p, TemplateForm&) {
         QGuiApplication::clipboard()->setText(kText);
         if (!UserInput::waitFor([] { return QGuiApplication::clipboard()->text() == kText; }))
             return false;
         p.menu("mnuPaste");
         return true;
     }},
};

struct Shown {
    QImage pixels; // the text box as it is drawn, without the caret
    std::vector<bool> bold; // each character's weight
};

Shown shownWith(const char* bold, const Way& way)
{
    TemplateEditorProgram p(settingsWithBold(bold));
    Shown shown;
    EXPECT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    EXPECT_TRUE(f.TemplateText->Text().isEmpty());
    EXPECT_TRUE(way.bring(p, f));
    EXPECT_TRUE(UserInput::waitFor([&] { return f.TemplateText->Text() == kText; })) << f.TemplateText->Text().toStdString();
    for (int at = 0; at < f.TemplateText->TextLength(); ++at) {
        f.TemplateText->setSelStart(at);
        f.TemplateText->setSelLength(1);
        shown.bold.push_back(f.TemplateText->SelBold());
    }
    f.TemplateText->setSelStart(0);
    f.TemplateText->setSelLength(0);
    // The name box takes the keyboard, so the caret is not drawn.
    f.Text1->setFocus();
    EXPECT_TRUE(UserInput::waitFor([&] { return f.Text1->hasFocus(); }));
    shown.pixels = f.TemplateText->editor()->viewport()->grab().toImage();
    return shown;
}

} // namespace

TEST(TemplateBoldRealWindow, BoldStoredAsMinusOneShowsAsWithOne)
{
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const Shown one = shownWith("1", way);
        const Shown minusOne = shownWith("-1", way);
        const Shown zero = shownWith("0", way);
        const std::vector<bool> allBold(size_t(kText.size()), true);
        const std::vector<bool> noneBold(size_t(kText.size()), false);
        EXPECT_EQ(one.bold, allBold);
        EXPECT_EQ(minusOne.bold, allBold);
        EXPECT_EQ(zero.bold, noneBold);
        ASSERT_FALSE(one.pixels.isNull());
        EXPECT_TRUE(minusOne.pixels == one.pixels) << "the text is drawn differently with -1 than with 1";
        // Bold strokes are thicker: more ink than the regular weight.
        const QRect all = one.pixels.rect();
        EXPECT_GT(Pixels::countIn(one.pixels, all, Pixels::isInk), Pixels::countIn(zero.pixels, all, Pixels::isInk));
    }
}
