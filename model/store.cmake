# Element store, status codes and memory utilities.
target_sources(consolemodel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CElement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemUtilities.cpp
)
