#pragma once

// The program as the template editor's tests drive it: the frame with the real editor loaded in it, the
// template editor built in as main builds it in, opened from the editor's Apps menu, and a PDF printer.
#include "platform/RichTextBox.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"
#include "templates/TemplateForm.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Settings that say the program has been used before, with the text font and the background colour the
// template editor takes.
inline const QByteArray kTemplateSettings = QByteArrayLiteral(
    "[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nTextFontName=Courier New\r\nTextFontSize=11\r\n");

// A red "BTN S1" and a black " /P X" as a rich-text box writes them: no line end after them, so no
// paragraph mark.
inline const QByteArray kRedRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                                  "\\pard\\f0\\cf1 BTN S1\\cf0  /P X}";

// The texts of a menu's items in order, "-" for a separator.
inline QStringList itemTexts(QMenu* m)
{
    QStringList texts;
    for (QAction* a : m->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The colour of the character at `at` (the selection moves there).
inline QColor colourAt(RichTextBox& box, int at)
{
    box.setSelStart(at);
    box.setSelLength(1);
    return box.SelColor();
}

struct TemplateEditorProgram : EditorInFrame {
    QPrinter pdf{QPrinter::HighResolution};

    // The preferences as the template editor opens them: counted, with what a test makes them do.
    std::function<void()> preferencesShown;
    int preferencesRuns = 0;

    explicit TemplateEditorProgram(const QByteArray& settings = kTemplateSettings, bool withPreferences = true)
        : EditorInFrame(settings, QSize(1000, 800))
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        mum.setEditor(&editor);
        load();
        ToolWindows tools = editor.toolWindows();
        tools.preferences = nullptr;
        if (withPreferences)
            tools.preferences = [this] {
                ++preferencesRuns;
                if (preferencesShown)
                    preferencesShown();
            };
        TemplateForm::plugIn(tools, state, mum, prompts);
        editor.setToolWindows(tools);
        QDir().mkpath(dir.file(QStringLiteral("Templates")));
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setOutputFileName(dir.file(QStringLiteral("out.pdf")));
    }
    ~TemplateEditorProgram()
    {
        // The window lives in the frame; it goes before the frame's members do.
        delete state.windows.loaded(ToolWindow::TemplateForm);
    }

    TemplateForm* form() const { return state.windows.find<TemplateForm>(ToolWindow::TemplateForm); }
    // Opens the template editor as the user does, from the editor's Apps menu.
    TemplateForm& open()
    {
        editor.action(QStringLiteral("mnuAppsTemplate"))->trigger();
        if (!form())
            throw std::runtime_error("the Apps menu opened no template editor");
        form()->setPrinter(&pdf);
        return *form();
    }
    // A menu item of the template editor as a click on it runs it.
    void menu(const char* name) { form()->action(QLatin1String(name))->trigger(); }
    // Chooses from a menu of the frame's menu bar as the user does, through the window system: a click on
    // the menu's title, then one on the item `item` finds in the open menu.
    [[nodiscard]] bool chooseFromMenuBar(QMenu* menu, const std::function<QAction*()>& item)
    {
        QMenuBar* bar = mum.menuBar();
        const QRect title = bar->actionGeometry(menu->menuAction());
        if (title.isEmpty() || !UserInput::click(bar, title.center()))
            return false;
        if (!UserInput::waitFor([&] { return menu->isVisible(); }))
            return false;
        QAction* chosen = item();
        return chosen && UserInput::click(menu, menu->actionGeometry(chosen).center());
    }
    [[nodiscard]] bool chooseFromMenuBar(const char* menuName, const char* itemName)
    {
        return chooseFromMenuBar(form()->menu(QLatin1String(menuName)),
                                 [&] { return form()->action(QLatin1String(itemName)); });
    }
    // Opens `path` through File > Open.
    void openFile(const QString& path)
    {
        prompts.expectOpenFile(path);
        menu("mnuFileOpen");
    }
    // Types into the template as the user does, making it modified.
    void type(const QString& text)
    {
        QWidget* box = form()->TemplateText->editor();
        box->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
                continue;
            }
            // A character no key of the test's keyboard has comes as the text of a key of its own.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
        }
    }
    QString panel() const { return mum.panelText(1); }
    QStringList shownMenuTexts() const
    {
        QStringList texts;
        for (QAction* a : mum.shownMenus())
            texts << a->text();
        return texts;
    }
    static QString templates(const TempFolder& d, const QString& name) { return d.file(QStringLiteral("Templates/") + name); }
    QString inTemplates(const QString& name) const { return templates(dir, name); }
};
