# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: a GUI-subsystem program with its icon, the Qt and MinGW
# DLLs it needs installed next to it, a 64-bit NSIS installer and a portable
# ZIP of the same files, for machines where the user may not install programs.
# There is no deployment tool for a cross build, so the files are listed here.

set_target_properties(trseq-setup PROPERTIES WIN32_EXECUTABLE ON)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/trseq-setup.rc.in
               ${PROJECT_BINARY_DIR}/packaging/windows/trseq-setup.rc @ONLY)
target_sources(trseq-setup PRIVATE ${PROJECT_BINARY_DIR}/packaging/windows/trseq-setup.rc)

set(TRSEQ_WINDOWS_BINDIR bin)

# Qt: the libraries and the plugins a widget program loads at start.
install(FILES
        $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        $<TARGET_FILE:Qt6::SerialPort>
        DESTINATION ${TRSEQ_WINDOWS_BINDIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION ${TRSEQ_WINDOWS_BINDIR}/platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
            DESTINATION ${TRSEQ_WINDOWS_BINDIR}/styles)
endif()

# The MinGW runtime the compiler links against.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "The MinGW runtime ${dll} was not found (${CMAKE_CXX_COMPILER})")
    endif()
    install(FILES ${dll_path} DESTINATION ${TRSEQ_WINDOWS_BINDIR})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The DLLs come with their symbols; without them the installer is a third
# of the size. Runs last: the program's own install rules come before.
install(CODE "
    file(GLOB_RECURSE trseq_binaries
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TRSEQ_WINDOWS_BINDIR}/*.dll\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TRSEQ_WINDOWS_BINDIR}/*.exe\")
    foreach(binary IN LISTS trseq_binaries)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\"
                        RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR \"cannot strip \${binary}\")
        endif()
    endforeach()
")

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME trseq-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Names the ZIP apart from the installer.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsCPackOptions.cmake)
# No "/" in names that become paths and registry keys.
set(CPACK_PACKAGE_VENDOR "T-R sequencer setup tool developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "T-R Sequencer Setup")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "trseq-setup")
set(CPACK_PACKAGE_EXECUTABLES trseq-setup "T-R Sequencer Setup")
set(CPACK_PACKAGE_FILE_NAME "trseq-setup-${PROJECT_VERSION}-win64")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_SYSTEM_NAME win64)

# CPack's template makes a 32-bit installer unless told otherwise, and a
# 64-bit program belongs under the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "T-R Sequencer Setup")
set(CPACK_NSIS_DISPLAY_NAME "T-R Sequencer Setup")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/icons/trseq-setup.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/icons/trseq-setup.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${TRSEQ_WINDOWS_BINDIR}/trseq-setup.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${TRSEQ_WINDOWS_BINDIR})
include(CPack)
