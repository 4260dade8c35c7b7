# The words the desktop entry, the metainfo and the package's description
# say of the issue. ZANDREX #1's are its own, with their Hungarian lines;
# another issue's name it by its title and count its articles.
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
    "      ${ZX_ISSUE_DISPLAY_NAME} is a disk magazine for DOS, and this is its reader\n"
    "      on a modern desktop: the title picture, the contents and ${ZX_ISSUE_ARTICLES}\n"
    "      articles, with the reader's keys, mouse panel and colours.\n"
    "    </p>\n")
string(CONCAT zx_package_about
    "A DOS disk magazine, the issue ${ZX_ISSUE_DISPLAY_NAME}, read in a window on a\n"
    "modern desktop: its title picture, contents and ${ZX_ISSUE_ARTICLES} articles, with\n"
    "the reader's keys, mouse panel and colours. The issue file itself runs on a\n"
    "virtual PC; saved articles go to the user's folder.\n")
