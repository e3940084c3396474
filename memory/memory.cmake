# The console memory owner, its regions and the shared state of its elements.
target_sources(consolemodel PRIVATE
    ${CMAKE_SOURCE_DIR}/memory/CMemoryRegions.cpp
    ${CMAKE_SOURCE_DIR}/memory/CMixerMemoryBase.cpp
    ${CMAKE_SOURCE_DIR}/memory/CMixerMemory.cpp
    ${CMAKE_SOURCE_DIR}/memory/FxTypeChecks.cpp
)
