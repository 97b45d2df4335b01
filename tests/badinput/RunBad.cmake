# Runs drive on one bad input. It must end with exit status STATUS and write
# exactly one message on stderr (one line; the usage text after a bad option
# does not count) that matches MESSAGE; with COUNT, that many, MESSAGE matching
# them all in turn.
#   cmake -DDRIVE=<drive> -DARGS=<arguments, separated by |> -DSTATUS=<n> -DMESSAGE=<regex> [-DCOUNT=<n>]
#         -DWORK=<folder> [-DASSETS=<asset folder> -DFILE=<file in it>
#                          (-DREPLACE=<file> | -DREMOVE=ON | -DFOLDER=ON | -DLINK=<target>)]
#         -P RunBad.cmake
# WORK is made afresh. With ASSETS, a copy of it goes to WORK/assets and FILE
# in the copy is replaced, removed, made an empty folder or a link to LINK. In ARGS, %WORK% stands for WORK.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(ASSETS)
  file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
  if(REMOVE)
    file(REMOVE ${WORK}/assets/${FILE})
  elseif(FOLDER)
    file(REMOVE ${WORK}/assets/${FILE})
    file(MAKE_DIRECTORY ${WORK}/assets/${FILE})
  elseif(LINK)
    file(REMOVE ${WORK}/assets/${FILE})
    file(CREATE_LINK ${LINK} ${WORK}/assets/${FILE} SYMBOLIC)
  else()
    file(COPY_FILE ${REPLACE} ${WORK}/assets/${FILE})
  endif()
endif()

string(REPLACE "%WORK%" "${WORK}" args "${ARGS}")
string(REPLACE "|" ";" args "${args}")
execute_process(COMMAND ${DRIVE} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(shown "drive ${args}\n--- exit ${rc}\n--- stderr\n${err}--- stdout\n${out}")

if(NOT rc STREQUAL "${STATUS}")
  message(FATAL_ERROR "expected exit status ${STATUS}\n${shown}")
endif()
# CMake would split the lines at semicolons: they read as commas here.
string(REPLACE ";" "," text "${err}")
# The usage text runs from its "usage:" line to the end, exit statuses included.
string(FIND "\n${text}" "\nusage: " usage)
if(usage GREATER_EQUAL 0)
  string(SUBSTRING "\n${text}" 0 ${usage} text)
else()
  set(text "\n${text}")
endif()
string(REGEX MATCHALL "\n[^ \n][^\n]*" messages "${text}")
list(LENGTH messages count)
if(NOT COUNT)
  set(COUNT 1)
endif()
if(NOT count EQUAL COUNT)
  message(FATAL_ERROR "expected exactly ${COUNT} message(s), found ${count}\n${shown}")
endif()
string(JOIN "" messages ${messages})
if(NOT messages MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the message does not match \"${MESSAGE}\"\n${shown}")
endif()
file(REMOVE_RECURSE ${WORK})
