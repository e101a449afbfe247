# The sample driver library: library.manifest and the modules assembled in
# this build folder packed into INSTALL.DLB beside the installer, where it
# looks for its library. Included from drivers/CMakeLists.txt after the
# modules' rules; DRIVER_MODULES lists the assembled module files, so the
# library is packed again whenever one of them changes.
set(SAMPLE_LIBRARY ${INSTALL_OUTPUT_DIR}/INSTALL.DLB)
add_custom_command(
  OUTPUT ${SAMPLE_LIBRARY}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${INSTALL_OUTPUT_DIR}
  COMMAND dlb_build ${CMAKE_CURRENT_SOURCE_DIR}/library.manifest ${SAMPLE_LIBRARY}
          --modules ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS dlb_build ${CMAKE_CURRENT_SOURCE_DIR}/library.manifest ${DRIVER_MODULES}
  COMMENT "Packing the sample driver library INSTALL.DLB"
  VERBATIM)
add_custom_target(sample_library ALL DEPENDS ${SAMPLE_LIBRARY})
