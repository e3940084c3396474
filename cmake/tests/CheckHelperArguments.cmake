# Configures the helper project with one CASE and checks the outcome: success when EXPECT is
# empty, otherwise a failed configuration whose messages match EXPECT.
# usage: cmake -DCASE=<case> -DEXPECT=<regex> -DCONSOLE_TARGETS=<file> -DGENERATOR=<generator>
#              -DWORKDIR=<dir> -P CheckHelperArguments.cmake
cmake_minimum_required(VERSION 3.25)
set(build ${WORKDIR}/${CASE})
file(REMOVE_RECURSE ${build})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/helper-project -B ${build}
        -G ${GENERATOR} -DCASE=${CASE} -DCONSOLE_TARGETS=${CONSOLE_TARGETS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

# CMake wraps long messages; the match runs on the output as one line.
string(REGEX REPLACE "[ \n]+" " " flat "${output}")

if(EXPECT STREQUAL "")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "case ${CASE}: the configuration failed:\n${output}")
    endif()
elseif(result EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: the configuration succeeded, expected \"${EXPECT}\"")
elseif(NOT flat MATCHES "${EXPECT}")
    message(FATAL_ERROR "case ${CASE}: expected \"${EXPECT}\" among:\n${output}")
endif()
