# Without a display the window build prints one line and exits 2. -DBIN (groundworks) -DSCENE
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${BIN} --scene ${SCENE} --screenshot none.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit 2, got ${rc}")
endif()
if(NOT "${out}${err}" STREQUAL "groundworks: no display (set DISPLAY or run `groundworks scenario FILE` for a headless run)\n")
  message(FATAL_ERROR "expected exactly the one no-display line")
endif()
