# Runs the real client on an automation script and checks what it prints.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/script.txt "frames 3\nscene\npref seeded\nquit\n")
execute_process(COMMAND ${GUSHWELL} --headless --data-dir ${WORK}/data --pref seeded=42 --script ${WORK}/script.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gushwell exited ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "LoginMenu\nseeded 42\n")
  message(FATAL_ERROR "unexpected output:\n${out}\n${err}")
endif()
