# Linked-parameter rules and their installation table, pair and link copy, power-on defaults.
target_sources(consolemodel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RuleOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrivialRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroupProcTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CElementPairCopy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDefaultParam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerOnDefaultTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerOnDefaults.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerOnInitialState.cpp
)
