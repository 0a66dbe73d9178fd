#pragma once

#include "document/DocKind.h"
#include "document/Document.h"

#include <QObject>
#include <QtGlobal>

// The editor's two documents, reached by kind: the joystick file and the macro file. Which tab shows
// which is the view's business.
class DocumentSet : public QObject {
    Q_OBJECT

public:
    explicit DocumentSet(QObject* parent = nullptr);

    Document& operator[](DocKind kind) { return kind == DocKind::Joystick ? m_joystick : m_macro; }
    const Document& operator[](DocKind kind) const { return kind == DocKind::Joystick ? m_joystick : m_macro; }

    // Raised while the program itself rewrites a document's text: the change handlers stay idle.
    qint16 IgnoreTextChange = 0;

private:
    Document m_joystick{DocKind::Joystick};
    Document m_macro{DocKind::Macro};
};
