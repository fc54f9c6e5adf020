# Plays a scripted session the way its header tells a reader to: quorvel-money --headless
# --script SCRIPT in a fresh working folder WORK (where the snapshots land), on an empty data
# folder, a configuration folder and a documents folder of its own (empty unless DOCUMENTS is
# given), with the clock at 15 June 2004, 10:00 UTC and US-style dates.
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -P RunSession.cmake
# Optional: DOCUMENTS, a folder whose files the documents folder starts with; WRITTEN and
# EXPECTED, a file the session writes (relative to WORK) and the file it must equal byte for byte.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/documents)
if(DEFINED DOCUMENTS)
  file(COPY ${DOCUMENTS}/ DESTINATION ${WORK}/documents)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    QUORVEL_MONEY_HOME=${WORK}/data
    QUORVEL_MONEY_DOCUMENTS=${WORK}/documents
    XDG_CONFIG_HOME=${WORK}/config
    QUORVEL_MONEY_NOW=2004-06-15T10:00
    TZ=UTC
    QUORVEL_MONEY_DATE_ORDER=0
    QUORVEL_MONEY_DATE_SEP=/
    QUORVEL_MONEY_THOUSANDS_SEP=,
    ${PROGRAM} --headless --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the session ${SCRIPT} stopped (exit code ${result})")
endif()
if(DEFINED WRITTEN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${WRITTEN} ${EXPECTED} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the session ${SCRIPT} wrote ${WORK}/${WRITTEN}, which differs from ${EXPECTED}")
  endif()
endif()
