#include "MessageBoxSink.h"

#include <QMessageBox>

void MessageBoxSink::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, m_caption, text, QMessageBox::Ok);
    box.exec();
}
