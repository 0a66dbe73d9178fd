#pragma once

// The program as the analysers' tests drive it: the frame, the real editor loaded in it, help recorded,
// joystick 1 a fake the test feeds, and the Apps command "Joystick analy&ser" opening the analysers as
// main sets them.
#include "analysers/JoyPlot.h"
#include "analysers/TCAform.h"
#include "support/EditorInFrame.h"
#include "support/FakeJoystick.h"
#include "support/RecordingHelpViewer.h"
#include "support/UserInput.h"

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// The analysers' message boxes go through here to the scripted ones, so a test can look at the window
// the moment a box opens.
class WatchedPrompts : public Prompts {
public:
    explicit WatchedPrompts(ScriptedPrompts& to) : m_to(to) {}
    std::function<void()> onMessage;

    Answer message(const QString& text, int buttons, int icon, const QString& title) override
    {
        if (onMessage)
            onMessage();
        return m_to.message(text, buttons, icon, title);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override { return m_to.input(p, t, d); }
    std::optional<QString> openFile(const FileDialog& d) override { return m_to.openFile(d); }
    std::optional<QString> saveFile(const FileDialog& d) override { return m_to.saveFile(d); }
    std::optional<QString> chooseFolder(const QString& t, const QString& f) override { return m_to.chooseFolder(t, f); }
    std::optional<QColor> chooseColour(const QColor& c) override { return m_to.chooseColour(c); }
    std::optional<QFont> chooseFont(const QFont& f, bool fixed) override { return m_to.chooseFont(f, fixed); }
    bool printerSetup(QPrinter& p) override { return m_to.printerSetup(p); }

private:
    ScriptedPrompts& m_to;
};

struct AnalyserProgram : EditorInFrame {
    FakeJoystick joystick;
    RecordingHelpViewer help;
    WatchedPrompts analyserPrompts{prompts};

    explicit AnalyserProgram(int useTca, QSize size = QSize(1000, 760)) : EditorInFrame(kUsedBefore, size)
    {
        state.services.helpViewer = &help;
        state.services.openJoystick = joystick.opener();
        mum.setEditor(&editor);
        load();
        state.options.UseTCA = qint16(useTca);
        ToolWindows tools = editor.toolWindows();
        tools.motionAnalyser = [this] { JoyPlot::showAnalyser(state, mum, analyserPrompts); };
        tools.controllerAnalyser = [this] { TCAform::showAnalyser(state, mum, analyserPrompts); };
        editor.setToolWindows(tools);
    }
    ~AnalyserProgram()
    {
        // The analysers live in the frame; they go before the frame's members do.
        delete state.windows.loaded(ToolWindow::JoyPlot);
        delete state.windows.loaded(ToolWindow::TCAform);
    }

    JoyPlot* plot() const { return state.windows.find<JoyPlot>(ToolWindow::JoyPlot); }
    TCAform* tca() const { return state.windows.find<TCAform>(ToolWindow::TCAform); }
    // The analyser UseTCA names.
    AnalyserWindow* analyser() const
    {
        if (state.options.UseTCA != 0)
            return tca();
        return plot();
    }

    // Opens the analyser UseTCA names as the user does: F11 with the editor's text in front.
    [[nodiscard]] bool pressF11OnTheEditor()
    {
        if (!UserInput::activate(&mum))
            return false;
        mum.mdiArea()->setActiveSubWindow(editor.subWindow());
        QWidget* text = box(DocKind::Joystick).editor();
        text->setFocus();
        if (!UserInput::waitFor([&] { return text->hasFocus(); }))
            return false;
        return UserInput::keys(QStringLiteral("F11"));
    }
    // The same without keys, for the tests that need no keyboard: the Apps command itself.
    AnalyserWindow& openFromAppsMenu()
    {
        editor.action(QStringLiteral("mnuAppsJoyAnalyser"))->trigger();
        if (!analyser())
            throw std::runtime_error("the Apps command opened no analyser");
        return *analyser();
    }
    // Opens the analyser with its poll running, then stops the poll so that only the test's ticks read.
    template <class W>
    W& openStill()
    {
        openFromAppsMenu();
        // The frame lays itself out again without its toolbar: the views take their final size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        W* w = qobject_cast<W*>(analyser());
        if (!w || !w->JoyTimer->isActive())
            throw std::runtime_error("the analyser is not polling");
        w->JoyTimer->stop();
        return *w;
    }
    void place(quint32 x, quint32 y, quint32 z = 32768, quint32 r = 32768, quint32 buttons = 0)
    {
        joystick.info.dwXpos = x;
        joystick.info.dwYpos = y;
        joystick.info.dwZpos = z;
        joystick.info.dwRpos = r;
        joystick.info.dwButtons = buttons;
    }
    QStringList shownMenuTexts() const
    {
        QStringList texts;
        for (QAction* a : mum.shownMenus())
            texts << a->text();
        return texts;
    }
};

// ---- Reading the views ----

// The colours within a pixel of where an axis position falls (lines land on the pixel either side of a
// fractional place).
inline QList<QRgb> coloursNear(const AxisView& v, QPointF axis)
{
    const QPoint c = v.pixelOf(axis);
    QList<QRgb> out;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (v.image().rect().contains(p))
                out << (v.image().pixel(p) & 0xFFFFFF);
        }
    return out;
}
inline bool shows(const AxisView& v, QPointF axis, QRgb colour)
{
    return coloursNear(v, axis).contains(colour & 0xFFFFFF);
}
inline int countPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}
// The columns (or rows) of the image in which at least a fifth of the pixels have the colour: the lines
// across the view.
inline QList<int> linesOf(const QImage& image, QRgb colour, Qt::Orientation o)
{
    QList<int> out;
    const int across = o == Qt::Vertical ? image.width() : image.height();
    const int along = o == Qt::Vertical ? image.height() : image.width();
    for (int i = 0; i < across; ++i) {
        int n = 0;
        for (int j = 0; j < along; ++j) {
            const QRgb p = o == Qt::Vertical ? image.pixel(i, j) : image.pixel(j, i);
            n += (p & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
        if (n * 5 >= along)
            out << i;
    }
    return out;
}
