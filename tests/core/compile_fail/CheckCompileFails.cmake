# cmake -DBUILD_DIR=... -DRIGHT=target -DWRONG="a;b;..." -P CheckCompileFails.cmake
# The RIGHT target must build; each WRONG target must fail to build, with the error in WrongPayload.cpp.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${RIGHT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the well-typed case does not build:\n${out}")
endif()
foreach(target ${WRONG})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${target} built, but its payload has the wrong type")
  endif()
  if(NOT out MATCHES "WrongPayload\\.cpp:[0-9]+:[0-9]+: error")
    message(FATAL_ERROR "${target} failed for another reason:\n${out}")
  endif()
  message(STATUS "${target}: rejected as expected")
endforeach()
