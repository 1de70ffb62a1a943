# brevalo_test_code(<target>)
# Test code compiles at -O1 in the optimised builds: it runs for seconds and compiles in half the time
# of -O2 (a unity batch of eight test files 36 s against 18 s). The program's own libraries, which the
# tests and benchmarks run, keep -O2.
function(brevalo_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)
endfunction()

# brevalo_add_test(NAME <name> SOURCES <files...> [SUPPORT <library>] [LIBS <targets...>] [LABELS <labels...>])
# One GoogleTest executable run through CTest, with the test fixtures and Qt's offscreen platform.
# SUPPORT is the layer of test support it links (tests/CMakeLists.txt): testsupport_books or
# testsupport_posting for a test of a layer below the shell, testsupport (the default) for the shell.
#
# A program whose run would hold up a parallel CTest run alone is split into entries (the table in
# tests/CMakeLists.txt). BREVALO_TEST_SHARDS_<name> gives the number of shards: entry <name>.<i> runs
# every n-th test of the program through GoogleTest's sharding (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX).
# BREVALO_TEST_APART_<name> names suites that each run as an entry <name>.<suite> of their own (one
# long test would otherwise make its shard the longest). `ctest -R '^<name>'` still runs the whole
# program.
function(brevalo_add_test)
  cmake_parse_arguments(ARG "" "NAME;SUPPORT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT testsupport)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  # Test files parse the same large headers and compile little of their own: eight of them in one
  # translation unit compile in less than half the time.
  set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  brevalo_test_code(${ARG_NAME})
  brevalo_autogen_follows_sources(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE testmain ${ARG_SUPPORT} ${ARG_LIBS} GTest::gtest GTest::gmock)
  # Tests run in the program folder: its icons, templates and help must be there even when only the
  # test programs are built.
  add_dependencies(${ARG_NAME} program_files status_icons toolbar_icons help_documents)
  set(environment "QT_QPA_PLATFORM=offscreen;BREVALO_PROGRAM_DIR=${PROGRAM_DIR}")
  set(shards "${BREVALO_TEST_SHARDS_${ARG_NAME}}")
  set(apart "${BREVALO_TEST_APART_${ARG_NAME}}")
  set(entries "")
  set(rest "")
  foreach(suite IN LISTS apart)
    set(entry ${ARG_NAME}.${suite})
    add_test(NAME ${entry} COMMAND ${ARG_NAME} WORKING_DIRECTORY "${PROGRAM_DIR}")
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment};GTEST_FILTER=${suite}.*")
    list(APPEND entries ${entry})
    string(APPEND rest ":${suite}.*")
  endforeach()
  if(rest)
    # GoogleTest's negative filter: every test but those of the suites apart.
    string(SUBSTRING "${rest}" 1 -1 rest)
    list(APPEND environment "GTEST_FILTER=-${rest}")
  endif()
  if(shards GREATER 1)
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(entry ${ARG_NAME}.${number})
      add_test(NAME ${entry} COMMAND ${ARG_NAME} WORKING_DIRECTORY "${PROGRAM_DIR}")
      set_tests_properties(${entry} PROPERTIES
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      list(APPEND entries ${entry})
    endforeach()
  else()
    set(entry ${ARG_NAME})
    if(apart)
      set(entry ${ARG_NAME}.rest)
    endif()
    add_test(NAME ${entry} COMMAND ${ARG_NAME} WORKING_DIRECTORY "${PROGRAM_DIR}")
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}")
    list(APPEND entries ${entry})
  endif()
  set_tests_properties(${entries} PROPERTIES TIMEOUT 900)
  if(ARG_LABELS)
    set_tests_properties(${entries} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# brevalo_add_bench(NAME <name> SOURCES <files...> [LIBS <targets...>])
# A benchmark program, and its CTest entry <name>.checks (label "bench"): one round on a small book
# ("--checks", bench/common/BookSize.h) for the benchmark's own checks, so that one whose checks fail
# fails the test run; its timings are not judged there.
function(brevalo_add_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE testsupport bench_rounds ${ARG_LIBS})
  # Like the tests, a benchmark's books read the program folder's icons and templates.
  add_dependencies(${ARG_NAME} program_files status_icons toolbar_icons help_documents)
  add_test(NAME ${ARG_NAME}.checks COMMAND ${ARG_NAME} --checks WORKING_DIRECTORY "${PROGRAM_DIR}")
  set_tests_properties(${ARG_NAME}.checks PROPERTIES LABELS bench TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BREVALO_PROGRAM_DIR=${PROGRAM_DIR}")
endfunction()

# brevalo_autogen_follows_sources(<target>)
# Runs moc again when the target's list of sources changes. The autogen step watches the headers it
# knew and the CMakeLists.txt that made the target, not the folders that add sources to it, so a
# header with Q_OBJECT added in an existing build directory would never be moc'ed.
function(brevalo_autogen_follows_sources target)
  # Deferred to the end of the configuration, when every folder has added its sources; EVAL fixes the
  # target name now (a deferred call would read its variables only when it runs).
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _brevalo_rerun_autogen_on_new_sources [[${target}]])")
endfunction()

function(_brevalo_rerun_autogen_on_new_sources target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(binary_dir ${target} BINARY_DIR)
  string(SHA1 hash "${sources}")
  set(stamp "${binary_dir}/CMakeFiles/${target}_autogen_sources.sha1")
  set(previous "")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" previous)
  endif()
  if(NOT previous STREQUAL hash)
    file(WRITE "${stamp}" "${hash}")
    set(predefs "${binary_dir}/${target}_autogen/moc_predefs.h")
    if(EXISTS "${predefs}")
      file(TOUCH "${predefs}")
    endif()
  endif()
endfunction()
