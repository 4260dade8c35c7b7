# The hardening a distribution builds its programs with, in every tree that
# is not sanitized: position-independent executables, the stack protector
# and stack clash protection, control-flow protection, read-only
# relocations bound at start (RELRO, BIND_NOW), and where the code is
# optimised (it needs -O) the checked string and memory functions
# (_FORTIFY_SOURCE), unless the flags given already choose a level.
# The optimised trees also record the source and build folders as ".", so
# the programs are the same bytes wherever the tree lies.
if(ZX_SANITIZE OR EMSCRIPTEN)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(zx_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
endif()
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<${zx_optimised}:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
# The later map wins where both match: the build folder may lie inside the
# sources.
add_compile_options($<${zx_optimised}:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>
                    $<${zx_optimised}:-ffile-prefix-map=${CMAKE_BINARY_DIR}=.>)
