# Draws a scene with the window build under a virtual X display and checks the picture.
# -DXVFB_RUN -DBIN (groundworks) -DCHECK (render_check) -DSCENE -DEXPECT -DOUT [-DAFTER seconds]
# [-DBUILD "first.json;second.json"]: open a build of scenes instead of SCENE alone
# [-DSIZE WIDTHxHEIGHT, default 1280x720] [-DSET KEY=VALUE, a setting of the run] [-DPRESS button
# path]. SCENE is a scene file, or the name of a scene of the game's build.
file(REMOVE ${OUT})
if(NOT DEFINED AFTER)
  set(AFTER 0.5)
endif()
set(press)
if(DEFINED PRESS)
  set(press --press ${PRESS})
endif()
if(NOT DEFINED SIZE)
  set(SIZE 1280x720)
endif()
if(DEFINED BUILD)
  set(open --build ${BUILD})
else()
  set(open --scene ${SCENE})
endif()
set(extra)
if(DEFINED SET)
  set(extra --set ${SET})
endif()
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 ${SIZE}x24"
                        ${BIN} ${open} ${press} --screenshot ${OUT} --after ${AFTER} --size ${SIZE} ${extra}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot run exited with ${rc}")
endif()
execute_process(COMMAND ${CHECK} ${OUT} ${EXPECT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the picture ${OUT} does not show what ${EXPECT} expects")
endif()
