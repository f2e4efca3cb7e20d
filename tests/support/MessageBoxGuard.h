// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

// Fails the running test as soon as a message box appears that it did not
// expect, and closes the box: a test whose scripted prompt or sink was
// bypassed ends at once instead of waiting for a click that never comes.
class MessageBoxGuard : public QObject
{
public:
    MessageBoxGuard() { qApp->installEventFilter(this); }

    // For a test that shows a box itself and answers it; the next test
    // function is guarded again.
    void expectBoxes() { m_expectedIn = QByteArray(QTest::currentTestFunction()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show && !expected())
            refuse(box);
        return false;
    }

private:
    static void refuse(QMessageBox *box)
    {
        const QString what = QStringLiteral("Unexpected message box \"%1\": %2 %3")
                                 .arg(box->windowTitle(), box->text(), box->informativeText());
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        // Closed once it runs its own event loop; "Abort" where it asks.
        QPointer<QMessageBox> shown(box);
        QMetaObject::invokeMethod(
            box,
            [shown] {
                if (shown)
                    shown->done(QMessageBox::Abort);
            },
            Qt::QueuedConnection);
    }

    bool expected() const
    {
        return !m_expectedIn.isEmpty() && m_expectedIn == QTest::currentTestFunction();
    }

    QByteArray m_expectedIn;
};
