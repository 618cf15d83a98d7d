# Runs the real client on automation scripts and checks what it prints.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run_script(NAME SCRIPT_TEXT EXPECTED_REGEX [extra gushwell arguments...])
# Fails when the client exits non-zero, its output does not match, or the
# output names a value the client was told to keep secret (FORBIDDEN).
function(run_script name text expected)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${GUSHWELL} --headless --data-dir ${WORK}/${name}-data ${ARGN} --script ${WORK}/${name}.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gushwell (${name}) exited ${rc}\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "unexpected ${name} output:\n${out}\n${err}")
  endif()
  if(DEFINED FORBIDDEN AND (out MATCHES "${FORBIDDEN}" OR err MATCHES "${FORBIDDEN}"))
    message(FATAL_ERROR "${name} printed a secret:\n${out}\n${err}")
  endif()
endfunction()

run_script(seeded "frames 3\nscene\npref seeded\nquit\n" "LoginMenu\nseeded 42\n" --pref seeded=42)

# A device that never stored a token plays as a guest and reaches the map;
# the stored guest id is no secret, so `pref` prints it.
run_script(guest "wait 4.5\nscene\npref auth-token\nquit\n" "MapMenu\nauth-token 508287\n")

# A stored token is a secret: `pref` only says it is set. Without a
# configured server nothing is sent and the login screen stays.
set(FORBIDDEN "secret-refresh-token")
run_script(token "wait 1.5\nscene\npref auth-token\nquit\n" "LoginMenu\nauth-token \\(set\\)\n"
           --pref auth-token=secret-refresh-token)
