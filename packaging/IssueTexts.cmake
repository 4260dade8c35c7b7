# The words the desktop entry, the metainfo and the package's description
# say of the issue. ZANDREX #1's are its own, with their Hungarian lines;
# another issue's name it by its title and count its articles.
# The name and the summary as XML text, for the metainfo.
function(zx_xml_text text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
zx_xml_text("${ZX_ISSUE_DISPLAY_NAME}" zx_metainfo_name)
zx_xml_text("${ZX_PACKAGE_SUMMARY}" zx_metainfo_summary)
if(ZX_FIRST_ISSUE)
    set(zx_desktop_hungarian_name "Name[hu]=ZANDREX #1\n")
    set(zx_desktop_hungarian_comment "Comment[hu]=A ZANDREX #1 lemezújság olvasója\n")
    set(zx_metainfo_hungarian_summary
        "  <summary xml:lang=\"hu\">A ZANDREX #1 lemezújság olvasója</summary>\n")
    string(CONCAT zx_metainfo_about
        "    <p>\n"
        "      ZANDREX #1 is a Hungarian disk magazine of the 1990s for DOS, and this is\n"
        "      its reader on a modern desktop: the title picture, the contents and 58\n"
        "      articles, with the original's keys, mouse panel and colours.\n"
        "    </p>\n")
    string(CONCAT zx_package_about
        "A 1990s DOS disk magazine, the issue ZANDREX #1, read in a window on a\n"
        "modern desktop: its title picture, contents and 58 articles, with the\n"
        "original's keys, mouse panel and colours. The issue file itself runs on a\n"
        "virtual PC; saved articles go to the user's folder.\n")
    return()
endif()
set(zx_desktop_hungarian_name)
set(zx_desktop_hungarian_comment)
set(zx_metainfo_hungarian_summary)
string(CONCAT zx_metainfo_about
    "    <p>\n"
    "      ${zx_metainfo_name} is a disk magazine for DOS, and this is its reader\n"
    "      on a modern desktop: the title picture, the contents and ${ZX_ISSUE_ARTICLES}\n"
    "      articles, with the reader's keys, mouse panel and colours.\n"
    "    </p>\n")
# The title on a line of its own: it may take up to 80 characters.
string(CONCAT zx_package_about
    "${ZX_ISSUE_DISPLAY_NAME}:\n"
    "a DOS disk magazine read in a window on a modern desktop: its title\n"
    "picture, contents and ${ZX_ISSUE_ARTICLES} articles, with the reader's keys, mouse panel\n"
    "and colours. The issue file itself runs on a virtual PC; saved articles\n"
    "go to the user's folder.\n")
