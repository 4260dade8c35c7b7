# What the build names after the issue, read from its manifest when the tree
# is configured (the packer checks the manifest itself when it packs):
#   ZX_ISSUE_PROGRAM_FILE  the issue file's 8.3 name (program-file), e.g. ZANDREX.EXE
#   ZX_ISSUE_EXE           where the tree packs it: <tree>/issue/<program-file>
#   ZX_ISSUE_PAGE_FILE     the browser page in one file: <stem of the name>.html
#   ZX_ISSUE_TITLE         the manifest's title
#   ZX_ISSUE_ARTICLES      how many articles it has (its `article` lines)
#   ZX_ISSUE_DISPLAY_NAME  the name the desktop entry and the page show
#   ZX_ISSUE_PACKAGE       the package's name, its desktop entry's and its
#                          icon's: a slug of the title, e.g. sample-issue
#   ZX_FIRST_ISSUE         ON where the tree builds the issue in issue/, the
#                          one the developers' tests, goldens and benches are of
# ZANDREX #1, in issue/, keeps the names it has always had: zandrex and
# "ZANDREX #1".
set(zx_manifest ${ZX_ISSUE_DIR}/manifest.txt)
if(NOT EXISTS ${zx_manifest})
    message(FATAL_ERROR "ZX_ISSUE_DIR=${ZX_ISSUE_DIR} has no manifest.txt: it is not an issue's folder")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zx_manifest})

# The value of the manifest's first `key VALUE` line, the rest of the line
# trimmed; empty without one.
function(zx_manifest_value key out)
    file(STRINGS ${zx_manifest} lines REGEX "^[ \t]*${key}[ \t]")
    set(value)
    if(lines)
        list(GET lines 0 value)
        string(REGEX REPLACE "^[ \t]*${key}[ \t]+" "" value "${value}")
        string(STRIP "${value}" value)
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

zx_manifest_value(program-file ZX_ISSUE_PROGRAM_FILE)
zx_manifest_value(title ZX_ISSUE_TITLE)
if(NOT ZX_ISSUE_PROGRAM_FILE OR NOT ZX_ISSUE_TITLE)
    message(FATAL_ERROR "${zx_manifest} has no program-file or no title line")
endif()
set(ZX_ISSUE_EXE ${CMAKE_BINARY_DIR}/issue/${ZX_ISSUE_PROGRAM_FILE})
file(STRINGS ${zx_manifest} zx_article_lines REGEX "^[ \t]*article[ \t]")
list(LENGTH zx_article_lines ZX_ISSUE_ARTICLES)
string(REGEX REPLACE "\\.[^.]*$" "" zx_issue_stem "${ZX_ISSUE_PROGRAM_FILE}")
set(ZX_ISSUE_PAGE_FILE ${zx_issue_stem}.html)

file(REAL_PATH ${ZX_ISSUE_DIR} zx_issue_real)
file(REAL_PATH ${CMAKE_SOURCE_DIR}/issue zx_first_issue_real)
if(zx_issue_real STREQUAL zx_first_issue_real)
    set(ZX_FIRST_ISSUE ON)
    set(ZX_ISSUE_DISPLAY_NAME "ZANDREX #1")
    set(ZX_ISSUE_PACKAGE zandrex)
else()
    set(ZX_FIRST_ISSUE OFF)
    set(ZX_ISSUE_DISPLAY_NAME "${ZX_ISSUE_TITLE}")
    string(TOLOWER "${ZX_ISSUE_TITLE}" zx_slug)
    string(REGEX REPLACE "[^a-z0-9]+" "-" zx_slug "${zx_slug}")
    string(REGEX REPLACE "^-+|-+$" "" zx_slug "${zx_slug}")
    # A Debian package's name starts with a letter or digit and has two
    # characters at least.
    string(LENGTH "${zx_slug}" zx_slug_length)
    if(zx_slug_length LESS 2)
        string(TOLOWER "${zx_issue_stem}-issue" zx_slug)
    endif()
    set(ZX_ISSUE_PACKAGE ${zx_slug})
endif()
message(STATUS "The issue: ${ZX_ISSUE_DIR}, ${ZX_ISSUE_PROGRAM_FILE}, \"${ZX_ISSUE_TITLE}\" "
               "(package ${ZX_ISSUE_PACKAGE})")
