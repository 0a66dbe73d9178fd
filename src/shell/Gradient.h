#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <vector>

class QFont;
class QIcon;
class QMainWindow;
class QPainter;
class QToolBar;
struct AppState;

// The flat toolbar and the gradient caption of the main window.
//
// A Linux desktop draws a window's caption itself and lets nobody paint over it, so while the gradient
// is attached the main window goes frameless and draws its own caption bar: the colour bands, the icon,
// the title, minimise, maximise and close, and a sizing frame. Moving and resizing are handed to the
// window system.

// Frame metrics of the caption, in pixels: sizing-frame width F, caption height C, caption button
// width B and height D.
struct CaptionMetrics {
    int F = 4;
    int C = 19;
    int B = 18;
    int D = 18;
};

// Where the parts of the caption go for a window W pixels wide, in window coordinates.
struct CaptionGeometry {
    int A = 0; // band area width
    int n = 0; // number of bands (0: none, nothing painted)
    int s = 0; // band width
    int L = 0; // right edge of the last band
    int R = 0; // running right edge after the last band
    int F = 0;
    int C = 0;
    QRect iconRect;    // empty without an icon
    QRect textRect;    // the title, one line, ellipsis at the end
    QRect copyRect;    // the part of the painted caption that reaches the window
    QRect excludeRect; // what the desktop's own painting leaves alone

    // Band i, 0 <= i < n.
    QRect band(int i) const;
};

CaptionGeometry captionGeometry(int W, const CaptionMetrics& m, bool hasIcon);

// The band colours, as Windows colour values (red + 256 green + 65536 blue). ramp must hold n + 1
// entries for n bands; with fewer than two entries it is left as it is. The pair of colours is chosen
// by the instance number: the two colours passed in are not used.
void GradientRamp(std::vector<qint32>& ramp, qint32 colour1, qint32 colour2, qint16 instanceNumber);

// Paints the caption of a window W pixels wide at (0, 0) of the painter. The two colours go on to the
// ramp, which does not use them, so active and inactive windows look the same.
void PaintGradientCaption(QPainter& painter, int W, const CaptionMetrics& m, const QString& caption,
                          const QIcon& icon, const QFont& font, qint16 instanceNumber, qint32 colour1 = 0,
                          qint32 colour2 = 0);

// The caption font the desktop reports, with the metrics that follow from it.
QFont GetCaptionFont();
CaptionMetrics captionMetrics(const QFont& captionFont);

// Turns the flat look of the toolbar's buttons over: raised buttons become flat and flat ones raised.
void FlattenToolbar(QToolBar* toolbar);

// Gives the main window the self-drawn gradient caption; a second call does nothing.
void AttachGradient(AppState& state, QMainWindow* form);
// Gives the main window back to the desktop's caption; harmless when nothing is attached.
void DetachGradient(AppState& state);
