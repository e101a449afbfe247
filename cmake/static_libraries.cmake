# Which libraries the programs take as static archives, decided once when the
# build is configured. Each shared library a program loads costs its start
# some tenths of a millisecond, and the dynamic loader itself about as much
# again (the libraries' maps, their symbols, the lazy bindings): so corvid,
# penplot and install are linked whole, the C library and libm included, as
# static position-independent programs (their addresses still randomised)
# where the machine has the archives. Where the C library has no archive,
# libstdc++, libgcc, ncursesw and tinfo alone go in as archives. A missing
# archive leaves the shared library in its place, with a note, and
# -DCORVID_STATIC_RUNTIME=OFF takes the shared ones throughout.
option(CORVID_STATIC_RUNTIME "Link the programs statically, the C library included where it can be" ON)

# corvid_prefer_static(VAR NAME): VAR names libNAME.a for a program when
# there is one, else the shared library. A shared object always takes the
# shared one: Debian's archives are built for programs, not for shared
# objects.
function(corvid_prefer_static var name)
  find_library(${var}_SHARED NAMES ${name} REQUIRED)
  find_library(${var}_ARCHIVE NAMES lib${name}.a)
  if(CORVID_STATIC_RUNTIME AND ${var}_ARCHIVE)
    set(${var} "$<IF:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,${${var}_ARCHIVE},${${var}_SHARED}>"
        PARENT_SCOPE)
  else()
    if(CORVID_STATIC_RUNTIME)
      message(NOTICE "corvid: no lib${name}.a; the programs load lib${name} as a shared library")
    endif()
    set(${var} ${${var}_SHARED} PARENT_SCOPE)
  endif()
endfunction()

# zlib is left to the tests, which inflate what the programs pack. Defined
# here, before any folder asks for it, ZLIB::ZLIB is the one every
# find_package(ZLIB) below takes (the module keeps a target it finds
# defined).
find_path(CORVID_ZLIB_INCLUDE_DIR zlib.h REQUIRED)
corvid_prefer_static(CORVID_ZLIB z)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CORVID_ZLIB_INCLUDE_DIR}"
                      INTERFACE_LINK_LIBRARIES "${CORVID_ZLIB}")

# libdeflate packs a PDF's page and sums a PNG's chunks (platform/pc/zlib_pack.h);
# the pictures' runs have an encoder of their own (platform/pc/run_deflate.h).
# Its archive goes into the programs, so that no picture loads a shared
# library for it.
find_path(CORVID_LIBDEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
find_library(CORVID_LIBDEFLATE_SHARED NAMES deflate REQUIRED)
find_library(CORVID_LIBDEFLATE_ARCHIVE NAMES libdeflate.a)
if(CORVID_STATIC_RUNTIME AND CORVID_LIBDEFLATE_ARCHIVE)
  set(CORVID_LIBDEFLATE ${CORVID_LIBDEFLATE_ARCHIVE})
else()
  if(CORVID_STATIC_RUNTIME)
    message(NOTICE "corvid: no libdeflate.a; the programs load libdeflate as a shared library")
  endif()
  set(CORVID_LIBDEFLATE ${CORVID_LIBDEFLATE_SHARED})
endif()
add_library(corvid_libdeflate INTERFACE IMPORTED)
set_target_properties(corvid_libdeflate PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CORVID_LIBDEFLATE_INCLUDE_DIR}"
                      INTERFACE_LINK_LIBRARIES "${CORVID_LIBDEFLATE}")

set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
set(CORVID_CURSES_LIBRARIES ${CURSES_LIBRARIES})
# corvid_compiler_lacks(VAR FILE...): VAR lists the FILEs (archives, start
# files) the compiler does not find.
function(corvid_compiler_lacks var)
  set(lacking)
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      list(APPEND lacking ${file})
    endif()
  endforeach()
  set(${var} ${lacking} PARENT_SCOPE)
endfunction()

# A position-independent program has every pointer in its data relocated
# when it starts. The emulator, with some 64,000 of them, lies in a program
# of its own (corvid-emulator), started only when module code runs, so the
# programs stay position-independent, with their addresses randomised.
# -DCORVID_FIXED_ADDRESS=ON links them at a fixed address all the same.
option(CORVID_FIXED_ADDRESS "Link the programs at a fixed address (no start-up relocations)" OFF)
set(corvid_static_runtime_flags)
if(CORVID_STATIC_RUNTIME AND (CORVID_SANITIZE OR CORVID_FUZZ))
  # The sanitizers' run-time takes over the allocator from the shared
  # libraries it finds loaded.
  message(STATUS "corvid: sanitizers on; the programs load the shared libstdc++ and curses")
elseif(CORVID_STATIC_RUNTIME)
  corvid_compiler_lacks(missing libstdc++.a libgcc.a libgcc_eh.a)
  # The whole program static: the C library's archives and the start file
  # of a static position-independent program (rcrt1.o).
  corvid_compiler_lacks(whole_missing libc.a libm.a rcrt1.o)
  if(missing)
    message(NOTICE "corvid: the compiler has no ${missing}; the programs load libstdc++ and libgcc_s as shared libraries")
  elseif(whole_missing)
    message(NOTICE "corvid: no ${whole_missing}; the programs load the C library and libm as shared libraries")
    set(corvid_static_runtime_flags -static-libstdc++ -static-libgcc)
  elseif(CORVID_FIXED_ADDRESS)
    set(corvid_static_runtime_flags -static)
  else()
    # -static-pie takes libstdc++ and libgcc from their archives by itself;
    # with -static-libgcc beside it the start file calls a null pointer.
    set(corvid_static_runtime_flags -static-pie)
  endif()
  find_library(CORVID_NCURSESW_ARCHIVE NAMES libncursesw.a)
  find_library(CORVID_TINFO_ARCHIVE NAMES libtinfo.a)
  if(CORVID_NCURSESW_ARCHIVE AND CORVID_TINFO_ARCHIVE)
    set(CORVID_CURSES_LIBRARIES ${CORVID_NCURSESW_ARCHIVE} ${CORVID_TINFO_ARCHIVE})
  else()
    message(NOTICE "corvid: no libncursesw.a and libtinfo.a; the programs load ncursesw and tinfo as shared libraries")
  endif()
endif()

# corvid_static_runtime(TARGET...): the programs linked as decided above.
function(corvid_static_runtime)
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE ${corvid_static_runtime_flags})
    if(CORVID_FIXED_ADDRESS)
      target_link_options(${target} PRIVATE -no-pie)
    endif()
  endforeach()
endfunction()

# corvid_emulator_beside(FOLDER TARGET...): a copy of corvid-emulator in
# FOLDER, where the TARGETs (programs that run module code, built into
# FOLDER) find it beside themselves; made before them. One copy a folder.
function(corvid_emulator_beside folder)
  string(MD5 key "${folder}")
  set(copy_target emulator_beside_${key})
  if(NOT TARGET ${copy_target})
    add_custom_command(OUTPUT ${folder}/corvid-emulator
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:corvid_emulator> ${folder}/corvid-emulator
      DEPENDS corvid_emulator $<TARGET_FILE:corvid_emulator>
      COMMENT "Placing corvid-emulator in ${folder}" VERBATIM)
    add_custom_target(${copy_target} ALL DEPENDS ${folder}/corvid-emulator)
  endif()
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} ${copy_target})
  endforeach()
endfunction()
