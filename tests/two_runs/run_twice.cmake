# Runs two scenarios one after the other on one settings file, fresh at the start: the second sees
# only what the first left on disk (its run ends without a save of its own, as a killed game would).
file(REMOVE ${STORE} ${STORE}-journal ${STORE}-wal)
foreach(file ${FIRST} ${SECOND})
  execute_process(COMMAND ${BIN} scenario ${file} --settings-file ${STORE} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${file}: exit ${rc}")
  endif()
endforeach()
