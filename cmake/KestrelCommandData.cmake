# kestrel_add_command_data(<target> FORM <form name> MANAGER <manager name> JSON <file>
#                          [PICTURES <folder>])
#
# Compiles a manager's command data (its catalogue and default toolbars) from the JSON form, with
# the 16 x 16 BMP pictures it names (in PICTURES, by default the JSON file's folder), into the
# binary form at build time, and links it into <target> as the RCDATA resource
# "<form name>_<manager name>" that the manager reads when its form is made. The first call for a
# target also links in the toolbar glyphs the framework draws with. A mistake in the JSON stops
# the build with the tool's message, which names the JSON path of the wrong value.
#
# The compiling is done by tbdata for the build machine: KESTREL_TBDATA when set (for a cross
# build, the tbdata of a native Kestrel install), else the package's own when it runs here, else
# tbdata found on the PATH.

function(_kestrel_host_tbdata out)
  if(KESTREL_TBDATA)
    set(${out} "${KESTREL_TBDATA}" PARENT_SCOPE)
    return()
  endif()
  if(TARGET Kestrel::tbdata AND NOT CMAKE_CROSSCOMPILING)
    set(${out} "$<TARGET_FILE:Kestrel::tbdata>" PARENT_SCOPE)
    return()
  endif()
  find_program(KESTREL_TBDATA_PROGRAM tbdata)
  if(NOT KESTREL_TBDATA_PROGRAM)
    message(FATAL_ERROR "kestrel_add_command_data needs tbdata for the build machine: set KESTREL_TBDATA "
                        "to the tbdata of a native Kestrel install, or put it on the PATH")
  endif()
  set(${out} "${KESTREL_TBDATA_PROGRAM}" PARENT_SCOPE)
endfunction()

function(kestrel_add_command_data target)
  cmake_parse_arguments(ARG "" "FORM;MANAGER;JSON;PICTURES" "" ${ARGN})
  foreach(required FORM MANAGER JSON)
    if(NOT ARG_${required})
      message(FATAL_ERROR "kestrel_add_command_data(${target}): ${required} is missing")
    endif()
  endforeach()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kestrel_add_command_data: no target ${target}")
  endif()
  get_filename_component(json "${ARG_JSON}" ABSOLUTE)
  if(ARG_PICTURES)
    get_filename_component(pictures "${ARG_PICTURES}" ABSOLUTE)
  else()
    get_filename_component(pictures "${json}" DIRECTORY)
  endif()
  _kestrel_host_tbdata(tbdata)

  set(name "${ARG_FORM}_${ARG_MANAGER}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/kestrel_${target}")
  set(data "${dir}/${name}.bin")
  file(GLOB picture_files CONFIGURE_DEPENDS "${pictures}/*.bmp" "${pictures}/*.BMP")
  add_custom_command(
    OUTPUT "${data}"
    COMMAND "${tbdata}" from-json "${json}" --pictures "${pictures}" -o "${data}"
    DEPENDS "${json}" ${picture_files}
    COMMENT "Compiling the command data ${name} from ${ARG_JSON}"
    VERBATIM)
  set(rc "${dir}/${name}.rc")
  file(WRITE "${rc}" "${name} RCDATA \"${data}\"\n")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${data}")
  target_sources(${target} PRIVATE "${rc}")

  get_target_property(glyphs ${target} KESTREL_GLYPHS_LINKED)
  if(NOT glyphs)
    set(glyph_rc "${dir}/kestrel_glyphs.rc")
    file(WRITE "${glyph_rc}"
         "TBARROWR BITMAP \"${KESTREL_SHARE_DIR}/glyphs/tbarrowr.bmp\"\n"
         "TBARROWD BITMAP \"${KESTREL_SHARE_DIR}/glyphs/tbarrowd.bmp\"\n")
    target_sources(${target} PRIVATE "${glyph_rc}")
    set_target_properties(${target} PROPERTIES KESTREL_GLYPHS_LINKED ON)
  endif()
endfunction()

# kestrel_add_dpi_manifest(<target>): links the manifest that declares the program aware of each
# monitor's DPI (per-monitor v2, with the older forms as fallback), so the toolbars, menus and
# dialogs are drawn crisp at every scale. A program with a manifest of its own puts the same
# <windowsSettings> into it instead.
function(kestrel_add_dpi_manifest target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kestrel_add_dpi_manifest: no target ${target}")
  endif()
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/kestrel_${target}/kestrel_dpi_manifest.rc")
  file(WRITE "${rc}" "1 24 \"${KESTREL_SHARE_DIR}/manifest/kestrel-dpi.manifest\"\n")
  target_sources(${target} PRIVATE "${rc}")
endfunction()
