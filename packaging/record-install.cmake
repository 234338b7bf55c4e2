# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by `cmake --install` as its last step (see the top-level CMakeLists.txt). An install with
# a DESTDIR stages files for a package (cpack, the install checks), which the package manager
# installs and removes; only an install into the system itself is recorded, in
# ORLIMO_INSTALLED_FILES (installed-files.txt in the build folder), for the uninstall target.
if("$ENV{DESTDIR}" STREQUAL "")
    list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" recorded)
    file(WRITE ${ORLIMO_INSTALLED_FILES} "${recorded}\n")
endif()
