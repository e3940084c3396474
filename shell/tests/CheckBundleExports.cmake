# Fails unless the editor bundle's dynamic symbol table defines the host's entry point,
# MacLoaderFactory, and nothing else of the editor: whatever else it exported could bind to a
# same-named symbol of another bundle or of the host loaded into the same process.
# usage: cmake -DNM=<nm> -DLIBRARY=<bundle library> -P CheckBundleExports.cmake
cmake_minimum_required(VERSION 3.25)

# The only names allowed besides the factory: the section boundaries the linker defines in
# every shared object it writes, data markers of no code of ours.
set(linker_symbols __bss_start _edata _end)

execute_process(COMMAND ${NM} -D -C --defined-only ${LIBRARY}
    RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${LIBRARY}: ${errors}")
endif()

# Demangled names may hold brackets, which would hide the list separators from CMake.
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(factory_exported FALSE)
set(unexpected "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$")
        list(APPEND unexpected "${line}")
        continue()
    endif()
    set(type ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(name STREQUAL "MacLoaderFactory" AND type STREQUAL "T")
        set(factory_exported TRUE)
    elseif(NOT name IN_LIST linker_symbols)
        list(APPEND unexpected "${type} ${name}")
    endif()
endforeach()

if(NOT factory_exported)
    message(FATAL_ERROR "${LIBRARY} does not export the function MacLoaderFactory")
endif()
if(unexpected)
    list(LENGTH unexpected count)
    list(JOIN unexpected "\n  " shown)
    message(FATAL_ERROR
        "${LIBRARY} exports ${count} symbol(s) besides MacLoaderFactory:\n  ${shown}")
endif()
