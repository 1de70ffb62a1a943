# The layers of the program, one static library each, and the include scoping that makes a wrong
# include fail to compile.
#
# Every logic target gets an include root of its own under the build folder, holding one link to
# its source folder (build/layers/posting/posting -> src/posting). A target sees only the roots of
# the targets it links, so "#include "posting/..."" compiles in journal (which links posting) and
# fails in books (which does not). Logic targets link Qt Core and never Qt Widgets, so a widget
# header fails there too. A ui target (FOLDER omitted) adds no root: it sees its logic target's.

set(BREVALO_LAYER_ROOTS "${CMAKE_BINARY_DIR}/layers")

# brevalo_layer(<target> [FOLDER <folder under src>] [DEPENDS <targets...>] [QT <components...>])
function(brevalo_layer target)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPENDS;QT" ${ARGN})
  add_library(${target} STATIC)
  if(ARG_FOLDER)
    set(root "${BREVALO_LAYER_ROOTS}/${target}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${ARG_FOLDER}" "${root}/${ARG_FOLDER}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${root}")
  endif()
  set(qt_targets "")
  foreach(component IN LISTS ARG_QT)
    list(APPEND qt_targets Qt6::${component})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${qt_targets})
  # Sources parse the same large headers and compile little of their own: eight of them in one
  # translation unit compile in about half the time. A file whose file-local names clash with
  # another's is marked SKIP_UNITY_BUILD_INCLUSION in its folder's CMakeLists.txt.
  set_target_properties(${target} PROPERTIES AUTOMOC ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  brevalo_autogen_follows_sources(${target})
endfunction()

# brevalo_subsystem(<name> [DEPENDS <subsystems...>])
# A subsystem of src/<name>: the logic target <name> over books and the subsystems it may use, and
# the widget target <name>_ui over its logic, the platform's widgets and the ui targets of those
# subsystems. Nothing is made until the folder exists, so the table in src/CMakeLists.txt can name
# every subsystem before its first file. The shell's targets link every subsystem made
# (BREVALO_SUBSYSTEMS, BREVALO_SUBSYSTEM_UIS).
function(brevalo_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${name}/CMakeLists.txt")
    return()
  endif()
  set(logic books)
  set(widgets ${name} platform_widgets)
  foreach(dependency IN LISTS ARG_DEPENDS)
    if(TARGET ${dependency})
      list(APPEND logic ${dependency})
    endif()
    if(TARGET ${dependency}_ui)
      list(APPEND widgets ${dependency}_ui)
    endif()
  endforeach()
  brevalo_layer(${name} FOLDER ${name} DEPENDS ${logic})
  set(BREVALO_SUBSYSTEMS ${BREVALO_SUBSYSTEMS} ${name} PARENT_SCOPE)
  # A subsystem without windows yet has no ui target.
  if(EXISTS "${PROJECT_SOURCE_DIR}/src/${name}/ui/CMakeLists.txt")
    brevalo_layer(${name}_ui DEPENDS ${widgets})
    set(BREVALO_SUBSYSTEM_UIS ${BREVALO_SUBSYSTEM_UIS} ${name}_ui PARENT_SCOPE)
  endif()
endfunction()
