# Test helpers shared by every folder.
#
# tulka_add_qtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [DATABASE] [TIMEOUT seconds])
#   builds a QtTest executable and registers it with CTest. Windows render on
#   the offscreen platform. DATABASE marks tests that need the private test
#   cluster that scripts/test starts (TULKA_TEST_PGHOST, TULKA_TEST_PGPORT,
#   TULKA_TEST_TEMPLATE); without it those tests are skipped, not failed.
#
# Nothing may hang: TIMEOUT (default 60 s, a few times the longest normal run under
# load) ends the whole executable, and QtTest's own watchdog ends a single test
# function at three quarters of it, naming the function, before that.
set(TULKA_TEST_TIMEOUT_DEFAULT 60 CACHE STRING "Seconds a test executable may run")

function(tulka_add_qtest name)
    cmake_parse_arguments(ARG "DATABASE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${TULKA_TEST_TIMEOUT_DEFAULT})
    endif()
    math(EXPR function_timeout_ms "${ARG_TIMEOUT} * 750")
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen" "QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}")
    if(ARG_DATABASE)
        set_property(TEST ${name} APPEND PROPERTY LABELS database)
        set_property(TEST ${name} PROPERTY SKIP_RETURN_CODE 77)
    endif()
endfunction()
