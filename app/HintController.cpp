#include "HintController.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

HintController::HintController(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

HintController::~HintController()
{
    qApp->removeEventFilter(this);
}

void HintController::setHintsShown(bool shown)
{
    m_shown = shown;
    if (!shown)
        QToolTip::hideText();
}

bool HintController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->toolTip().isEmpty())
        return false; // let the parent with a hint answer
    if (!m_shown)
        return true;
    const auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), m_hideDelay);
    return true;
}
