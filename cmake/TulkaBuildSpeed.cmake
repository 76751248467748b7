# What keeps a fresh build of the whole tree (every library, tool and test) short on a small
# machine, without changing what is built:
#  - one set of Qt modules for every target, so that every translation unit is compiled with the
#    same Qt macros ...
#  - ... and can reuse one set of precompiled headers (cmake/pch/tulka_pch.h) made once;
#  - lld to link, when it is there: the many test executables link in a fraction of the time;
#  - line tables rather than full debug information in the usual build: backtraces and profiles
#    read the same, and every translation unit compiles a sixth faster (configure with
#    CMAKE_BUILD_TYPE=Debug to step through with variables).
option(TULKA_PCH "Precompile the common Qt and standard headers once for every target" ON)

set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

# The tests' executables share one set of QtTest macros as well: the folder-specific source path
# Qt adds serves only QFINDTESTDATA, which no test uses.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS
    QT_TESTLIB_LIB "QT_TESTCASE_BUILDDIR=\"${PROJECT_BINARY_DIR}\"")

add_library(tulka_qt INTERFACE)
target_link_libraries(tulka_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::SerialPort
    Qt6::PrintSupport)
# Every target made from here on links it (and so sees the same Qt macros).
link_libraries(tulka_qt)

if(TULKA_PCH)
    add_library(tulka_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/tulka_pch.cpp)
    target_precompile_headers(tulka_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/tulka_pch.h)
    # The tests' own set adds QtTest.
    add_library(tulka_pch_tests OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/tulka_pch.cpp)
    target_link_libraries(tulka_pch_tests PRIVATE Qt6::Test)
    target_precompile_headers(tulka_pch_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/tulka_pch.h <QTest>)
endif()

find_program(TULKA_LLD ld.lld)
if(TULKA_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Called once every folder is in: every C++ target of the tree reuses the precompiled headers.
# A translation unit that could not use them (other compiler settings) stops the build, so that a
# slower build never goes unnoticed.
function(tulka_reuse_precompiled_headers)
    if(NOT TULKA_PCH)
        return()
    endif()
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(t ${targets})
            get_target_property(type ${t} TYPE)
            if(t MATCHES "^tulka_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
                continue()
            endif()
            get_target_property(sources ${t} SOURCES)
            if(NOT sources MATCHES "\\.cpp")
                continue()
            endif()
            if(type STREQUAL "EXECUTABLE")
                # Qt already compiles everything position-independent (-fPIC); the -fPIE CMake would
                # add to executables makes the precompiled headers unusable for them.
                set_target_properties(${t} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
            endif()
            get_target_property(libs ${t} LINK_LIBRARIES)
            if("Qt6::Test" IN_LIST libs)
                target_precompile_headers(${t} REUSE_FROM tulka_pch_tests)
            else()
                target_precompile_headers(${t} REUSE_FROM tulka_pch)
            endif()
            target_compile_options(${t} PRIVATE -Werror=invalid-pch)
            # A target whose classes are all in its .cpp files (every test) gets an empty file of
            # moc output: loading the precompiled headers for it would cost more than the file.
            if(NOT sources MATCHES "\\.h(;|$)")
                get_target_property(bindir ${t} BINARY_DIR)
                set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
    endwhile()
endfunction()
