// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windowicon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QResource>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include <initializer_list>

namespace windowicon {

namespace {

// One size's pixels: blue, green, red, alpha, not premultiplied, stored
// uncompressed in the resources.
QPixmap pixels(int size)
{
    const QResource file(QStringLiteral(":/icons/kvarelin-%1.bgra").arg(size));
    if (file.compressionAlgorithm() != QResource::NoCompression || file.size() != qint64(size) * size * 4)
        return {};
    const auto *data = reinterpret_cast<const uchar *>(file.data());
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const QImage image(data, size, size, size * 4, QImage::Format_ARGB32);
#else
    const QImage image = QImage(data, size, size, size * 4, QImage::Format_RGBA8888).rgbSwapped();
#endif
    // Kept in this format: it is the one X11 wants, so nothing is converted
    // when a window is made.
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

// Whether the installed icon theme carries the program's icon at 256 px. A
// desktop then takes its large icons from there: it finds the desktop entry
// by the window's class (StartupWMClass) and the icon by the entry's name.
bool themeCarriesLargeIcon()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QString path
        = QStringLiteral("icons/hicolor/256x256/apps/%1.png").arg(QGuiApplication::desktopFileName());
    return !QGuiApplication::desktopFileName().isEmpty()
        && !QStandardPaths::locate(QStandardPaths::GenericDataLocation, path).isEmpty();
#else
    return false;
#endif
}

QIcon icon(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(pixels(size));
    return icon;
}

const std::initializer_list<int> smallSizes = { 16, 24, 32, 48 };
const std::initializer_list<int> everySize = { 16, 24, 32, 48, 256 };

// Gives its window every size once the window's first expose event has been
// handled, that is once the window is mapped and its first frame is drawn.
// Watches the widget for its show (its native window exists by then, before
// the window system is asked to map it) and that window for the expose.
class LargeSizesOnceExposed : public QObject {
public:
    explicit LargeSizesOnceExposed(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            QWindow *handle = m_window->windowHandle();
            if (handle && handle != m_handle) {
                if (m_handle)
                    m_handle->removeEventFilter(this);
                m_handle = handle;
                handle->installEventFilter(this);
            }
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_window->removeEventFilter(this);
            m_handle->removeEventFilter(this);
            // Queued, so the first frame is drawn and handed over first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_window->setWindowIcon(icon(everySize));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

// An icon that is not null but has no pixels: a window carrying it gets no
// icon from the window system's side (on X11 Qt deletes the property).
class NoPixels : public QIconEngine {
public:
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override { }
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    QIconEngine *clone() const override { return new NoPixels; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    bool isNull() override { return false; }
};

} // namespace

void makeNativeWindow(QWidget *window)
{
    if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created)) {
        // The window's QWindow, made now rather than when the native window
        // is made, so it can carry an icon of its own meanwhile. Setting the
        // attribute would otherwise make every widget of the window's parent
        // native too.
        const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        window->setAttribute(Qt::WA_NativeWindow);
        if (QWindow *handle = window->windowHandle())
            handle->setIcon(QIcon(new NoPixels));
        window->winId();
        // A window is native without it; left set, it would outlive a
        // reparenting into another window.
        window->setAttribute(Qt::WA_NativeWindow, false);
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    }
    window->winId();
}

void setMainWindowIcon(QWidget *window)
{
    window->setWindowIcon(icon(smallSizes));
    // Where the theme has the 256 px icon, the desktop takes it from there.
    if (!themeCarriesLargeIcon())
        new LargeSizesOnceExposed(window);
}

QIcon otherWindows()
{
    return icon({ 16, 32 });
}

} // namespace windowicon
