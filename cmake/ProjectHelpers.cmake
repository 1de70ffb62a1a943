# brevalo_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>])
# One GoogleTest executable run through CTest, with the test fixtures and Qt's offscreen platform.
function(brevalo_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE testsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} WORKING_DIRECTORY "${PROGRAM_DIR}")
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BREVALO_PROGRAM_DIR=${PROGRAM_DIR}"
    TIMEOUT 900)
  if(ARG_LABELS)
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# brevalo_add_bench(NAME <name> SOURCES <files...> [LIBS <targets...>])
# A benchmark program; it prints its figures and is never part of the test run.
function(brevalo_add_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE testsupport ${ARG_LIBS})
endfunction()
