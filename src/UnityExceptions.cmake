# Files compiled alone in the unity build: their file-local names clash with another file's.
set(BREVALO_UNITY_ALONE
  platform/grid/GridPresentation.cpp
  partners/items/OpenItemList.cpp
  partners/items/OpenItemSnapshot.cpp
  partners/items/OpenItemTables.cpp
)
list(TRANSFORM BREVALO_UNITY_ALONE PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
set_source_files_properties(${BREVALO_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
