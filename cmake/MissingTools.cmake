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
        add_test(NAME ${name} COMMAND sh -c "echo '${message}'; exit 1")
    endforeach()
endfunction()
