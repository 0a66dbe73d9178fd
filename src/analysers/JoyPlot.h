#pragma once

#include "analysers/AnalyserWindow.h"

class QResizeEvent;

// "Joystick motion analayser": a child window of the frame that shows where the stick of joystick 1 is,
// as a yellow marker over a black square standing for the whole range of X and Y. The centre lines turn
// green while the stick is centred on their axis; a trace of blue marks, a dotted grid, a zoom on the
// centre and a square plot can be turned on and off.
class JoyPlot : public AnalyserWindow {
    Q_OBJECT
public:
    JoyPlot(AppState& state, Mum& mum, Prompts& prompts);
    ~JoyPlot() override;

    // Loads the one motion analyser and brings it to the front.
    static JoyPlot* showAnalyser(AppState& state, Mum& mum, Prompts& prompts);

    AxisView* PicJoy = nullptr;
    bool MaintainRatio = false;

    void Form_Load();
    void Form_Resize();
    void InitJoystick();

    void mnuexit_Click();
    void mnuClear_Click();
    void mnuPlot_Click();
    void mnuMaintain_Click();
    void mnuGrid_Click();
    void mnuZoom_Click();
    void mnuArrange_Click(int Index);
    void mnuHelpContents_Click();
    void mnuHelpOverview_Click();
    void mnuhelpSpiking_Click();
    void mnuReadMe_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void poll() override;
};
