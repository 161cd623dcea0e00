# Runs the trainer into OUT_DIR and compares every file it writes with the
# committed one: the weight files under DATA_DIR and the formation picture
# PICTURE. Called by CTest with -DTRAINER=... -DOUT_DIR=... -DDATA_DIR=...
# -DPICTURE=...
set(files FMDefenseweight FMOffenseweight OffSenweight DF_Senweight tracklesuccrateweights
          CBweight Mark_weight Block_weight fmpriority presspriorityweights)

file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${TRAINER} ${OUT_DIR} ${OUT_DIR}/formation.svg RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the trainer failed: ${result}")
endif()

set(differ)
foreach(name IN LISTS files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name} ${DATA_DIR}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${name})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/formation.svg ${PICTURE}
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  list(APPEND differ formation.svg)
endif()
if(differ)
  message(FATAL_ERROR "the trainer wrote other bytes than the committed files: ${differ}")
endif()
message(STATUS "the trainer reproduced all ten weight files and the picture")
