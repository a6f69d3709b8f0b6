# The screen tour: every screen of the game, and a finished puzzle of every style, written as BMPs into a fresh
# folder, for the maintainers to look at and for the golden tour test.
# cmake -DGAME=<kestrelon> -DPLAY_THROUGH=<kestrelon_shell_tests> -DOUT=<folder> -P write_tour.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# The screens: a headless run of tour.txt in the folder, with the user data there too.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${OUT}/data
                        ${GAME} --headless --script ${CMAKE_CURRENT_LIST_DIR}/tour.txt
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The tour's headless run ended with ${result}")
endif()
# The finished puzzles: the play-through test writes each one where KESTRELON_TOUR_DIR says.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KESTRELON_TOUR_DIR=${OUT} ${PLAY_THROUGH} --gtest_filter=PlayThrough.*
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The play-through test ended with ${result}")
endif()
