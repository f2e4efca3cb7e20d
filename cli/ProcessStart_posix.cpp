// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProcessStart.h"

#include "storage/LocalFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ProcessStart {

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << LocalFiles::fromLocalName(QByteArray(argv[i]));
    return list;
}

void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // open() takes the lowest free number, which is this one; read
            // only, so that every write to it fails with EBADF.
            const int held = ::open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd)
                ::close(held);
        }
    }
}

} // namespace ProcessStart
