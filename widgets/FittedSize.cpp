// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FittedSize.h"

#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QWidget>

namespace FittedSize {

namespace {

// Lives as a child of the window, so it is deleted with it, and refits the window each time the
// window reports a font change, a layout request or being shown.
class Fitter : public QObject
{
public:
    Fitter(QWidget *window, QSize designSize)
        : QObject(window), m_window(window), m_design(designSize)
    {
        window->installEventFilter(this);
        // Fits once at once, so the window has its size before any of those events come.
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::FontChange:
            case QEvent::LayoutRequest:
            case QEvent::Show:
                fit();
                break;
            default:
                break;
            }
        }
        // Returning false lets every event go on to the window as usual.
        return false;
    }

private:
    void fit()
    {
        // Takes the larger of design and layout minimum in each dimension. For example, design
        // 400x300 and layout minimum 420x280 give 420x300.
        QSize size = m_design;
        if (QLayout *layout = m_window->layout())
            size = size.expandedTo(layout->totalMinimumSize());
        // Only sets the size when the window is not already fixed at exactly that size.
        if (size != m_window->minimumSize() || size != m_window->maximumSize())
            m_window->setFixedSize(size);
    }

    QWidget *m_window;
    QSize m_design;
};

} // namespace

void keep(QWidget *window, QSize designSize)
{
    // No pointer is kept: the window owns the fitter through its QObject parent.
    new Fitter(window, designSize);
}

} // namespace FittedSize
