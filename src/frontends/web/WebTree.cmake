# The browser's tree, configured with emcmake (make web): only the reader's
# logic, the virtual PC, what the front-ends share, and the page. The packer
# needs libpng, which emscripten lacks here, so the issue's tables and
# its file come from the native build tree named by ZX_NATIVE_BUILD.
# Optimised across the whole program at link time (-flto), at -O2: a fifth
# smaller a .wasm than -O3 alone, and as fast to turn a page (-Oz is smaller
# still but a quarter slower there).
set(ZX_WEB_RELEASE_FLAGS "-O2 -flto -DNDEBUG" CACHE STRING "The browser's optimised compile and link flags")
set(CMAKE_CXX_FLAGS_RELEASE "${ZX_WEB_RELEASE_FLAGS}")
set(ZX_NATIVE_BUILD "" CACHE PATH "The native build tree with the packed issue")
set(zx_native_tables ${ZX_NATIVE_BUILD}/generated/IssueTables.cpp)
set(zx_native_issue ${ZX_NATIVE_BUILD}/issue/${ZX_ISSUE_PROGRAM_FILE})
set(zx_native_missing)
foreach(file generated/IssueTables.cpp issue/${ZX_ISSUE_PROGRAM_FILE})
    if(NOT EXISTS ${ZX_NATIVE_BUILD}/${file})
        list(APPEND zx_native_missing ${file})
    endif()
endforeach()
foreach(header ${ZX_ISSUE_GENERATED_HEADERS})
    if(NOT EXISTS ${ZX_NATIVE_BUILD}/generated/${header})
        list(APPEND zx_native_missing generated/${header})
    endif()
endforeach()
if(zx_native_missing)
    list(JOIN zx_native_missing ", " zx_native_missing)
    message(FATAL_ERROR "The browser's build takes the packed issue from a native build: "
                        "ZX_NATIVE_BUILD=${ZX_NATIVE_BUILD} has no ${zx_native_missing} "
                        "(build the native tree first, or use make web)")
endif()

# Nobody reads the virtual PC's trace on the page: its lines' text stays out.
add_compile_definitions(ZX_WITHOUT_TRACE)

zx_add_issue_tables(${ZX_NATIVE_BUILD})
# Of src/png only the image struct and the in-memory writer: libpng is not built here.
add_subdirectory(src/png)

foreach(subsystem ${ZX_LOGIC_SUBSYSTEMS})
    add_subdirectory(src/${subsystem})
endforeach()
add_subdirectory(src/machine)
add_subdirectory(src/frontends/shared)
add_subdirectory(src/frontends/web)

# Most of the program is built for size (-Oz; link-time optimisation keeps
# each function's setting): 8 % less to download, and a page turn no slower
# (measured with make bench-web). The drawing of text and pictures and the
# page's host stay at -O2.
set(ZX_WEB_SIZE_TARGETS zx_issue_tables zx_data zx_pointer zx_browse zx_app zx_machine zx_frontend
    zx_screen_name zx_png_bytes)
foreach(target ${ZX_WEB_SIZE_TARGETS})
    if(TARGET ${target})
        target_compile_options(${target} PRIVATE -Oz)
    else()
        message(WARNING "ZX_WEB_SIZE_TARGETS names ${target}, which the browser's tree does not build")
    endif()
endforeach()
