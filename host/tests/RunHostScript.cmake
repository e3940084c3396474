# Runs the stand-in host headless on a script and checks what came of it.
#   HOST, SCRIPT, WORKDIR   the program, the script, where it runs
#   EXPECT                  success: exit code 0; failure: exit code 1 (an error line, no crash);
#                           refused: exit code 2 (the host would not start)
#   LINES                   lines that must appear whole in the output, separated by "|"
#   CONTAINS                texts that must appear within the output, separated by "|"
#   FILES                   files the run must write (non-empty), separated by "|"
#   ORDERED                 texts that must appear within the output in this order, each after
#                           the one before, separated by "|"
#   ARGS                    more arguments for the host, separated by "|"
#   STDERR                  texts that must appear within the standard error, separated by "|"
#   SAME                    pairs of files the run must write with the same bytes, each pair as
#                           FIRST=SECOND, separated by "|"
#   INSIDE                  when set, the number of shown windows the last windows answer
#                           lists; every shown window's frame of every windows answer must
#                           lie inside the page that activate answered
#   WINDOWS                 when set, the bounds of the console's meter traffic in each window
#                           of the MIDI log (RunHostMeterTraffic.cmake)
string(REPLACE "|" ";" lines "${LINES}")
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" texts "${CONTAINS}")
foreach(file IN LISTS files)
    string(REPLACE "{semicolon}" ";" file "${file}")
    file(REMOVE "${WORKDIR}/${file}")
endforeach()

# Files of an earlier run must not pass for this one's.
string(REPLACE "|" ";" same "${SAME}")
string(REPLACE "=" ";" samefiles "${same}")
foreach(file IN LISTS samefiles)
    file(REMOVE "${WORKDIR}/${file}")
endforeach()

string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(
    COMMAND "${HOST}" --headless ${arguments} --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 100)
message("--- output\n${out}--- errors\n${err}--- exit ${rc}")

if(EXPECT STREQUAL "success")
    if(NOT rc STREQUAL "0")
        message(FATAL_ERROR "expected exit code 0, got ${rc}")
    endif()
elseif(EXPECT STREQUAL "refused")
    if(NOT rc STREQUAL "2")
        message(FATAL_ERROR "expected exit code 2 (refused to start), got ${rc}")
    endif()
else()
    if(NOT rc STREQUAL "1")
        message(FATAL_ERROR "expected exit code 1 (failed commands, no crash), got ${rc}")
    endif()
endif()

foreach(line IN LISTS lines)
    string(REPLACE "{semicolon}" ";" line "${line}")
    string(FIND "\n${out}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing output line: ${line}")
    endif()
endforeach()

foreach(text IN LISTS texts)
    string(REPLACE "{semicolon}" ";" text "${text}")
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing in the output: ${text}")
    endif()
endforeach()

string(REPLACE "|" ";" errors "${STDERR}")
foreach(text IN LISTS errors)
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing in the errors: ${text}")
    endif()
endforeach()

string(REPLACE "|" ";" ordered "${ORDERED}")
set(rest "${out}")
foreach(text IN LISTS ordered)
    string(REPLACE "{semicolon}" ";" text "${text}")
    string(FIND "${rest}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing in the output, in its order: ${text}")
    endif()
    string(LENGTH "${text}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()

foreach(file IN LISTS files)
    string(REPLACE "{semicolon}" ";" file "${file}")
    if(NOT EXISTS "${WORKDIR}/${file}")
        message(FATAL_ERROR "not written: ${file}")
    endif()
    file(SIZE "${WORKDIR}/${file}" size)
    if(size LESS 100)
        message(FATAL_ERROR "${file} is only ${size} bytes")
    endif()
endforeach()

foreach(pair IN LISTS same)
    string(REPLACE "=" ";" both "${pair}")
    list(GET both 0 first)
    list(GET both 1 second)
    if(NOT EXISTS "${WORKDIR}/${first}" OR NOT EXISTS "${WORKDIR}/${second}")
        message(FATAL_ERROR "not written: ${first} or ${second}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORKDIR}/${first}"
        "${WORKDIR}/${second}" RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${first} and ${second} differ")
    endif()
endforeach()

if(INSIDE)
    # The windows' object names hold ";", which CMake takes for a list separator.
    string(REPLACE ";" "," text "${out}")
    if(NOT text MATCHES "ok activate: page \"[^\"]*\" ([0-9]+)x([0-9]+)")
        message(FATAL_ERROR "no page size in the activate answer")
    endif()
    set(page_width ${CMAKE_MATCH_1})
    set(page_height ${CMAKE_MATCH_2})
    string(REGEX MATCHALL "ok windows: [^\n]*" answers "${text}")
    if(NOT answers)
        message(FATAL_ERROR "no windows answer")
    endif()
    foreach(answer IN LISTS answers)
        string(REGEX MATCHALL "shown -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+" frames "${answer}")
        foreach(frame IN LISTS frames)
            string(REGEX MATCH "shown (-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)" _ "${frame}")
            math(EXPR right "${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}")
            math(EXPR bottom "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}")
            if(CMAKE_MATCH_1 LESS 0 OR CMAKE_MATCH_2 LESS 0 OR right GREATER page_width
                    OR bottom GREATER page_height)
                message(FATAL_ERROR "a frame outside the ${page_width}x${page_height} page: "
                    "${frame} in ${answer}")
            endif()
        endforeach()
    endforeach()
    list(GET answers -1 last)
    string(REGEX MATCHALL "shown -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+" frames "${last}")
    list(LENGTH frames shown)
    if(NOT shown EQUAL INSIDE)
        message(FATAL_ERROR "${shown} shown windows in the last windows answer, not ${INSIDE}")
    endif()
endif()

if(WINDOWS)
    include(${CMAKE_CURRENT_LIST_DIR}/RunHostMeterTraffic.cmake)
endif()
