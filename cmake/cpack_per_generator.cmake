# Read by cpack once per generator: the install prefix is the .deb's alone.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGING_INSTALL_PREFIX)
endif()
