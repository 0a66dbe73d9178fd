/*
 * Turns a text into coloured stretches in three steps. passRuns searches the text for one pass's
 * token and lists the runs it paints, characterSettings writes the runs of the passes into one
 * slot per character so that a later pass overwrites an earlier one, and paintRuns joins equal
 * neighbours. Colours travel as member pointers into ColourScheme, so no colour value is read here
 * and a changed scheme needs no new search. Nothing is kept between calls.
 */
#include "preferences/PreviewColouring.h"

#include <algorithm>

namespace PreviewColouring {

namespace {

constexpr const char* kJoystickLines[] = {
    "Rem -----------------------------------------",
    "Rem         My joystick file",
    "Rem -----------------------------------------",
    "USE TQS",
    "MDEF Longbow2",
    "ANT 1 5 SensorZoom- SensorZoom+ N",
    "Rem -----------------------------------------",
    "BTN T2 /I Chaff /O Flare",
    "BTN T4 /P RAW (#5B) /R RAW (#F0 #5B)    rem tail right",
    "BTN H1U  /T /N FrontNoCockpit  /T /N Front",
    "Rate 20",
};
constexpr const char* kMacroLines[] = {
    "Rem -----------------------------------------",
    "Rem         My macro file",
    "Rem -----------------------------------------",
    "For_Recovery = 4 DLY(60) 4 DLY(60) 3",
    "Yes = y",
    "No = n",
    "Chaff = RAW (#E0 #70 #E0 #F0 #70)",
    "CycleAA = /T /N 2 /T /N 3",
    "Acm_Rgt2 = /P KP6 /R F1",
    "Trim_Lft = ALT ,",
};

template <std::size_t N>
QString joinLines(const char* const (&lines)[N])
{
    QString text;
    for (const char* line : lines)
        text += QLatin1String(line) + QLatin1String("\r\n");
    return text;
}

// A stretch cut at the end of the text.
void add(std::vector<Run>& runs, QStringView text, int start, int length, Setting setting)
{
    // A Button or Slash run asks for one character after its token, which may not exist: "BTN" at
    // the very end asks for 4 and gets 3. A start past the end gives a negative length and no run.
    length = std::min(length, int(text.size()) - start);
    if (length > 0)
        runs.push_back({start, length, setting});
}

} // namespace

QString sample(Pane pane)
{
    return pane == Pane::Joystick ? joinLines(kJoystickLines) : joinLines(kMacroLines);
}

Setting background(Pane pane)
{
    return pane == Pane::Joystick ? &ColourScheme::BackgroundColour : &ColourScheme::MacroBackgroundColour;
}

std::span<const Pass> passes(Pane pane)
{
    if (pane == Pane::Joystick)
        return kJoystickPasses;
    return kMacroPasses;
}

// The comparison minds case, unlike find(). The pointer leads into the constant table, so it stays
// valid and nobody frees it.
const Element* element(QStringView text)
{
    for (const Element& e : kElements)
        if (text == QLatin1String(e.text))
            return &e;
    return nullptr;
}

int find(QStringView text, QStringView what, int from)
{
    // passRuns may continue one past the end of the text, and this check is what ends its loop
    // then. An empty token is refused because it would match at the same place again and again.
    if (from < 0 || from > text.size() || what.isEmpty())
        return -1;
    return int(text.indexOf(what, from, Qt::CaseInsensitive));
}

int spanNot(QStringView text, int from, QStringView stop)
{
    // A start past the end comes back unchanged, so the caller's length becomes 0.
    int end = std::max(from, 0);
    while (end < text.size() && !stop.contains(text[end]))
        ++end;
    return end;
}

std::vector<Run> passRuns(QStringView text, const Pass& pass)
{
    std::vector<Run> runs;
    const QString token = QLatin1String(pass.token);
    const int n = int(token.size());
    // Every pass moves its search on past what it found, so it ends on any text.
    for (int p = find(text, token, 0); p >= 0;) {
        int next = p + n;
        switch (pass.kind) {
        // In "BTN T2 /I" the first run is 0 to 3, the token and the blank, and the second is "T2"
        // from 4. Without the separate first run, that blank would stop the stretch at once.
        case PassKind::Button: {
            add(runs, text, p, n + 1, pass.setting);
            next = p + n + 1;
            const int end = spanNot(text, next, u" ");
            add(runs, text, next, end - next, pass.setting);
            break;
        }
        case PassKind::Slash:
            add(runs, text, p, n + 1, pass.setting);
            next = p + n + 1;
            break;
        case PassKind::Bracket: {
            add(runs, text, p, n, pass.setting);
            // In "RAW (#5B)" the token covers 0 to 4 and the bracket found is at 8; 5 to 7 keep
            // their colour. With no bracket left, no later token could find one either, so the
            // pass ends.
            const int close = find(text, u")", p + n);
            if (close < 0)
                return runs;
            add(runs, text, close, 1, pass.setting);
            next = close + 1;
            break;
        }
        case PassKind::Keyword:
            add(runs, text, p, n, pass.setting);
            break;
        case PassKind::Remark: {
            const int end = spanNot(text, p + n, u"\r\n");
            add(runs, text, p, end - p, pass.setting);
            break;
        }
        }
        p = find(text, token, next);
    }
    return runs;
}

std::vector<Setting> characterSettings(QStringView text, std::span<const Pass> passes)
{
    // One slot per character lets fill_n write without a check, since add() has already cut the
    // runs to the text.
    std::vector<Setting> settings(std::size_t(text.size()), nullptr);
    for (const Pass& pass : passes)
        for (const Run& run : passRuns(text, pass))
            std::fill_n(settings.begin() + run.start, run.length, run.setting);
    return settings;
}

std::vector<Run> paintRuns(QStringView text, std::span<const Pass> passes)
{
    const std::vector<Setting> settings = characterSettings(text, passes);
    std::vector<Run> runs;
    for (int i = 0; i < int(settings.size());) {
        // Slots of nullptr are grouped like the others, then skipped. Slots null, null, A, A, B
        // give the runs {2, 2, A} and {4, 1, B}.
        int end = i + 1;
        while (end < int(settings.size()) && settings[std::size_t(end)] == settings[std::size_t(i)])
            ++end;
        if (settings[std::size_t(i)])
            runs.push_back({i, end - i, settings[std::size_t(i)]});
        i = end;
    }
    return runs;
}

std::vector<Pass> passesOf(std::span<const Pass> passes, Setting setting)
{
    // For the macro passes and RAWColour this gives two, "RAW (" and "DLY(".
    std::vector<Pass> of;
    std::copy_if(passes.begin(), passes.end(), std::back_inserter(of), [setting](const Pass& p) { return p.setting == setting; });
    return of;
}

} // namespace PreviewColouring
