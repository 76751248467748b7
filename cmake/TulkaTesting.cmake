# Test helpers shared by every folder.
#
# tulka_add_qtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [DATABASE])
#   builds a QtTest executable and registers it with CTest. Windows render on
#   the offscreen platform. DATABASE marks tests that need the private test
#   cluster that scripts/test starts (TULKA_TEST_PGHOST, TULKA_TEST_PGPORT,
#   TULKA_TEST_TEMPLATE); without it those tests are skipped, not failed.
function(tulka_add_qtest name)
    cmake_parse_arguments(ARG "DATABASE" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_DATABASE)
        set_property(TEST ${name} APPEND PROPERTY LABELS database)
        set_property(TEST ${name} PROPERTY SKIP_RETURN_CODE 77)
    endif()
endfunction()
