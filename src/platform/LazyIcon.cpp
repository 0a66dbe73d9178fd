/*
 * Wraps a picture file in an icon engine that holds only the file name until Qt first asks it for
 * something. Each drawing or size request passes through icon(), which builds the real QIcon once
 * and hands it the work.
 */
#include "platform/LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>

namespace {

// Every call goes to the QIcon of the file, made at the first call; copies share it.
class FileIconEngine final : public QIconEngine {
public:
    explicit FileIconEngine(QString file) : m_file(std::make_shared<Loaded>(Loaded{std::move(file), {}, false})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // At scale 2 a request for 32 by 32 becomes 16 by 16 at ratio 2, so the ratio is not applied
    // twice.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The size asked for is in device pixels.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("FileIconEngine"); }
    // Copies the shared pointer, so a file loaded through one copy is loaded for the others too.
    QIconEngine* clone() const override { return new FileIconEngine(*this); }

private:
    struct Loaded {
        QString file;
        QIcon icon;
        bool read;
    };

    const QIcon& icon()
    {
        // A flag rather than a null test, so a file that yields no icon is not tried again.
        if (!m_file->read) {
            m_file->icon = QIcon(m_file->file);
            m_file->read = true;
        }
        return m_file->icon;
    }

    std::shared_ptr<Loaded> m_file;
};

} // namespace

// The QIcon takes ownership of the engine.
QIcon iconReadWhenFirstUsed(const QString& file) { return QIcon(new FileIconEngine(file)); }
