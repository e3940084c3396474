# add_qt_test(NAME SOURCES... LIBS ...): one Qt Test executable, registered with CTest,
# always run headless.
function(add_qt_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_property(TARGET ${name} PROPERTY BUILD_RPATH "$ORIGIN/../lib")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 120)
endfunction()

# add_folder_library(NAME LIBS ... TEST_LIBS ... LABEL label): a static library of every .cpp
# and .h in the calling folder, linked into the bundle with hidden symbols, and one Qt Test per
# tests/tst_*.cpp, linked with the library, TEST_LIBS and the application server.
function(add_folder_library name)
    cmake_parse_arguments(F "" "LABEL" "LIBS;TEST_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${F_LIBS})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
    foreach(test_source IN LISTS tests)
        get_filename_component(test_name ${test_source} NAME_WE)
        add_qt_test(${test_name} SOURCES ${test_source} LIBS ${name} appserverlib ${F_TEST_LIBS})
        set_tests_properties(${test_name} PROPERTIES LABELS ${F_LABEL})
    endforeach()
endfunction()
