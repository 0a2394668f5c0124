# Runs the picture generator into a fresh folder and fails unless it writes exactly the committed
# pictures and icons, byte for byte.
#
# cmake -DPYTHON=... -DGENERATOR=... -DDESCRIPTION=... -DCOMMITTED=<resources> -DOUT=<folder>
#       -P pictures_match.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT PYTHON)
  message(FATAL_ERROR "no Python 3 interpreter was found to run the picture generator")
endif()
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${DESCRIPTION} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the picture generator failed: ${status}")
endif()

set(faults "")
foreach(kind bitmaps icons)
  file(GLOB written RELATIVE ${OUT}/${kind} ${OUT}/${kind}/*)
  file(GLOB committed RELATIVE ${COMMITTED}/${kind} ${COMMITTED}/${kind}/*)
  foreach(name IN LISTS committed)
    if(NOT name IN_LIST written)
      string(APPEND faults "\n  ${kind}/${name} is committed but not generated")
    endif()
  endforeach()
  foreach(name IN LISTS written)
    if(NOT name IN_LIST committed)
      string(APPEND faults "\n  ${kind}/${name} is generated but not committed")
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${OUT}/${kind}/${name} ${COMMITTED}/${kind}/${name}
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      string(APPEND faults "\n  ${kind}/${name} differs from the generated file")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "committed pictures out of date (run tools/pictures/pictures.py):${faults}")
endif()
