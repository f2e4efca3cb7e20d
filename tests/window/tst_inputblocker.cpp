// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InputBlocker.h"
#include "app/WindowWait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

// Counts what reaches it, by kind.
class EventCounter : public QLineEdit
{
public:
    int keys = 0;
    int mouse = 0;
    int others = 0;

protected:
    // Counts key presses, mouse presses and QEvent::User events, then passes every event on to
    // QLineEdit, so a delivered key press types its character.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            ++keys;
            break;
        case QEvent::MouseButtonPress:
            ++mouse;
            break;
        case QEvent::User:
            ++others;
            break;
        default:
            break;
        }
        return QLineEdit::event(event);
    }
};

void postInput(QWidget *to)
{
    // The events are posted, not sent, so they wait in the queue and each blocking mode can act on
    // them before delivery. The user event stands for ordinary non-input traffic.
    QCoreApplication::postEvent(
        to, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonPress, QPointF(2, 2),
                                                    QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                                                    Qt::NoModifier));
    QCoreApplication::postEvent(to, new QEvent(QEvent::User));
}

} // namespace

class TestInputBlocker : public QObject
{
    Q_OBJECT

private slots:
    void inputDuringBlockingIsDroppedNotDeferred_data();
    void inputDuringBlockingIsDroppedNotDeferred();
};

// The three blocking modes are: an InputBlocker alive while events are processed, pending input
// discarded, and the wait of WindowWait.
enum class Blocking { BlockerAlive, PendingDiscarded, WindowWait };

void TestInputBlocker::inputDuringBlockingIsDroppedNotDeferred_data()
{
    QTest::addColumn<int>("blocking");
    QTest::newRow("a blocker alive") << int(Blocking::BlockerAlive);
    QTest::newRow("pending input discarded") << int(Blocking::PendingDiscarded);
    QTest::newRow("the window's wait") << int(Blocking::WindowWait);
}

static void block(Blocking blocking, QWidget *to)
{
    switch (blocking) {
    case Blocking::BlockerAlive: {
        // The blocker lives only in this scope, so it is destroyed before the test posts input
        // again.
        InputBlocker blocker;
        postInput(to);
        QCoreApplication::processEvents();
        break;
    }
    case Blocking::PendingDiscarded:
        postInput(to);
        InputBlocker::discardPendingInput();
        break;
    case Blocking::WindowWait:
        // The input is posted from inside the 50 ms wait, so it arrives while the wait runs. The
        // timer is tied to the widget as its context object.
        QTimer::singleShot(0, to, [to] { postInput(to); });
        WindowWait().wait(50);
        break;
    }
}

// Nothing typed or clicked while blocked acts later; other events go on,
// and input after the blocking arrives as usual.
void TestInputBlocker::inputDuringBlockingIsDroppedNotDeferred()
{
    QFETCH(int, blocking);
    EventCounter field;
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    block(Blocking(blocking), &field);
    // Any input that was held back rather than dropped would be delivered here. Only the user
    // event may have arrived.
    QCoreApplication::processEvents();
    QCOMPARE(field.keys, 0);
    QCOMPARE(field.mouse, 0);
    QCOMPARE(field.others, 1);
    QVERIFY(field.text().isEmpty());

    // After blocking ends, a second batch is delivered normally and the key types "a".
    postInput(&field);
    QCoreApplication::processEvents();
    QCOMPARE(field.keys, 1);
    QCOMPARE(field.mouse, 1);
    QCOMPARE(field.text(), QStringLiteral("a"));
}

QTEST_MAIN(TestInputBlocker)
#include "tst_inputblocker.moc"
