#pragma once

// The program as the template editor's tests drive it: the frame with the real editor loaded in it, the
// template editor built in as main builds it in, opened from the editor's Apps menu, and a PDF printer.
#include "support/EditorInFrame.h"
#include "support/UserInput.h"
#include "templates/TemplateForm.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Settings that say the program has been used before, with the text font and the background colour the
// template editor takes.
inline const QByteArray kTemplateSettings = QByteArrayLiteral(
    "[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nTextFontName=Courier New\r\nTextFontSize=11\r\n");

struct TemplateEditorProgram : EditorInFrame {
    QPrinter pdf{QPrinter::HighResolution};

    explicit TemplateEditorProgram(const QByteArray& settings = kTemplateSettings) : EditorInFrame(settings, QSize(1000, 800))
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        mum.setEditor(&editor);
        load();
        ToolWindows tools = editor.toolWindows();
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
