# Included by RunHostScript.cmake when WINDOWS is set: measures the console's meter traffic in
# the MIDI log of the host's output: each stretch between an "ok midi-log on" and the next
# "ok midi-log off" answer is one window, lasting as long as the sleeps inside it.
#   WINDOWS   one entry a window, separated by "|": "MIN MAX REQMIN REQMAX", the bounds of the
#             meter levels' bytes per second that came in (in F0 43 1n 3E 1A 21 ...) and of the
#             number of meter requests that went out (out F0 43 3n 3E 1A 21 ...); "-" for no bound
string(REPLACE "|" ";" windows "${WINDOWS}")
list(LENGTH windows expected)
# The windows' object names hold ";", which CMake takes for a list separator.
string(REPLACE ";" "," text "${out}")
string(REPLACE "\n" ";" lines "${text}")

set(window 0)
set(open FALSE)
foreach(line IN LISTS lines)
    if(line STREQUAL "ok midi-log on")
        set(open TRUE)
        set(bytes 0)
        set(requests 0)
        set(ms 0)
    elseif(open AND line MATCHES "^in F0 43 1[0-9A-F] 3E 1A 21 ")
        string(LENGTH "${line}" length)
        # "in " and then three characters a byte, the last without its space.
        math(EXPR bytes "${bytes} + (${length} - 3 + 1) / 3")
    elseif(open AND line MATCHES "^out F0 43 3[0-9A-F] 3E 1A 21 ")
        math(EXPR requests "${requests} + 1")
    elseif(open AND line MATCHES "^ok sleep ([0-9]+)$")
        math(EXPR ms "${ms} + ${CMAKE_MATCH_1}")
    elseif(open AND line STREQUAL "ok midi-log off")
        set(open FALSE)
        if(window GREATER_EQUAL expected)
            message(FATAL_ERROR "more MIDI log windows than the ${expected} expected")
        endif()
        list(GET windows ${window} bounds)
        math(EXPR window "${window} + 1")
        if(ms EQUAL 0)
            message(FATAL_ERROR "window ${window}: no sleep to measure over")
        endif()
        math(EXPR rate "${bytes} * 1000 / ${ms}")
        message("window ${window}: ${bytes} bytes of meter levels in ${ms} ms (${rate} bytes/s), "
            "${requests} meter request(s)")
        string(REPLACE " " ";" bounds "${bounds}")
        list(GET bounds 0 low)
        list(GET bounds 1 high)
        list(GET bounds 2 requestsLow)
        list(GET bounds 3 requestsHigh)
        if((NOT low STREQUAL "-" AND rate LESS low) OR (NOT high STREQUAL "-" AND rate GREATER high))
            message(FATAL_ERROR "window ${window}: ${rate} bytes/s of meter levels, not within "
                "${low} to ${high}")
        endif()
        if((NOT requestsLow STREQUAL "-" AND requests LESS requestsLow)
                OR (NOT requestsHigh STREQUAL "-" AND requests GREATER requestsHigh))
            message(FATAL_ERROR "window ${window}: ${requests} meter request(s), not within "
                "${requestsLow} to ${requestsHigh}")
        endif()
    endif()
endforeach()
if(NOT window EQUAL expected)
    message(FATAL_ERROR "${window} MIDI log windows, not the ${expected} expected")
endif()
