// The editor as the colouring runs and the colour commands see it: its documents and where to report.
#include "editor/documents/Editor.h"

#include "shell/Mum.h"

void Editor::setStatusText(const QString& text) { m_mum.setPanelText(1, text); }

QProgressBar* Editor::progressBar() { return m_mum.ProgressBar1(); }
