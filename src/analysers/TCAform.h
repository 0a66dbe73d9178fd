#pragma once

#include "analysers/AnalyserWindow.h"

#include <array>

class QResizeEvent;
class ToggleLabel;

// "TCA - Tarvy's Controller Analyser": a child window of the frame, opened maximised, that shows joystick
// 1 in three views (the stick as in the motion analyser, the throttle as a line in a tall view on the
// left, the rudder as a line in a low view at the bottom) and its first four buttons as lamps. The centre
// lines turn green while their axis is within the chosen sensitivity of the centre; the sensitivity and
// the grid's density are kept in TCA.ini between uses.
class TCAform : public AnalyserWindow {
    Q_OBJECT
public:
    TCAform(AppState& state, Mum& mum, Prompts& prompts);
    ~TCAform() override;

    // Loads the one controller analyser, maximised and in front.
    static TCAform* showAnalyser(AppState& state, Mum& mum, Prompts& prompts);

    AxisView* PicJoy = nullptr;
    AxisView* PicThrottle = nullptr;
    AxisView* PicRudder = nullptr;
    std::array<ToggleLabel*, 4> JoyButtonAnalogue{}; // "1" to "4"

    qint32 LastZ = 0;
    qint32 LastR = 0;
    float TCACentreSensitivity = float(Analyser::kDefaultSensitivity);
    int TCAGridCellSize = Analyser::kDefaultCellSize;

    void Form_Load();
    void InitJoystick();
    void ResizeStuff();
    void GetTCAOptions();
    void SaveTCAOptions();

    void mnuexit_Click();
    void mnuClear_Click();
    void mnuPlot_Click();
    void mnuGrid_Click();
    void mnuDensityArray_Click(int Index);
    void mnuZoom_Click();
    void SensitivityArray_Click(int Index);
    void mnuAbout_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void poll() override;

private:
    void clearViews();
    // Ticks the item of `items` offering `value`, and no other.
    void tickItem(const QString& arrayName, std::span<const Analyser::MenuValue> items, double value);
};
