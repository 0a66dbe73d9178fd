#pragma once

#include <QDialog>
#include <QPixmap>
#include <QStringList>

class Prompts;
class QLabel;
class QPushButton;
struct AppState;

// The system-information programs looked for on the PATH, in this order.
inline constexpr const char* kSystemInfoPrograms[] = {"hardinfo", "kinfocenter", "gnome-system-monitor"};

// The first of kSystemInfoPrograms found on the search path (the PATH when empty); empty when none is.
QString findSystemInfoProgram(const QStringList& searchPaths = {});

// The About box: the program's picture and version, and the desktop's system information.
class frmAbout : public QDialog {
public:
    frmAbout(AppState& state, Prompts& prompts, QWidget* parent = nullptr);

    // Starts the system-information program, or says that there is none.
    void StartSysInfo();

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    AppState& m_state;
    Prompts& m_prompts;
    QPixmap m_picture;
};

// Shows the About box modally over its owner.
void showAboutBox(AppState& state, Prompts& prompts, QWidget* owner);
