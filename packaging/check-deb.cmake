# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build tree into a folder of its own and has lintian judge
# it, so that a change to the install rules that would break the package shows up in the tests.
# Every tag fails, down to the pedantic ones: the package is kept clean of them all, but for the
# tags SUPPRESS names (a comma-separated list; the checking build's own).
# Run as: cmake -DBUILD_DIR=... -DOUT=... -DCONFIG=... -DCPACK=... -DLINTIAN=... [-DSUPPRESS=...]
#   -P check-deb.cmake
if(NOT EXISTS "${LINTIAN}")
    message(FATAL_ERROR "lintian is not installed (Debian package lintian)")
endif()
set(config_args "")
if(CONFIG)
    set(config_args -C ${CONFIG})
endif()
file(REMOVE_RECURSE ${OUT})
execute_process(
    COMMAND ${CPACK} -G DEB ${config_args} -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack could not build the package (${result}):\n${output}")
endif()
file(GLOB packages ${OUT}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack should write one package, wrote ${count}:\n${output}")
endif()
set(suppress_args "")
if(SUPPRESS)
    set(suppress_args --suppress-tags ${SUPPRESS})
endif()
execute_process(
    COMMAND ${LINTIAN} --pedantic --display-info --fail-on error,warning,info,pedantic
            ${suppress_args} ${packages}
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian finds faults in ${packages}")
endif()
