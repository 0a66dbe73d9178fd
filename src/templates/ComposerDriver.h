#pragma once

#include <QString>

class Editor;
class ComposerWindow;
struct AppState;

// What the joystick wizard asks of the Composer: each call is something a user does on it (shows a
// tab, types into a box, presses Insert or Enter, picks a menu item, clicks a button). The wizard never
// touches the Composer's widgets itself.
class ComposerDriver {
public:
    enum class Insert { Rate, Mdef }; // the Insert buttons of the rate box and the MDEF box

    virtual ~ComposerDriver() = default;

    // False while the Composer is not built in: the wizard's Composer buttons are then disabled.
    virtual bool available() const = 0;
    // The Composer shown by the editor's Composer command, then on tab `tab`.
    virtual void show(int tab) = 0;
    virtual void setRateText(const QString& text) = 0;
    virtual void focusRate() = 0;
    virtual void focusMdef() = 0;
    // The Insert button Enter presses.
    virtual void setDefaultInsert(Insert which) = 0;
    // The PORT label armed, as a click on it arms it.
    virtual void armPort() = 0;
    // An item of the port menu ("PortB1 IS" ...) and of the trigger menu ("TG1", "TG2").
    virtual void portItem(int index) = 0;
    virtual void triggerItem(int index) = 0;
    // "Insert Carriage Return", then "Hide".
    virtual void insertCarriageReturn() = 0;
    virtual void hide() = 0;
};

// The driver over the real Composer window, reached through the editor's Composer command and the
// loaded flag: a call while the Composer is not loaded does nothing.
class EditorComposerDriver : public ComposerDriver {
public:
    EditorComposerDriver(AppState& state, Editor& editor) : m_state(state), m_editor(editor) {}

    bool available() const override;
    void show(int tab) override;
    void setRateText(const QString& text) override;
    void focusRate() override;
    void focusMdef() override;
    void setDefaultInsert(Insert which) override;
    void armPort() override;
    void portItem(int index) override;
    void triggerItem(int index) override;
    void insertCarriageReturn() override;
    void hide() override;

private:
    ComposerWindow* composer() const;
    void focusBox(int index);

    AppState& m_state;
    Editor& m_editor;
};
