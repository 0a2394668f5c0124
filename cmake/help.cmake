# spindex_add_help(NAME SOURCE)
#
# Compiles the help source SOURCE (relative to the calling folder) with spindex-helpc at build
# time into ${SPINDEX_HELP_DIR}/NAME (the build tree's share/spindex/help, laid out as the installed
# data, so that the program run from the build tree with
# SPINDEX_DATA_DIR=${CMAKE_BINARY_DIR}/share/spindex finds it), builds it with `all`, and installs
# it into share/spindex/help. A fault in the source fails the build with
# SOURCE:LINE: what is wrong.
include_guard(GLOBAL)

set(SPINDEX_HELP_DIR ${CMAKE_BINARY_DIR}/share/spindex/help)

function(spindex_add_help NAME SOURCE)
  get_filename_component(source ${SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(out ${SPINDEX_HELP_DIR}/${NAME})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SPINDEX_HELP_DIR}
    COMMAND spindex-helpc ${source} ${out}
    DEPENDS spindex-helpc ${source}
    COMMENT "Compiling help file ${NAME}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "help_${NAME}" target)
  add_custom_target(${target} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION ${SPINDEX_INSTALL_DATADIR}/help)
endfunction()
