include_guard(GLOBAL)

# The reader's logic: the platform interface, then one library per
# subsystem, each building on those before it. The one list that the native
# and the browser's trees, the DOS program, the fuzzers and the freestanding
# check all take the logic from.
set(ZX_LOGIC_SUBSYSTEMS platform data screen text pointer browse app)

# Their libraries' names (zx_<subsystem>), in the same order.
set(ZX_LOGIC_LIBRARIES ${ZX_LOGIC_SUBSYSTEMS})
list(TRANSFORM ZX_LOGIC_LIBRARIES PREPEND zx_)

# The sources of every logic subsystem, for the builds that compile them
# their own way (the DOS program): the .cpp files of each folder, in the
# list's order.
#   zx_logic_sources(OUT_VAR)
function(zx_logic_sources out)
    set(sources)
    foreach(subsystem ${ZX_LOGIC_SUBSYSTEMS})
        file(GLOB subsystem_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${subsystem}/*.cpp)
        list(SORT subsystem_sources)
        list(APPEND sources ${subsystem_sources})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
