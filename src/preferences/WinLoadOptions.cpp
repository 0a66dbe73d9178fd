/*
 * Turns the downloader choices into one option string and moves them to and from the settings
 * file. Each handler stores a choice and derives its switch, and CreateWinLoadString joins the
 * four switches. fill() replays stored values through the same handlers, so a loaded choice and a
 * clicked one give the same string. The shared values live in AppState, apart from the choices.
 */
#include "preferences/WinLoadOptions.h"

#include "platform/files/IniFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

namespace WinLoad {

namespace {
const QString kSection = QString::fromLatin1(Settings::kWinLoad);
bool inRange(int value, int count) { return value >= 0 && value < count; }
} // namespace

void Choices::WinLoadThrottle_Click(int index)
{
    // The choice is kept even when it has no switch; ThrottleSwitch then stays as it was.
    ThrottleChoice = qint16(index);
    if (inRange(index, int(std::size(kThrottleSwitches))))
        ThrottleSwitch = QString::fromLatin1(kThrottleSwitches[index]);
    CreateWinLoadString();
}

void Choices::OptionMouse_Click(int index)
{
    MouseKind = qint16(index);
    // MouseModeIndex is left alone here, so choosing a mouse kind again brings back the same mode
    // position if its list has it.
    if (index == kNoMouse) {
        mouseFrameShown = false;
        MouseSwitch.clear();
        CreateWinLoadString();
        return;
    }
    if (!inRange(index, kMouseLists))
        return;
    mouseFrameShown = true;
    listInFront = index;
    // The mode position carries over to a list long enough for it.
    if (!inRange(MouseModeIndex, int(kMouseRows[index].size())))
        MouseModeIndex = 0;
    // Position 7 of "3 button" is B8 and becomes C8 for "Logitech", whose list also has ten rows.
    // "2 button" has five, so it falls back to 0 and gives " /A1".
    MouseList_Click(index, MouseModeIndex);
}

void Choices::MouseList_Click(int list, int position)
{
    // A position of -1 or past the list changes neither switch nor labels. MouseKind is not
    // touched either; the caller has set it.
    if (inRange(list, kMouseLists) && inRange(position, int(kMouseRows[list].size()))) {
        const MouseRow& row = kMouseRows[list][position];
        MouseModeIndex = qint16(position);
        MouseSwitch = QStringLiteral(" /") + QLatin1String(row.row);
        labels = {QString::fromLatin1(row.left), QString::fromLatin1(row.middle), QString::fromLatin1(row.right)};
    }
    CreateWinLoadString();
}

void Choices::CheckUseBlanker_Click(bool ticked)
{
    BlankerSwitch = ticked ? QStringLiteral(" /NB") : QString();
    BlankerChoice = ticked ? 1 : 0;
    CreateWinLoadString();
}

void Choices::ExtraText_Change(const QString& text)
{
    ExtraOptions = text;
    // The blank goes in front even of an empty text, as the other switches carry their own.
    ExtraSwitch = QLatin1Char(' ') + text;
    CreateWinLoadString();
}

// The parts need no separator because each non-empty one begins with a blank: " /TQS", " /A1", "
// /NB" and " X" give " /TQS /A1 /NB X".
void Choices::CreateWinLoadString() { WinLoadString = ThrottleSwitch + MouseSwitch + BlankerSwitch + ExtraSwitch; }

void Choices::FillMiceListBoxes()
{
    listInFront = 0;
    MouseList_Click(0, 0);
}

void Choices::fill(const Parts& p)
{
    // Comes first because it sets MouseModeIndex to 0; the stored position is put in afterwards.
    FillMiceListBoxes();
    ExtraOptions = p.ExtraOptions;
    ThrottleChoice = p.ThrottleChoice;
    MouseKind = p.MouseKind;
    MouseModeIndex = p.MouseModeIndex;
    BlankerChoice = p.BlankerChoice;
    if (inRange(ThrottleChoice, int(std::size(kThrottleSwitches))))
        WinLoadThrottle_Click(ThrottleChoice);
    // The limit of kNoMouse + 1 lets 0 to 3 through. The handler also corrects the mode position:
    // a stored 9 with "2 button" becomes 0 before MouseList_Click below uses it.
    if (inRange(MouseKind, kNoMouse + 1))
        OptionMouse_Click(MouseKind);
    if (MouseKind == kNoMouse) {
        mouseFrameShown = false;
    } else if (inRange(MouseKind, kMouseLists)) {
        mouseFrameShown = true;
        MouseList_Click(MouseKind, MouseModeIndex);
    }
    // The argument is the member itself, so its text stays the same and only the switch and the
    // string are made anew.
    ExtraText_Change(ExtraOptions);
    CheckUseBlanker_Click(BlankerChoice == 1);
}

Parts Choices::parts(qint16 winLoadUse) const
{
    // The values go by position and five of them share one type, so their order must match the
    // members of Parts; a swap would still compile.
    return {ExtraOptions, ThrottleChoice, MouseKind, MouseModeIndex, BlankerChoice, winLoadUse};
}

Parts GetWinloadStuff(AppState& state)
{
    const IniFile ini = state.ini();
    WinLoadOptions& shared = state.winLoad;
    shared.WinLoadString = ini.readString(kSection, QStringLiteral("WinLoadString"), QString());
    shared.WinLoadUse = qint16(ini.readInt(kSection, QStringLiteral("WinLoadUse"), 0));
    shared.WinLoadStatusBarErrors = qint16(ini.readInt(kSection, QStringLiteral("WinLoadStatusBarErrors"), 0));
    Parts p;
    p.ExtraOptions = ini.readString(kSection, QStringLiteral("WinLoadExtra"), QString());
    // Without stored keys this 2 and kNoMouse below give neither a throttle nor a mouse switch.
    p.ThrottleChoice = qint16(ini.readInt(kSection, QStringLiteral("WinLoadThr"), 2));
    p.MouseKind = qint16(ini.readInt(kSection, QStringLiteral("WinLoadMouse"), kNoMouse));
    p.MouseModeIndex = qint16(ini.readInt(kSection, QStringLiteral("WinLoadMouseType"), 0));
    p.BlankerChoice = qint16(ini.readInt(kSection, QStringLiteral("WinLoadBlanker"), 0));
    p.WinLoadUse = shared.WinLoadUse;
    return p;
}

void SaveWinLoadStuff(AppState& state, const Choices* choices)
{
    IniFile ini = state.ini();
    IniFile::Batch batch(ini);
    // Without choices the five part keys keep what the file holds, while the shared values below
    // are still written.
    if (choices) {
        ini.writeString(kSection, QStringLiteral("WinLoadExtra"), choices->ExtraOptions);
        ini.writeNumber(kSection, QStringLiteral("WinLoadThr"), choices->ThrottleChoice);
        ini.writeNumber(kSection, QStringLiteral("WinLoadMouse"), choices->MouseKind);
        ini.writeNumber(kSection, QStringLiteral("WinLoadMouseType"), choices->MouseModeIndex);
        ini.writeNumber(kSection, QStringLiteral("WinLoadBlanker"), choices->BlankerChoice);
    }
    const WinLoadOptions& shared = state.winLoad;
    ini.writeNumber(kSection, QStringLiteral("WinLoadUse"), shared.WinLoadUse);
    ini.writeString(kSection, QStringLiteral("WinLoadString"), shared.WinLoadString);
    ini.writeNumber(kSection, QStringLiteral("WinLoadStatusBarErrors"), shared.WinLoadStatusBarErrors);
}

} // namespace WinLoad
