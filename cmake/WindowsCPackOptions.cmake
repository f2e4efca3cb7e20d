# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack for each generator. The portable ZIP unpacks to one folder
# that runs from wherever it is put (Qt finds its plugins beside the program).
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64-portable")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
