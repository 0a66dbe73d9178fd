#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
struct AppState;

// The tips of Tips.txt, one a line in file order (an empty line is a tip too), and the current one,
// counted from 1.
class TipList {
public:
    // Reads the tips and makes tip 1 current. False, with no tips, when there is no such file or it
    // cannot be read; the reason then goes to *error.
    bool LoadTips(const QString& path, QString* error = nullptr);
    // The next tip, back to 1 after the last.
    void ShowNextTip();

    int count() const { return int(m_tips.size()); }
    int currentTip() const { return m_current; }
    void setCurrentTip(int tip) { m_current = tip; }
    // The current tip's text; empty when there are no tips.
    QString currentText() const;

private:
    QStringList m_tips;
    int m_current = 0;
};

// The tip of the day: one tip at a time, a random one first, and the choice whether to show it at
// start-up. Shown modally.
class frmTip : public QDialog {
public:
    // random gives numbers in [0, 1); by default the program's random generator.
    explicit frmTip(AppState& state, QWidget* parent = nullptr, std::function<double()> random = {});

    void cmdOK_Click();
    void cmdNextTip_Click();
    void DisplayCurrentTip();

    const TipList& tips() const { return m_tips; }

    QLabel* lblTipText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    AppState& m_state;
    TipList m_tips;
};

// Shows the tip of the day modally over its owner.
void showTipOfTheDay(AppState& state, QWidget* owner);
