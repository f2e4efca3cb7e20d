#include "WarningBoxPrompt.h"

#include "OpenFailure.h"

#include <QMessageBox>
#include <QPushButton>

OpenFailurePrompt::Answer WarningBoxPrompt::ask(const OpenFailure &failure)
{
    // Parentless: a box owned by the disabled main window would be disabled too.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), failure.text,
                    QMessageBox::Abort | QMessageBox::Retry);
    box.setObjectName(QStringLiteral("OpenFailureBox"));
    box.setInformativeText(failure.informativeText());
    box.setDefaultButton(QMessageBox::Abort);
    box.setEscapeButton(QMessageBox::Abort);
    box.button(QMessageBox::Abort)->setFocus();
    return box.exec() == QMessageBox::Retry ? Answer::Retry : Answer::Abort;
}
