# SPDX-License-Identifier: GPL-3.0-or-later
# Empties HOMES and makes in it, for each test in NAMES (comma-separated),
# the home and XDG folders it runs with, so that no run sees what an earlier
# one left.
string(REPLACE "," ";" names "${NAMES}")
file(REMOVE_RECURSE "${HOMES}")
foreach(name IN LISTS names)
    foreach(folder config data cache state)
        file(MAKE_DIRECTORY "${HOMES}/${name}/${folder}")
    endforeach()
endforeach()
