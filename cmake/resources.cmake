# spindex_add_resources(TARGET RCFILE [INSTANCE n] [INCLUDE dir...])
#
# Compiles the resource script RCFILE (relative to the calling folder) with spindex-rc at build
# time and adds the generated source to TARGET, whose resources then register under instance n
# (default 1, the program) when it starts. The script is compiled again when it, a header it
# includes or a bitmap or icon it embeds changes. TARGET must be an executable or a shared
# library: a static library would drop the registering object.
include_guard(GLOBAL)

function(spindex_add_resources TARGET RCFILE)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "INSTANCE" "INCLUDE")
  if(NOT ARG_INSTANCE)
    set(ARG_INSTANCE 1)
  endif()
  get_filename_component(script ${RCFILE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(stem ${RCFILE} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_${stem}_rc.cpp)
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDE)
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND includes --include ${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND spindex-rc ${script} ${out} ${includes} --instance ${ARG_INSTANCE} --depfile ${out}.d
    DEPENDS spindex-rc ${script}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${RCFILE}"
    VERBATIM)
  target_sources(${TARGET} PRIVATE ${out})
  target_link_libraries(${TARGET} PRIVATE win_resource)
endfunction()
