# Runs the stand-in host headless on a script and checks what came of it.
#   HOST, SCRIPT, WORKDIR   the program, the script, where it runs
#   EXPECT                  success: exit code 0; failure: exit code 1 (an error line, no crash)
#   LINES                   lines that must appear whole in the output, separated by "|"
#   CONTAINS                texts that must appear within the output, separated by "|"
#   FILES                   files the run must write (non-empty), separated by "|"
string(REPLACE "|" ";" lines "${LINES}")
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" texts "${CONTAINS}")
foreach(file IN LISTS files)
    file(REMOVE "${WORKDIR}/${file}")
endforeach()

execute_process(
    COMMAND "${HOST}" --headless --script "${SCRIPT}"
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
else()
    if(NOT rc STREQUAL "1")
        message(FATAL_ERROR "expected exit code 1 (failed commands, no crash), got ${rc}")
    endif()
endif()

foreach(line IN LISTS lines)
    string(FIND "\n${out}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing output line: ${line}")
    endif()
endforeach()

foreach(text IN LISTS texts)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing in the output: ${text}")
    endif()
endforeach()

foreach(file IN LISTS files)
    if(NOT EXISTS "${WORKDIR}/${file}")
        message(FATAL_ERROR "not written: ${file}")
    endif()
    file(SIZE "${WORKDIR}/${file}" size)
    if(size LESS 100)
        message(FATAL_ERROR "${file} is only ${size} bytes")
    endif()
endforeach()
