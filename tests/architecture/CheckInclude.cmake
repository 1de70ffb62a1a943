# cmake -DCOMPILER=... -DINCLUDES=<list> -DHEADER=<name> -DEXPECT=compiles|fails -P CheckInclude.cmake
# Compiles a file that includes HEADER with the include folders of one target.
set(flags "")
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags "-I${dir}")
endforeach()
string(RANDOM LENGTH 12 tag)
set(source "${CMAKE_CURRENT_BINARY_DIR}/include_check_${tag}.cpp")
file(WRITE "${source}" "#include <${HEADER}>\nint main() { return 0; }\n")
execute_process(
  COMMAND "${COMPILER}" -std=c++20 -fPIC -fsyntax-only ${flags} "${source}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE "${source}")
if(EXPECT STREQUAL "compiles" AND NOT result EQUAL 0)
  message(FATAL_ERROR "<${HEADER}> should compile here:\n${output}")
elseif(EXPECT STREQUAL "fails" AND result EQUAL 0)
  message(FATAL_ERROR "<${HEADER}> compiles here, but the layers forbid it")
endif()
message(STATUS "<${HEADER}> ${EXPECT} as expected")
