# What the package's documents folder and the manual hold: the manual pages
# (roff sources with the version and the release day filled in), the
# changelog and the machine-readable copyright of the code (LICENSE) and
# of the issue (issue/LICENSE). The manual pages and the changelog are
# compressed as Debian has them, with gzip -n: no name, no time, the same
# bytes every time. Sets zx_manual_pages (configured, uncompressed, for the
# tests), zx_man_folder (man1, man6, ... to install) and zx_doc_files.

find_program(ZX_GZIP gzip REQUIRED)
set(zx_man_folder ${CMAKE_CURRENT_BINARY_DIR}/man)
set(zx_manual_pages)
set(zx_compressed)

# Compresses `file` into `output`, which ends in .gz (gzip -n -9).
function(zx_gzip file output)
    string(REGEX REPLACE "[.]gz$" "" copy ${output})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
        COMMAND ${ZX_GZIP} -n -9 -f ${copy}
        DEPENDS ${file}
        COMMENT "Compressing ${output}"
        VERBATIM
    )
    set(zx_compressed ${zx_compressed} ${output} PARENT_SCOPE)
endfunction()

# The issue's name as roff text, and its last article's two digits.
string(REPLACE "\\" "\\e" zx_man_name "${ZX_ISSUE_DISPLAY_NAME}")
string(REPLACE "-" "\\-" zx_man_name "${zx_man_name}")
set(zx_man_last_article ${ZX_ISSUE_ARTICLES})
if(ZX_ISSUE_ARTICLES LESS 10)
    set(zx_man_last_article 0${ZX_ISSUE_ARTICLES})
endif()
foreach(page zandrex.6 zandrex-play.6 zxedition.1)
    string(REGEX MATCH "[0-9]$" section ${page})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/man-source/${page})
    configure_file(man/${page}.in ${source} @ONLY)
    list(APPEND zx_manual_pages ${source})
    file(MAKE_DIRECTORY ${zx_man_folder}/man${section})
    zx_gzip(${source} ${zx_man_folder}/man${section}/${page}.gz)
endforeach()

# A package with a revision names its changelog changelog.Debian.gz.
set(zx_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
zx_gzip(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${zx_changelog})

# The MIT licence's terms, from "Permission" on, as a DEP-5 licence text:
# every line indented by one space, an empty line as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE zx_mit_text)
string(FIND "${zx_mit_text}" "Permission" zx_terms_start)
string(SUBSTRING "${zx_mit_text}" ${zx_terms_start} -1 zx_mit_text)
string(STRIP "${zx_mit_text}" zx_mit_text)
string(REPLACE "\n\n" "\n.\n" zx_mit_text "${zx_mit_text}")
string(REPLACE "\n" "\n " zx_mit_text " ${zx_mit_text}")
configure_file(copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/changelog)

add_custom_target(zx_documents ALL DEPENDS ${zx_compressed})
set(zx_doc_files ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_BINARY_DIR}/copyright
                 ${zx_changelog})
