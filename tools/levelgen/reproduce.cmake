# Runs levelgen with the seed recorded in docs/levelgen.md and compares with the committed table.
execute_process(COMMAND ${LEVELGEN} --seed 1 --out ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "levelgen failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "regenerated table ${OUTPUT} differs from ${COMMITTED}")
endif()
