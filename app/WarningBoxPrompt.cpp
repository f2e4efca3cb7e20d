// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WarningBoxPrompt.h"

#include "transfer/ports/OpenFailure.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

OpenFailurePrompt::Answer WarningBoxPrompt::ask(const OpenFailure &failure)
{
    // Parentless: a box owned by the disabled main window would be disabled too.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QString(),
                    QMessageBox::Abort | QMessageBox::Retry);
    box.setObjectName(QStringLiteral("OpenFailureBox"));
    // Port names, system texts and port descriptions come from outside: the
    // labels turn plain before any of them arrives, so none is parsed as markup.
    box.setInformativeText(QStringLiteral(" "));
    box.setTextFormat(Qt::PlainText);
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    box.setText(failure.text);
    box.setInformativeText(failure.informativeText());
    box.setDefaultButton(QMessageBox::Abort);
    box.setEscapeButton(QMessageBox::Abort);
    box.button(QMessageBox::Abort)->setFocus();
    return box.exec() == QMessageBox::Retry ? Answer::Retry : Answer::Abort;
}
