/*
 * Runs a modeless dialog whose buttons are driven by a table that the derived window hands over.
 * The constructor makes the composer first, fills Command1 from it and from the table, and routes
 * clicks to Command1_Click, which looks up the row, asks ready() and then acts. The same ready()
 * sets the enabled states, at construction and whenever the window becomes active. A derived
 * window calls loaded() once its controls stand; closing or destroying the window clears that
 * registration.
 */
#include "templates/MacroToolWindow.h"

#include "editor/window/Editor.h"
#include "platform/Twips.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "templates/MacroLineComposer.h"
#include "templates/PagedWizard.h"
#include "templates/PictureButton.h"
#include "templates/TitleForm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// The span is kept, not the rows it points to, so the table must outlive the window.
MacroToolWindow::MacroToolWindow(AppState& state, Editor& editor, TitleEditor& titleEditor, const Frame& frame,
                                 std::span<const Button> buttons, bool tabMovesToKeys)
    : QDialog(&editor.mum(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                 | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_state(state), m_editor(editor), m_titleEditor(titleEditor), m_frame(frame), m_buttons(buttons), m_placement(frame.topTwips)
{
    setAttribute(Qt::WA_DeleteOnClose);
    handKeyboardBackOnClose(this);
    setModal(false);
    setWindowTitle(QLatin1String(frame.caption));
    setFixedSize(Twips::toPixels(frame.widthTwips), Twips::toPixels(frame.heightTwips));

    composer = new MacroLineComposer(editor, {tabMovesToKeys}, this);
    Command1[4] = composer->Insert;
    Command1[5] = composer->ClearText;
    Command1[6] = composer->Kestro;
    // A row with neither icon nor caption makes no button and relies on the slot filled from the
    // composer above, so the composer has to exist before this loop.
    for (const Button& b : m_buttons) {
        const QString name = Twips::indexed("Command1", b.index);
        if (b.icon)
            Command1[size_t(b.index)] = pictureButton(this, name, b.tooltip, b.icon, b.fallback);
        else if (b.caption) {
            auto* c = new QPushButton(QLatin1String(b.caption), this);
            c->setObjectName(name);
            c->setAutoDefault(false);
            Command1[size_t(b.index)] = c;
        }
        // The composer connects its own Insert and Clear text; a second connection here would run
        // them twice per click.
        if (b.action != Action::Composer)
            connect(Command1[size_t(b.index)], &QPushButton::clicked, this, [this, i = b.index] { Command1_Click(i); });
    }
    refreshButtons();
}

// Covers a window destroyed without an accepted close, for instance together with its parent.
MacroToolWindow::~MacroToolWindow() { m_state.windows.setUnloaded(m_frame.kind, this); }

void MacroToolWindow::loaded() { m_state.windows.setLoaded(m_frame.kind, this); }

QLabel* MacroToolWindow::wrappedLabel(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QHBoxLayout* MacroToolWindow::pictureRow(QPushButton* button, const char* label, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(wrappedLabel(label, parent), 1);
    return row;
}

void MacroToolWindow::showInFront(QWidget* w) { showNormalInFront(w); }

// ---- The buttons ----

const MacroToolWindow::Button* MacroToolWindow::button(int index) const
{
    for (const Button& b : m_buttons)
        if (b.index == index)
            return &b;
    return nullptr;
}

bool MacroToolWindow::ready(const Button& b) const
{
    switch (b.action) {
    case Action::NewMacroThenSave:
        // Named here because the action implies its command, so the table row may leave that field
        // empty.
        return m_editor.commandAvailable(QLatin1String(EditorCommands::mnuFileNewMacro.name));
    case Action::ShowKestro:
        return bool(m_editor.toolWindows().kestro);
    case Action::Command:
    case Action::SaveMacroFile:
        return m_editor.commandAvailable(QLatin1String(b.command.name));
    case Action::Close:
    case Action::Title:
    case Action::Composer:
        break;
    }
    return true;
}

void MacroToolWindow::refreshButtons()
{
    for (const Button& b : m_buttons)
        if (b.action != Action::Composer)
            Command1[size_t(b.index)]->setEnabled(ready(b));
}

void MacroToolWindow::Command1_Click(int Index)
{
    // The index may come from a direct call, and the enabled state may date from the last
    // activation, so both are checked here.
    const Button* b = button(Index);
    if (!b || !ready(*b))
        return;
    switch (b->action) {
    case Action::Close:
        close();
        break;
    case Action::NewMacroThenSave:
        m_editor.runMenuCommand(EditorCommands::mnuFileNewMacro);
        // Only the new file is saved: after a Cancel the selected document is left alone.
        if (m_editor.selectedTab() == 2 && m_editor.document(DocKind::Macro).fileState() == -1)
            m_editor.runMenuCommand(EditorCommands::mnuFileSave);
        break;
    case Action::Title:
        Title::showTitle(m_state, m_titleEditor, false, &m_editor.mum());
        break;
    case Action::ShowKestro:
        if (QWidget* kestro = m_state.windows.loaded(ToolWindow::Kestro))
            kestro->show();
        else
            m_editor.toolWindows().kestro();
        break;
    case Action::Command:
        m_editor.runMenuCommand(b->command);
        break;
    case Action::SaveMacroFile:
        // Only the macro file: with its tab not selected, Save would write the joystick file.
        composer->selectMacroTab();
        // The tab is read back, so if the macro file did not come up, nothing is saved.
        if (m_editor.selectedTab() == 2)
            m_editor.runMenuCommand(b->command);
        break;
    case Action::Composer:
        // The constructor connects no click for these rows, so this branch serves direct calls.
        if (Index == 4)
            composer->insertMacroLine();
        else
            composer->clearText();
        break;
    }
}

void MacroToolWindow::setKeysText(const QString& text) { composer->setKeysText(text); }

// ---- The window ----

void MacroToolWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_placement.shown(*this);
}

void MacroToolWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // This event also comes on losing activation. Gaining it is what matters, since commands may
    // have become ready while another window was in use.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        raiseActivatedWindow(this);
        refreshButtons();
    }
}

void MacroToolWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // A refused close leaves the window open and still registered. An accepted one unregisters
    // now, because the deletion that follows is deferred to the event loop.
    if (event->isAccepted())
        m_state.windows.setUnloaded(m_frame.kind, this);
}

void MacroToolWindow::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Esc. Other keys, Enter for a default button among them,
    // still reach it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
