#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <span>

// The tool windows, each named as its loaded flag names it (ComposerLoaded, KeyTestForm, JoyPlotLoaded ...).
enum class ToolWindow {
    Composer,
    Kestro,
    TemplateForm,
    Speedy,
    MacroWizard,
    JoystickWiz,
    FindAndReplace,
    SlashWizard,
    InfoWindow,
    ColourSelector,
    KeyTestForm,
    JoyPlot,  // the joystick motion analyser
    TCAform,  // the controller analyser
    ViewImage,
    Heading,  // the editor's heading dialog
    Title,    // the title-block dialog
    Preferences,
};
inline constexpr std::size_t kToolWindowCount = std::size_t(ToolWindow::Preferences) + 1;

// The one place that knows which tool window is loaded: each window tells it when its load ends and
// when it unloads (its loaded flag), and the other windows find, show and close it by its kind here.
// A destroyed window reads as unloaded.
class ToolWindowRegistry {
public:
    // The loaded flag: the window from the end of its load to its unload, else null.
    QWidget* loaded(ToolWindow which) const { return m_windows[index(which)].data(); }

    // The loaded window as the type the caller talks to (a window class or an interface it implements).
    template <class T>
    T* find(ToolWindow which) const
    {
        return dynamic_cast<T*>(loaded(which));
    }

    // The loaded window, or the one `load` makes; its load sets its flag where the window says.
    template <class T, class Load>
    T* show(ToolWindow which, Load&& load)
    {
        if (T* w = find<T>(which))
            return w;
        return load();
    }

    // A window's load ends: its flag is set.
    void setLoaded(ToolWindow which, QWidget* window) { m_windows[index(which)] = window; }
    // A window unloads: its flag clears, unless another instance holds it.
    void setUnloaded(ToolWindow which, const QWidget* window);

    // Asks a loaded window to close, as its close box does (a window in the frame closes with its
    // frame window); it may refuse.
    void close(ToolWindow which);
    // Closes each loaded window in this order through its own close handling; one that refuses goes
    // all the same (hidden, deleted and unloaded), as the windows it works on are going.
    void unload(std::span<const ToolWindow> which);
    void unload(std::initializer_list<ToolWindow> which) { unload(std::span(which.begin(), which.size())); }
    // Minimises each loaded window of `which`, in that order.
    void minimise(std::span<const ToolWindow> which);

private:
    static std::size_t index(ToolWindow which) { return std::size_t(which); }

    std::array<QPointer<QWidget>, kToolWindowCount> m_windows;
};
