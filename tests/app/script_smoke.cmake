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

# A device that never stored a token plays as a guest and reaches the map;
# the stored guest id is no secret, so `pref` prints it.
file(WRITE ${WORK}/guest.txt "wait 4.5\nscene\npref auth-token\nquit\n")
execute_process(COMMAND ${GUSHWELL} --headless --data-dir ${WORK}/guest-data --script ${WORK}/guest.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gushwell (guest) exited ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "MapMenu\nauth-token 508287\n")
  message(FATAL_ERROR "unexpected guest output:\n${out}\n${err}")
endif()

# A stored token is a secret: `pref` only says it is set. Without a
# configured server nothing is sent and the login screen stays.
file(WRITE ${WORK}/token.txt "wait 1.5\nscene\npref auth-token\nquit\n")
execute_process(COMMAND ${GUSHWELL} --headless --data-dir ${WORK}/token-data --pref auth-token=secret-refresh-token
                        --script ${WORK}/token.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gushwell (token) exited ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "LoginMenu\nauth-token \\(set\\)\n" OR out MATCHES "secret-refresh-token" OR err MATCHES "secret-refresh-token")
  message(FATAL_ERROR "unexpected token output:\n${out}\n${err}")
endif()
