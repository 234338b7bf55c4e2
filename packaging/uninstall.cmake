# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes what the last `cmake --install` into the system wrote, as listed in MANIFEST
# (installed-files.txt), and then the list itself. Files already gone are named and passed over;
# folders are left, as other programs may share them.
# Run as: cmake -DMANIFEST=... -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} does not exist (it is written by "
                        "`cmake --install` into the system; a .deb is removed with apt)")
endif()
file(STRINGS "${MANIFEST}" files)
set(failed "")
foreach(path IN LISTS files)
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        file(REMOVE "${path}")
        if(IS_SYMLINK "${path}" OR EXISTS "${path}")
            list(APPEND failed "${path}")
        else()
            message(STATUS "Removed: ${path}")
        endif()
    else()
        message(STATUS "Already gone: ${path}")
    endif()
endforeach()
if(failed)
    list(JOIN failed "\n  " named)
    message(FATAL_ERROR "could not remove:\n  ${named}")
endif()
file(REMOVE "${MANIFEST}")
