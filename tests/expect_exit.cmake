# Runs a scenario that must be refused and checks the exit code and that a message was printed.
execute_process(COMMAND ${BIN} scenario ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL ${EXPECT})
  message(FATAL_ERROR "expected exit ${EXPECT}, got ${rc}")
endif()
if("${out}${err}" STREQUAL "")
  message(FATAL_ERROR "no message printed")
endif()
