# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks what the validators cannot: that the menu entry and the metainfo speak every language
# of the interface, and that each screenshot the metainfo names is a picture in this repository,
# of the size it states and wide enough for software centres to show.
# Run as: cmake -DSOURCE_DIR=... -DAPP_ID=... -P check-metadata.cmake
set(languages hi mr gu pa)
# Screenshots are published from the repository's main branch.
set(published https://raw.githubusercontent.com/orlimo/orlimo/main/)
# The narrowest screenshot software centres show.
set(narrowest 624)

set(problems "")
macro(problem text)
    string(APPEND problems "  ${text}\n")
endmacro()

# Every translated key of the menu entry, in every language.
file(READ ${SOURCE_DIR}/packaging/${APP_ID}.desktop desktop)
foreach(key Name GenericName Comment Keywords)
    foreach(language IN LISTS languages)
        string(REGEX MATCH "\n${key}\\[${language}\\]=[^\n]+" found "${desktop}")
        if(NOT found)
            problem("the menu entry has no ${key}[${language}]")
        endif()
    endforeach()
endforeach()

# Counts the elements <tag>, and <tag xml:lang="LANGUAGE"> for each language, in text.
function(expect_translated text tag where)
    string(REGEX MATCHALL "<${tag}>" untranslated "${text}")
    list(LENGTH untranslated count)
    if(count EQUAL 0)
        problem("the metainfo has no <${tag}> in ${where}")
    endif()
    foreach(language IN LISTS languages)
        string(REGEX MATCHALL "<${tag} xml:lang=\"${language}\">" translated "${text}")
        list(LENGTH translated translated_count)
        if(NOT translated_count EQUAL count)
            problem("${where}: ${count} <${tag}> but ${translated_count} in ${language}")
        endif()
    endforeach()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE_DIR}/packaging/${APP_ID}.metainfo.xml metainfo)
string(FIND "${metainfo}" "<releases>" releases)
string(SUBSTRING "${metainfo}" 0 ${releases} component)
# The component's own description, not the releases' notes.
string(REGEX MATCH "<description>.*</description>" description "${component}")
expect_translated("${component}" name "the component")
expect_translated("${component}" summary "the component")
expect_translated("${description}" p "the description")
expect_translated("${component}" caption "the screenshots")

# PNG: width and height are the two big-endian words after the signature and header start.
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${metainfo}")
if(NOT images)
    problem("the metainfo names no screenshot")
endif()
foreach(image IN LISTS images)
    string(REGEX MATCH ">([^<]*)<" _ "${image}")
    set(url ${CMAKE_MATCH_1})
    string(REGEX MATCH "width=\"([0-9]+)\"" _ "${image}")
    set(stated_width ${CMAKE_MATCH_1})
    string(REGEX MATCH "height=\"([0-9]+)\"" _ "${image}")
    set(stated_height ${CMAKE_MATCH_1})
    string(FIND "${url}" "${published}" at)
    if(NOT at EQUAL 0)
        problem("${url} is not published from the repository")
        continue()
    endif()
    string(LENGTH "${published}" length)
    string(SUBSTRING "${url}" ${length} -1 path)
    set(file ${SOURCE_DIR}/${path})
    if(NOT EXISTS ${file})
        problem("${path} is named by the metainfo but is not in the repository")
        continue()
    endif()
    file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width)
    string(SUBSTRING ${header} 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(width LESS narrowest)
        problem("${path} is ${width} pixels wide, narrower than ${narrowest}")
    endif()
    if(NOT "${width}x${height}" STREQUAL "${stated_width}x${stated_height}")
        problem("${path} is ${width}x${height}, the metainfo says ${stated_width}x${stated_height}")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "the menu entry and metainfo have faults:\n${problems}")
endif()
list(LENGTH images count)
message(STATUS "menu entry and metainfo in ${languages}; ${count} screenshots checked")
