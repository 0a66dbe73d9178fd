#pragma once

#include "preferences/PreviewColouring.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class Preferences;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class RichTextBox;
struct AppState;

// The Colours/Fonts tab: the colour elements, the two samples coloured with the scheme as it is now, the
// text font and the switch that colours files as they are opened. Every choice changes its setting at
// once; the close writes them (SaveColourScheme).
class ColoursTab : public QObject {
    Q_OBJECT
public:
    ColoursTab(Preferences& dialog, QWidget* page);

    QListWidget* List1 = nullptr;    // the seven elements, kept sorted
    QCheckBox* CheckBox1 = nullptr;  // "&Apply when opening files"
    QTabWidget* SSTab2 = nullptr;    // the two samples
    RichTextBox* ExampleJoystickText = nullptr;
    RichTextBox* ExampleMacroText = nullptr;
    QPushButton* Command18 = nullptr;     // "&Change font"
    QCheckBox* CheckFixedPitch = nullptr; // unticked at every opening, never stored
    QPushButton* Command17 = nullptr;     // "&Tip: fixed pitch fonts"

    // The element last chosen in the list and the colour for it.
    QString SelectedElement;
    qint32 SelectedColour = 0;

    // Fills the tab and colours both samples; once per opening, after the scheme has been read.
    void AddColourTabStuff();
    // Colours one sample completely with the scheme as it is now; its font stays.
    void ColourJoy();
    void ColourMac();
    // The tab's selection: the joystick sample in front.
    void select();

    // The handlers.
    void List1_Click();
    void ApplyColour();
    void CheckBox1_Click();
    void Command17_Click();
    void DoTheFonts();

    RichTextBox* pane(PreviewColouring::Pane pane) const;

private:
    void buildControls(QWidget* page);
    void fitCaptions();
    void fillPane(PreviewColouring::Pane pane);
    void colourPane(PreviewColouring::Pane pane);
    // Paints the passes of `setting` again on a pane, with the setting's value now.
    void paintPasses(PreviewColouring::Pane pane, PreviewColouring::Setting setting);
    void paint(RichTextBox* box, const std::vector<PreviewColouring::Run>& runs);

    Preferences& m_dialog;
    // The font dialog's last choice in this opening, where its next showing starts.
    std::optional<QFont> m_lastFont;
};

// Writes the colours, the text font and ApplyColoursOnFileOpen to [Colours], numbers in plain form. A key
// that cannot be written is recorded under "PREFS SaveColourScheme" and the next one is written.
void SaveColourScheme(AppState& state);

// A font size made a whole number of points: the nearest, a half going to the even neighbour.
qint16 wholePoints(double points);
