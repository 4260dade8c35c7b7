# Tests that need tools tools/setup.sh installs (Xvfb, DOSBox, Chromium, ...)
# must not vanish when a tool is missing. On CI (CI=true) a missing tool stops
# the configuration; elsewhere the build goes on, so `make run` still works,
# and each of the tests is registered as a failure that names what is missing.
#   zx_tests_missing_tools(MESSAGE NAME...)
function(zx_tests_missing_tools message)
    if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "${message}")
    endif()
    message(WARNING "${message}")
    foreach(name ${ARGN})
        # The message goes as an argument, so no quote in it can break the line.
        add_test(NAME ${name} COMMAND sh -c "echo \"$1\"; exit 1" sh "${message}")
    endforeach()
endfunction()

# What a test in headless Chromium needs: Chromium, node, and the npm
# modules named, which tests/web's package-lock.json pins and tools/setup.sh
# installs there; with FIREFOX, Firefox ESR as well, for a test that walks
# the page in both. Finds ZX_CHROMIUM, ZX_FIREFOX and ZX_NODE; sets OUT to
# what is missing.
#   zx_browser_tools_missing(OUT [FIREFOX] MODULE...)
function(zx_browser_tools_missing out)
    cmake_parse_arguments(PARSE_ARGV 1 zx "FIREFOX" "" "")
    find_program(ZX_CHROMIUM NAMES chromium chromium-browser google-chrome)
    find_program(ZX_NODE node)
    set(missing)
    if(NOT ZX_CHROMIUM)
        list(APPEND missing "chromium")
    endif()
    if(zx_FIREFOX)
        find_program(ZX_FIREFOX NAMES firefox-esr firefox)
        if(NOT ZX_FIREFOX)
            list(APPEND missing "firefox-esr")
        endif()
    endif()
    if(NOT ZX_NODE)
        list(APPEND missing "node")
    endif()
    foreach(module ${zx_UNPARSED_ARGUMENTS})
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/web/node_modules/${module})
            list(APPEND missing "${module} (npm ci in tests/web)")
        endif()
    endforeach()
    set(${out} ${missing} PARENT_SCOPE)
endfunction()
