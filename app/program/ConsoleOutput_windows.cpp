// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/ConsoleOutput.h"

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

#include <cstdio>

#include <qt_windows.h>

namespace {

// GetStdHandle gives null when the process has no handle of that kind and INVALID_HANDLE_VALUE
// when the call fails. Any other value counts, including a handle redirected to a file or a pipe.
bool hasOwnHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE;
}

// The attach is tried once per process and its result kept in the static, so stdout and stderr
// share one attempt.
bool attachedToParentConsole()
{
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    return attached;
}

// True when the stream reaches somebody: through its own handle, or reopened
// on the console of the program that started this one.
bool streamReachesConsole(DWORD which, FILE *stream)
{
    if (hasOwnHandle(which))
        return true;
    if (!attachedToParentConsole())
        return false;
    // Reopening on CONOUT$ points the C stream at the attached console. If that fails, the text
    // goes to a message box instead.
    FILE *reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0;
}

void showInBox(const QString &text, UINT icon)
{
    // Trimming drops the trailing newline meant for a console.
    const std::wstring body = text.trimmed().toStdWString();
    const std::wstring caption = QCoreApplication::applicationName().toStdWString();
    MessageBoxW(nullptr, body.c_str(), caption.c_str(), MB_OK | icon);
}

void printOn(FILE *stream, const QString &text)
{
    const bool toOutput = stream == stdout;
    if (!streamReachesConsole(toOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, stream)) {
        showInBox(text, toOutput ? MB_ICONINFORMATION : MB_ICONWARNING);
        return;
    }
    QTextStream(stream) << text;
}

} // namespace

void ConsoleOutput::print(const QString &text)
{
    printOn(stdout, text);
}

void ConsoleOutput::printError(const QString &text)
{
    printOn(stderr, text);
}
