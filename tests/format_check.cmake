# The one format: every C++ file of the project as clang-format would write it with the root .clang-format.
# cmake -DROOT=<project> -DCLANG_FORMAT=<program> -P format_check.cmake names every file it would change.
set(files)
foreach(folder src tests bench fuzz tools)
  file(GLOB_RECURSE found ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.inc)
  list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE errors)
list(LENGTH files count)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${errors}Files above differ from the format; clang-format -i them (${count} files checked)")
endif()
message(STATUS "${count} files follow the format")
