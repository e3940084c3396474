# The one shape of the project's libraries and tests. Every library folder declares its library
# with add_console_library and its tests with add_console_test, listing its files; a keyword
# these functions do not know, a keyword left without values or a dependency that names no
# target stops the configuration instead of dropping what follows it.

# Stops the configuration when the caller's cmake_parse_arguments (prefix _arg) found words
# outside the keywords or keywords without values.
macro(_console_check_arguments function name)
    if(_arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR
            "${function}(${name}): unknown arguments \"${_arg_UNPARSED_ARGUMENTS}\"")
    endif()
    if(_arg_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR
            "${function}(${name}): no values after \"${_arg_KEYWORDS_MISSING_VALUES}\"")
    endif()
endmacro()

# A target may depend on targets declared further down the tree, so the names are checked once
# every folder is read (see the deferred call at the end of this file).
function(_console_remember_dependencies name)
    foreach(dependency IN LISTS ARGN)
        set_property(GLOBAL APPEND PROPERTY _CONSOLE_DEPENDENCIES
            "${name}>${dependency}>${CMAKE_CURRENT_LIST_FILE}")
    endforeach()
endfunction()

function(_console_check_dependencies)
    get_property(entries GLOBAL PROPERTY _CONSOLE_DEPENDENCIES)
    foreach(entry IN LISTS entries)
        string(REPLACE ">" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 dependency)
        list(GET entry 2 file)
        # The system's dynamic loader library has no imported target of its own.
        if(NOT TARGET ${dependency} AND NOT dependency STREQUAL "${CMAKE_DL_LIBS}")
            message(FATAL_ERROR
                "${name} (${file}) depends on \"${dependency}\", which is no target")
        endif()
    endforeach()
endfunction()

# add_console_library(<name> STATIC|SHARED|INTERFACE
#     SOURCES <file>...             its sources and headers, every one listed
#     [DEPENDS <target>...]         linked publicly: what the users of its headers need too
#     [PRIVATE_DEPENDS <target>...] linked for its own sources only
#     [DEFINES <definition>...]     for its own sources (the export macro of a shared library)
#     [PUBLIC_INCLUDES <dir>...])   beyond the source root, which every library gives its users
# Symbols are hidden, inline ones too: what the static libraries define must not become exports
# of the editor bundle they are linked into, and a shared library exports only what its export
# macro marks.
function(add_console_library name)
    cmake_parse_arguments(PARSE_ARGV 1 _arg "STATIC;SHARED;INTERFACE" ""
        "SOURCES;DEPENDS;PRIVATE_DEPENDS;DEFINES;PUBLIC_INCLUDES")
    _console_check_arguments(add_console_library ${name})

    set(kinds "")
    foreach(kind STATIC SHARED INTERFACE)
        if(_arg_${kind})
            list(APPEND kinds ${kind})
        endif()
    endforeach()
    list(LENGTH kinds kind_count)
    if(NOT kind_count EQUAL 1)
        message(FATAL_ERROR "add_console_library(${name}): name one of STATIC, SHARED, INTERFACE")
    endif()

    if(kinds STREQUAL "INTERFACE")
        if(_arg_PRIVATE_DEPENDS OR _arg_DEFINES)
            message(FATAL_ERROR
                "add_console_library(${name}): an INTERFACE library has no sources of its own "
                "to take PRIVATE_DEPENDS or DEFINES")
        endif()
        add_library(${name} INTERFACE ${_arg_SOURCES})
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${_arg_PUBLIC_INCLUDES})
        target_link_libraries(${name} INTERFACE ${_arg_DEPENDS})
    else()
        if(NOT _arg_SOURCES)
            message(FATAL_ERROR "add_console_library(${name}): no SOURCES")
        endif()
        add_library(${name} ${kinds} ${_arg_SOURCES})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${_arg_PUBLIC_INCLUDES})
        target_link_libraries(${name} PUBLIC ${_arg_DEPENDS} PRIVATE ${_arg_PRIVATE_DEPENDS})
        target_compile_definitions(${name} PRIVATE ${_arg_DEFINES})
        set_target_properties(${name} PROPERTIES
            CXX_VISIBILITY_PRESET hidden
            VISIBILITY_INLINES_HIDDEN ON)
    endif()
    _console_remember_dependencies(${name} ${_arg_DEPENDS} ${_arg_PRIVATE_DEPENDS})
endfunction()

# add_console_test(<name>
#     SOURCES <file>...             the test's sources
#     [DEPENDS <target>...]         what it links besides Qt Test
#     [DEFINES <definition>...]
#     [LABEL <label>]               the folder's label, for ctest -L
#     [ENVIRONMENT <VAR=value>...]  beyond the headless platform every test runs on
#     [LOADS_BUNDLE])               loads the built editor bundle as the host does: gets its
#                                   path as CONSOLEDITOR_BUNDLE_LIBRARY, and the bundle is built
#                                   first
# One Qt Test program, registered with CTest and always run headless.
function(add_console_test name)
    cmake_parse_arguments(PARSE_ARGV 1 _arg "LOADS_BUNDLE" "LABEL"
        "SOURCES;DEPENDS;DEFINES;ENVIRONMENT")
    _console_check_arguments(add_console_test ${name})
    if(NOT _arg_SOURCES)
        message(FATAL_ERROR "add_console_test(${name}): no SOURCES")
    endif()

    add_executable(${name} ${_arg_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE Qt6::Test ${_arg_DEPENDS})
    target_compile_definitions(${name} PRIVATE ${_arg_DEFINES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        BUILD_RPATH "$ORIGIN/../lib")
    if(_arg_LOADS_BUNDLE)
        target_compile_definitions(${name} PRIVATE
            CONSOLEDITOR_BUNDLE_LIBRARY="$<TARGET_FILE:consoleditor>")
        target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
        add_dependencies(${name} consoleditor)
    endif()
    _console_remember_dependencies(${name} ${_arg_DEPENDS})

    add_test(NAME ${name} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen ${_arg_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
    if(_arg_LABEL)
        set_tests_properties(${name} PROPERTIES LABELS ${_arg_LABEL})
    endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _console_check_dependencies)
