# The release from the changelog (Debian's format, newest entry first): its
# first entry must be this version with the package's revision, and its
# date is the date of everything the package holds (SOURCE_DATE_EPOCH, the
# manual pages' date, the metainfo's release), so two builds of the same
# sources give the same bytes.
#
# Sets zx_package_version ("1.1.0-1"), zx_release_epoch (seconds since
# 1970), zx_release_day ("2026-12-25").

set(zx_package_version "${PROJECT_VERSION}-${ZX_PACKAGE_REVISION}")
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog zx_changelog_head LIMIT_COUNT 1)
if(NOT zx_changelog_head MATCHES "^zandrex \\(${zx_package_version}\\) ")
    message(FATAL_ERROR "packaging/changelog's first entry is not ${zx_package_version}: "
                        "\"${zx_changelog_head}\"; add an entry for this version")
endif()
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog zx_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" zx_changelog_date "${zx_changelog_trailer}")
execute_process(COMMAND date -u -d "${zx_changelog_date}" +%s
                OUTPUT_VARIABLE zx_release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE zx_date_status ERROR_QUIET)
if(NOT zx_date_status EQUAL 0 OR NOT zx_release_epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "packaging/changelog's newest date cannot be read: \"${zx_changelog_date}\"")
endif()
# A distribution's build may fix its own date.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(zx_release_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
execute_process(COMMAND date -u -d "@${zx_release_epoch}" +%F
                OUTPUT_VARIABLE zx_release_day OUTPUT_STRIP_TRAILING_WHITESPACE)
