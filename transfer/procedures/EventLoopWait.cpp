// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/procedures/EventLoopWait.h"

#include <QEventLoop>
#include <QTimer>

void EventLoopWait::wait(int milliseconds)
{
    QEventLoop loop;
    // Negative times count as zero; the nested loop runs until the timer quits it.
    QTimer::singleShot(qMax(0, milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
