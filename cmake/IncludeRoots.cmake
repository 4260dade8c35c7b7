include_guard(GLOBAL)

# Each library's include root: a folder of the build tree, include/<target>,
# that holds only that library's headers, under the names the sources
# include them by ("screen/Banks.h", "frontends/shared/InputFeed.h"). It is
# PUBLIC (INTERFACE for a header-only library), so a target sees the headers
# of exactly the libraries it links, and an include from one it does not
# link fails to compile. Its entries are symbolic links to the source folder,
# or to the folder's headers one by one, so the include lines and the files
# edited stay the sources' own.
#
#   zx_include_root(TARGET [AS NAME] [FROM FOLDER] [FILES HEADER...])
#     AS:    the folder as the includes name it (screen, frontends/shared);
#            without it, the headers are included by their bare names
#     FROM:  the folder linked; the calling CMakeLists.txt's by default
#     FILES: only these headers of it, for a folder that holds several
#            libraries
# A target may be given several, one for each folder AS names. Where no
# symbolic link can be made, the root is the folder the names are relative
# to, which may hold other libraries' headers too: the build works, the
# layering is not checked.
function(zx_include_root target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "AS;FROM" "FILES")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zx_include_root(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_FROM)
        set(arg_FROM ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    # A generated folder may not be there before the build writes it.
    file(MAKE_DIRECTORY ${arg_FROM})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    else()
        set(scope PUBLIC)
    endif()

    set(root ${CMAKE_BINARY_DIR}/include/${target})
    set(place ${root})
    set(fallback ${arg_FROM})
    if(arg_AS)
        set(place ${root}/${arg_AS})
        # FROM ends in the folder AS names (letters and slashes only).
        string(REGEX REPLACE "/${arg_AS}$" "" fallback "${arg_FROM}")
        if(fallback STREQUAL arg_FROM)
            message(FATAL_ERROR "zx_include_root(${target}): ${arg_FROM} is not a folder ${arg_AS}")
        endif()
    endif()

    # The links, as pairs of what is linked and the link. A folder linked
    # whole earlier and given by its headers now (or the other way round)
    # is taken apart first; a link removed is only the link.
    set(links)
    if(arg_FILES)
        if(IS_SYMLINK ${place})
            file(REMOVE ${place})
        endif()
        # A header given up since the last configuration goes from the root.
        file(GLOB old_links ${place}/*)
        foreach(old_link ${old_links})
            get_filename_component(old_name ${old_link} NAME)
            if(IS_SYMLINK ${old_link} AND NOT IS_DIRECTORY ${old_link}
               AND NOT old_name IN_LIST arg_FILES)
                file(REMOVE ${old_link})
            endif()
        endforeach()
        foreach(header ${arg_FILES})
            list(APPEND links ${arg_FROM}/${header} ${place}/${header})
        endforeach()
    else()
        if(NOT arg_AS)
            message(FATAL_ERROR "zx_include_root(${target}): a whole folder needs AS")
        endif()
        if(IS_DIRECTORY ${place} AND NOT IS_SYMLINK ${place})
            file(GLOB old_links ${place}/*)
            foreach(old_link ${old_links})
                if(IS_SYMLINK ${old_link})
                    file(REMOVE ${old_link})
                endif()
            endforeach()
            file(REMOVE ${place})
        endif()
        list(APPEND links ${arg_FROM} ${place})
    endif()

    set(linked ON)
    while(links)
        list(POP_FRONT links source link)
        if(IS_SYMLINK ${link})
            file(READ_SYMLINK ${link} existing)
            if(existing STREQUAL source)
                continue()
            endif()
            file(REMOVE ${link})
        endif()
        get_filename_component(link_folder ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${link_folder})
        file(CREATE_LINK ${source} ${link} RESULT result SYMBOLIC)
        if(NOT result EQUAL 0)
            set(linked OFF)
            break()
        endif()
    endwhile()

    if(linked)
        target_include_directories(${target} ${scope} ${root})
    else()
        message(WARNING "No symbolic link could be made in ${root} (${result}): ${target}'s headers "
                        "are seen from ${fallback}, and the layering of the libraries is not checked")
        target_include_directories(${target} ${scope} ${fallback})
    endif()
endfunction()

# The include folders a target sees, its own and those of all it links, as
# a compiler's response file of -I flags, for what compiles the target's
# sources outside the build's own rules (the DOS program, the checks).
#   zx_include_flags(TARGET FILE)
function(zx_include_flags target file)
    set(folders "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>>")
    file(GENERATE OUTPUT ${file} CONTENT "\"-I$<JOIN:${folders},\"\n\"-I>\"\n")
endfunction()
