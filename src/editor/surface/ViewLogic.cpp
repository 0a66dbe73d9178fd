/*
 * Works out captions, status texts, rectangles and menu states from plain values. The functions
 * keep no state and touch no widgets, so a caller has to apply each result itself.
 */
#include "editor/surface/ViewLogic.h"

#include "document/UntitledNames.h"
#include "launching/DownloadCommand.h"

#include <algorithm>

namespace ViewLogic {

DownloadOffer downloadOffer(const QString& tab1Caption, const QString& joystickExtension, int alwaysShow)
{
    // The caption "Game.B50" gives the tail "b50", so the extension has to come in lower case and
    // without its dot to match.
    const QString tail = tab1Caption.right(3).toLower();
    if (alwaysShow == 1 || tail == joystickExtension)
        return {true, QStringLiteral("&Download ") + tab1Caption};
    return {false, QStringLiteral("&Download ")};
}

QString editingText(const QString& tabCaption) { return QStringLiteral("Editing ") + tabCaption; }

std::optional<QString> editingStatus(const QString& panelText, const QString& tabCaption)
{
    const QString editing = editingText(tabCaption);
    if (panelText.startsWith(QLatin1String("Compile")) || panelText == editing || panelText.contains(u'='))
        return std::nullopt;
    return editing;
}

QString protectedStatus(const QString& macroCaption)
{
    return macroCaption + QStringLiteral(" is protected and can't be edited.");
}

int shownPanelWidth(int panelWidth, int clientWidth)
{
    const int widest = clientWidth - kMinDocumentWidth;
    // This test also keeps clamp valid, as its lower bound may not exceed its upper. A client
    // width of 400 leaves 160 for the panel, and a width of 200 leaves -40, which becomes 0; at
    // 1000 a panel of 900 is cut to 760.
    if (widest < kMinPanelWidth)
        return std::max(0, widest);
    return std::clamp(panelWidth, kMinPanelWidth, widest);
}

DocumentAreaLayout documentAreaLayout(int clientWidth, int clientHeight, int panelWidth, bool panelShown,
                                      bool sideBySide)
{
    DocumentAreaLayout out;
    const int left = panelShown ? shownPanelWidth(panelWidth, clientWidth) : 0;
    out.strip = QRect(left, 0, clientWidth - left, clientHeight);
    const int l = out.strip.x();
    const int t = out.strip.y();
    const int w = out.strip.width();
    const int h = out.strip.height();
    if (!sideBySide) {
        out.joystick = QRect(l + 3, t + 23, w - 6, h - 22);
        out.macro = out.joystick;
        return out;
    }
    // 3 pixels at the left, 3 between the halves and 2 at the right.
    const int half = w / 2;
    out.joystick = QRect(l + 3, t + 23, half - 4, h - 22);
    out.macro = QRect(l + half + 2, t + 23, (w - half) - 4, h - 22);
    return out;
}

StickMenus stickMenus(int joyName, const QString& downloaderPath)
{
    StickMenus m;
    // Stick 0 has quiet transfer switched off whatever the downloader is. For other sticks
    // quietReset stays false, which leaves the stored setting alone.
    if (joyName == 0) {
        m.f22Items = true;
        m.slash5Button = QStringLiteral("/F");
        m.slash5Menu = QStringLiteral("/F  format as repeating");
        m.quietEnabled = false;
        m.quietReset = true;
        return m;
    }
    m.slash5Button = QStringLiteral("/A");
    m.slash5Menu = QStringLiteral("/A  force analogue");
    // WinLoad has no quiet switch.
    m.quietEnabled = !DownloadCommand::isWinLoad(downloaderPath);
    return m;
}

std::optional<QString> renamedUntitled(const QString& caption, const QString& extension)
{
    if (!caption.startsWith(QLatin1String("untitled")))
        return std::nullopt;
    // The new name is built from the extension alone; nothing of the old caption is carried over.
    return untitledName(extension);
}

OpenSaveTips openSaveTips(int openBothOnToolbar, int saveBothOnToolbar)
{
    return {openBothOnToolbar == 1 ? QStringLiteral("Open joystick file and its macro file (F8)") : QStringLiteral("Open file"),
            saveBothOnToolbar == 1 ? QStringLiteral("Save both files") : QStringLiteral("Save currently selected file (Ctrl+S)")};
}

} // namespace ViewLogic
