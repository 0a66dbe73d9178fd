#pragma once

#include "platform/StepResult.h"

#include <QPoint>
#include <QSize>
#include <optional>

class IniFile;

// Kestro's place on the screen, kept in [Miscellaneous] as KestroTop and KestroLeft in twips. Every
// place here is in twips: x the left edge, y the top edge.
namespace Kestro {

// Where an edge off the screen goes.
inline constexpr int kOffScreenEdge = 200;

// A top below 0 or beyond the screen's height, and a left below 0 or beyond its width, become 200.
QPoint onScreen(QPoint topLeft, QSize screen);

// The place to open at: the saved one, centred by default (halves going to the even number), brought
// onto the screen.
QPoint PositionKestro(const IniFile& ini, QSize screen, QSize window);

// The place to write when the window unloads: none while it is minimised (the last place written
// stays), else its place brought onto the screen.
std::optional<QPoint> SavePosition(QPoint topLeft, QSize screen, bool minimised);

// Writes KestroTop, then KestroLeft, in the plain form.
StepResult writePosition(IniFile& ini, QPoint topLeft);

} // namespace Kestro
