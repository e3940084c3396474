# Display strings and value tables: constant tables and the formatting of values as text,
# nothing of the windows, so the tests link them alone.
add_library(consoledisplay STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStrings.h
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStrings.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStringsData.h
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStringsNames.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStringsScales.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStringsMeters.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStringsFormat.h
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_DisplayStringsFormat.cpp
)
target_include_directories(consoledisplay PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(consoledisplay PUBLIC consolemodel Qt6::Core)
target_link_libraries(consoleserver PUBLIC consoledisplay)

add_qt_test(tst_displaystrings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_displaystrings.cpp
    LIBS consoledisplay)
set_tests_properties(tst_displaystrings PROPERTIES LABELS server)
