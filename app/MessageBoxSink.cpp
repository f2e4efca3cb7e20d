// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBoxSink.h"

#include <QMessageBox>

void MessageBoxSink::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, m_caption, QString(), QMessageBox::Ok);
    // With plain text format, a message that contains markup shows it as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}
