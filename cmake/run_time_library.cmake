# Libraries only some features need are opened with dlopen on first use (base/shared_library.h)
# instead of being linked, so that the player's start-up does not load them.
# spindex_open_at_run_time(target prefix define) builds target against the headers of the
# pkg-config module found with pkg_check_modules(<prefix> ...) and defines define as the
# library's SONAME, read from the file the linker would have used. The SONAMEs are kept for the
# tests in the global properties SPINDEX_RUN_TIME_LIBRARIES (all) and SPINDEX_SONAME_<define>.
function(spindex_open_at_run_time target prefix define)
  list(GET ${prefix}_LINK_LIBRARIES 0 file)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \r\n]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "cannot read the SONAME of ${file}")
  endif()
  set(soname ${CMAKE_MATCH_1})
  target_include_directories(${target} PRIVATE ${${prefix}_INCLUDE_DIRS})
  target_compile_options(${target} PRIVATE ${${prefix}_CFLAGS_OTHER})
  target_compile_definitions(${target} PRIVATE ${define}="${soname}")
  target_link_libraries(${target} PRIVATE win_base)
  get_property(known GLOBAL PROPERTY SPINDEX_RUN_TIME_LIBRARIES)
  if(NOT soname IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY SPINDEX_RUN_TIME_LIBRARIES ${soname})
  endif()
  set_property(GLOBAL PROPERTY SPINDEX_SONAME_${define} ${soname})
endfunction()
