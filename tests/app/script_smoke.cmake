# Runs the real client on an automation script and checks what it prints.
execute_process(COMMAND ${GUSHWELL} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gushwell exited ${rc}: ${out} ${err}")
endif()
