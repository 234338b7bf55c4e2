# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build tree into an empty staging folder, as a package build does, and checks
# that every file a desktop needs is there and that the files agree with one another: the menu
# entry names the installed binary and icon, the metainfo names the menu entry and the current
# release, and every icon lies in the folder of its own size.
# Run as: cmake -DBUILD_DIR=... -DSTAGE=... -DCONFIG=... -DAPP_ID=... -DVERSION=... -P ...
set(prefix /usr)
# A single-configuration build without a build type has no configuration to name.
set(config_args "")
if(CONFIG)
    set(config_args --config ${CONFIG})
endif()
file(REMOVE_RECURSE ${STAGE})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(root ${STAGE}${prefix})
set(problems "")
macro(problem text)
    string(APPEND problems "  ${text}\n")
endmacro()

set(expected
    bin/orlimo
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/doc/orlimo/copyright
    share/doc/orlimo/changelog.gz
    share/man/man1/orlimo.1.gz
)
set(sizes 16 22 24 32 48 64 128 256)
foreach(size IN LISTS sizes)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${root}/${path})
        problem("missing: ${prefix}/${path}")
    endif()
endforeach()

if(EXISTS ${root}/bin/orlimo)
    execute_process(COMMAND test -x ${root}/bin/orlimo RESULT_VARIABLE not_executable)
    if(not_executable)
        problem("${prefix}/bin/orlimo is not executable")
    endif()
endif()

# A PNG's width and height are the two big-endian words after its 16-byte signature and header.
foreach(size IN LISTS sizes)
    set(png ${root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(EXISTS ${png})
        file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING ${header} 0 8 width)
        string(SUBSTRING ${header} 8 8 height)
        math(EXPR width "0x${width}")
        math(EXPR height "0x${height}")
        if(NOT width EQUAL size OR NOT height EQUAL size)
            problem("the ${size}x${size} icon is ${width}x${height}")
        endif()
    endif()
endforeach()

set(desktop ${root}/share/applications/${APP_ID}.desktop)
if(EXISTS ${desktop})
    file(STRINGS ${desktop} exec REGEX "^Exec=")
    file(STRINGS ${desktop} icon REGEX "^Icon=")
    if(NOT exec STREQUAL "Exec=orlimo")
        problem("the menu entry starts '${exec}', not the installed orlimo")
    endif()
    if(NOT icon STREQUAL "Icon=${APP_ID}")
        problem("the menu entry shows '${icon}', not the installed icon ${APP_ID}")
    endif()
endif()

set(metainfo ${root}/share/metainfo/${APP_ID}.metainfo.xml)
if(EXISTS ${metainfo})
    file(READ ${metainfo} text)
    foreach(needed
            "<id>${APP_ID}</id>"
            "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
            "<release version=\"${VERSION}\"")
        string(FIND "${text}" "${needed}" at)
        if(at EQUAL -1)
            problem("the metainfo lacks ${needed}")
        endif()
    endforeach()
endif()

set(changelog ${root}/share/doc/orlimo/changelog.gz)
if(EXISTS ${changelog})
    execute_process(COMMAND gzip -dc ${changelog} OUTPUT_VARIABLE text RESULT_VARIABLE result)
    string(FIND "${text}" "orlimo (${VERSION})" at)
    if(NOT result EQUAL 0 OR NOT at EQUAL 0)
        problem("the changelog does not begin with release ${VERSION}")
    endif()
endif()

if(problems)
    message(FATAL_ERROR "the tree installed in ${STAGE} has faults:\n${problems}")
endif()
list(LENGTH expected count)
message(STATUS "all ${count} files installed under ${root}, and they agree")
