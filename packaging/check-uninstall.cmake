# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build tree into a prefix of its own, as a user's `cmake --install` does, then
# stages it once more with a DESTDIR, as cpack does, and uninstalls: every file of the first
# install is gone, the staged files are untouched, and nothing the staging wrote was ever listed.
# A list a user's own install left in the build folder is put back afterwards.
# Run as: cmake -DBUILD_DIR=... -DWORK=... -DCONFIG=... -DSOURCE_DIR=... -P ...
set(manifest ${BUILD_DIR}/installed-files.txt)
set(config_args "")
if(CONFIG)
    set(config_args --config ${CONFIG})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(kept "")
if(EXISTS ${manifest})
    file(RENAME ${manifest} ${WORK}/kept.txt)
    set(kept ${WORK}/kept.txt)
endif()

set(problems "")
macro(problem text)
    string(APPEND problems "  ${text}\n")
endmacro()
macro(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        problem("${ARGN} failed (${result}):\n${output}")
    endif()
endmacro()

set(prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} -E env --unset=DESTDIR
    ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args})
set(listed "")
if(EXISTS ${manifest})
    file(STRINGS ${manifest} listed)
else()
    problem("the install wrote no ${manifest}")
endif()
list(LENGTH listed count)
if(count LESS 10)
    problem("the list names ${count} files")
endif()
foreach(path IN LISTS listed)
    string(FIND "${path}" "${prefix}/" at)
    if(NOT at EQUAL 0 OR NOT EXISTS ${path})
        problem("listed but not installed under the prefix: ${path}")
    endif()
endforeach()

# A package build's staged install leaves the list as it was.
set(stage ${WORK}/stage)
run(${CMAKE_COMMAND} -E env DESTDIR=${stage}
    ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr ${config_args})
if(EXISTS ${manifest})
    file(STRINGS ${manifest} after)
    if(NOT after STREQUAL listed)
        problem("the staged install changed the list")
    endif()
endif()

run(${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${SOURCE_DIR}/packaging/uninstall.cmake)
foreach(path IN LISTS listed)
    if(EXISTS ${path})
        problem("left after uninstalling: ${path}")
    endif()
endforeach()
if(EXISTS ${manifest})
    problem("the list itself is left")
endif()
if(NOT EXISTS ${stage}/usr/bin/orlimo)
    problem("uninstalling removed the staged files")
endif()

if(kept)
    file(RENAME ${kept} ${manifest})
endif()
if(problems)
    message(FATAL_ERROR "install and uninstall disagree:\n${problems}")
endif()
message(STATUS "the ${count} files installed under ${prefix} were all removed")
