# quorvel_add_test(NAME SOURCES file... LIBS lib...)
# One GoogleTest executable whose cases CTest discovers one by one.
function(quorvel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # Two properties, one variable each: a list value would be split on its way through discovery.
    PROPERTIES ENVIRONMENT "QUORVEL_MONEY_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "QUORVEL_MONEY_PROGRAM_DIR=set:${CMAKE_BINARY_DIR}/bin")
endfunction()
