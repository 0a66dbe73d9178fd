#pragma once

#include <QColor>
#include <QLabel>

// A bordered label with a centred caption that is lit or not: a lamp, or a toggle the user clicks.
// Lit is light orange, unlit the palette's button colour.
class ToggleLabel : public QLabel {
    Q_OBJECT
public:
    static inline const QColor kLit{0xFF, 0xC0, 0x80};

    explicit ToggleLabel(const QString& caption, QWidget* parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    // The colour shown now.
    QColor colour() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintState();

    bool m_lit = false;
};
