# Where `cmake --install` (and `make install`) puts the programs. corvid goes
# on the PATH. The device installer is called install, which on the PATH
# would shadow the system's own install command, and it looks for its driver
# library beside itself; so both go into a private folder, and a launcher
# named corvid-install on the PATH starts it there. Its manual page is
# installed under the launcher's name, which is what a user looks up.
include(GNUInstallDirs)
set(CORVID_PRIVATE_DIR lib/corvid CACHE STRING
    "Folder, under the install prefix, for the device installer and its driver library")

install(TARGETS corvid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(PROGRAMS $<TARGET_FILE:install_program> DESTINATION ${CORVID_PRIVATE_DIR} RENAME install)
install(FILES ${INSTALL_OUTPUT_DIR}/INSTALL.DLB DESTINATION ${CORVID_PRIVATE_DIR})
# The program module code runs in, beside install; penplot, in the binary
# folder, finds it there too (below).
install(PROGRAMS $<TARGET_FILE:corvid_emulator> DESTINATION ${CORVID_PRIVATE_DIR})

# The launcher finds the program from where it lies itself, so that a
# prefix given only at install time, or a staging DESTDIR, needs nothing
# written into it. Both folders are taken below one common prefix.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CORVID_PRIVATE_DIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CORVID_PRIVATE_DIR must lie below the prefix")
endif()
cmake_path(RELATIVE_PATH CORVID_PRIVATE_DIR BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR}
           OUTPUT_VARIABLE CORVID_LAUNCHER_TO_PROGRAM)
target_compile_definitions(driver_runtime PRIVATE CORVID_BINDIR_TO_PRIVATE="${CORVID_LAUNCHER_TO_PROGRAM}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvid-install.in
               ${CMAKE_BINARY_DIR}/corvid-install @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/corvid-install DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/install/install.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 RENAME corvid-install.1)
install(FILES ${CMAKE_SOURCE_DIR}/corvid/corvid.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The plotting program needs nothing beside itself: its fonts are compiled
# in from hershey-fonts-data at the build.
install(TARGETS penplot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/penplot/penplot.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
