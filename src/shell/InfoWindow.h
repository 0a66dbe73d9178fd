#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class IniFile;
class Mum;
class QPushButton;
class RichTextBox;
struct AppState;

// The quick-help topic file of a topic number (in the info folder); empty for a number with no topic.
QString infoTopicFile(int topic);

// Panel 1 of the main window's status bar, as the quick help reads and writes it.
struct StatusLine {
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
};

// The quick-help window's place and size, in twips, as [Online Help] keeps them.
struct InfoPlacement {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
};

// The place to open at on a screen of the given size (twips): the saved one, a window of the design
// size centred by default, and 200 for a top or left off the screen.
InfoPlacement PositionInfoWindow(const IniFile& ini, QSize screenTwips);
// Writes the place unless the window is minimised; a top or left off the screen is written as 200.
void SaveInfoWindowPosition(IniFile& ini, const InfoPlacement& place, QSize screenTwips, bool minimised);
// The text box and the OK button in a window of the given inner size, all in twips.
struct InfoLayout {
    QRect box;
    QRect button;
};
InfoLayout infoLayout(QSize innerTwips);

// The quick-help window: one topic at a time, top-most, keeping its place in the settings file.
class InfoWindow : public QWidget {
public:
    InfoWindow(AppState& state, StatusLine status, QWidget* parent = nullptr);
    ~InfoWindow() override;

    // Shows the topic's file in place of what was shown; a missing file changes nothing.
    void loadTopic(int topic);

    RichTextBox* InfoText = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showStatus(const QString& text, bool keepCompile);
    void unload();

    AppState& m_state;
    StatusLine m_status;
    bool m_unloaded = false;
};

// Opens the quick-help window (loading it on first use) and shows the topic. The window closes with
// its owner, when given.
void ShowInfoTopic(AppState& state, const StatusLine& status, int topic, QWidget* owner = nullptr);
// The same over the main window's status bar; the window closes with the main window.
void ShowInfoTopic(AppState& state, Mum& mum, int topic);
