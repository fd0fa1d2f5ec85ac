# cmake -DTEST_BINARY=<path> -P CheckParamNames.cmake
# Fails when a parameterised test of the binary shows its parameter as raw bytes (a parameter
# type without a PrintTo): every case must print readably in test lists and failure reports.
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${result})")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${listing}")
if(raw)
  list(JOIN raw "\n" lines)
  message(FATAL_ERROR "parameters printed as raw bytes; give their type a PrintTo:\n${lines}")
endif()
