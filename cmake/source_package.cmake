# The release tarball: `cmake --build build --target package_source` makes
# glimmet-VERSION.tar.xz, the source alone under glimmet-VERSION/. Build folders, the
# .git folder and what editors and Python leave are left out, wherever they lie in the tree.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "glimmet-${PROJECT_VERSION}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_pattern "${CMAKE_SOURCE_DIR}")
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" binary_pattern "${CMAKE_BINARY_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  "^${binary_pattern}/"
  "^${source_pattern}/build[^/]*/"
  "^${source_pattern}/obj-[^/]*/"
  "^${source_pattern}/_CPack_Packages/"
  "/\\.git/" "/\\.git$"
  "/__pycache__/" "\\.py[co]$"
  "~$" "\\.swp$" "/\\.cache/" "/\\.vscode/" "/\\.idea/")
# The .deb's /usr is for the binary package alone: the tarball's top folder is the source.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/cpack_per_generator.cmake")
