// SPDX-License-Identifier: GPL-3.0-or-later
// A program started from a terminal, a script or a desktop keeps its
// standard streams here, so the text simply goes to them.
#include "app/program/ConsoleOutput.h"

#include <QString>
#include <QTextStream>

#include <cstdio>

void ConsoleOutput::print(const QString &text)
{
    QTextStream(stdout) << text;
}

void ConsoleOutput::printError(const QString &text)
{
    QTextStream(stderr) << text;
}
