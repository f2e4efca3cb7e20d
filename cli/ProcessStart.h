// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// What trseq-cli takes from the system as it starts. One back end a system:
// ProcessStart_posix.cpp, ProcessStart_windows.cpp.
namespace ProcessStart {

// The command line, with the bytes of file and device names kept as given
// (see LocalFiles), where QCoreApplication::arguments() would replace a
// byte that is not UTF-8.
QStringList arguments(int argc, char *argv[]);

// A standard stream the program was started without (`>&-`) is taken by a
// descriptor that refuses every write, so that a file or the serial port
// opened later cannot take its number and receive the output, and a write
// to it fails as it should.
void holdClosedStandardStreams();

} // namespace ProcessStart
