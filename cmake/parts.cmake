# The parts of the program and which way their includes may point.
#
# Each row of TALVENOR_PARTS is a folder and a target whose sources lie in it
# (in the folder itself, not below it). Every C and C++ file of the program
# belongs to a row: a source to the row whose target compiles it, a header to
# the target that compiles its source (x.h to x.cpp or x_win.cpp) or, with no
# source of its own (app/controls.h), to every row of its folder. Only the
# folders of TALVENOR_NOT_PARTS hold files of no row.
#
# A file may include the headers of its own target and of every target its
# target links, directly or through another, and nothing else: a header of no
# row, or of a target not linked, is refused.
#
# The check is a test over what the compiler really included
# (tests/layering/check_includes.py): the build writes the table with each
# target's sources and links to parts.json, and the test reads the
# dependency output of the build that made the objects.
set(TALVENOR_PARTS
  platform/base         talvenor_platform_base
  platform/base         talvenor_platform_entry
  platform/text         talvenor_platform_text
  platform/system       talvenor_platform_system
  platform/ui           talvenor_platform_ui
  platform/shell        talvenor_platform_shell
  lock                  talvenor_lock
  settings              talvenor_settings
  resources             talvenor_embedded
  resources             talvenor_skin
  resources/skin_engine talvenor_skin_engine
  about                 talvenor_about
  app                   talvenor_app
  app                   Talvenor)

# Source folders that are no part of the program: the tests (with their own
# doubles and mains) and the build-time generators.
set(TALVENOR_NOT_PARTS tests tools)

# Folders whose files reach no Windows header, however indirectly. A folder
# counts alone, not with its subfolders: resources/skin_engine/ is our skin
# DLL, which draws with Windows.
set(TALVENOR_WINDOWS_FREE platform/text lock settings resources app)

# The one file of a Windows-free folder that may reach Windows headers: the
# conversion between the program's text and UTF-16. Its header and the rest
# of its room stay Windows-free, which the native fuzz build relies on.
set(TALVENOR_WINDOWS_DOORS platform/text/system_text_win.cpp)

# A header a target may include although it links none of the header's
# targets: pairs of target and header, each for the reason given.
# The skin engine is a DLL of its own that links none of the program's
# libraries; these two headers of platform/base put no code of the library
# into it: constexpr display-scale arithmetic, and header-only owners that
# include nothing but windows.h.
set(TALVENOR_ALSO_ALLOWED
  talvenor_skin_engine platform/base/dpi.h
  talvenor_skin_engine platform/base/handle_owners_win.h)

# Every target `target` reaches through its links, itself included.
function(_talvenor_link_closure target out)
  set(seen ${target})
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND links ${usage})
    endif()
    foreach(link IN LISTS links)
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A JSON list of quoted strings.
function(_talvenor_json_list items out)
  set(json "")
  foreach(item IN LISTS items)
    if(json)
      string(APPEND json ", ")
    endif()
    string(APPEND json "\"${item}\"")
  endforeach()
  set(${out} "[${json}]" PARENT_SCOPE)
endfunction()

# Writes parts.json into the build folder. Runs once every part's target
# exists (deferred to the end of the top-level directory).
function(talvenor_write_parts)
  set(targets "")
  set(rows ${TALVENOR_PARTS})
  while(rows)
    list(POP_FRONT rows folder target)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "cmake/parts.cmake names ${target}, which no CMakeLists.txt defines")
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(relative "")
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
      file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${path}")
      list(APPEND relative "${path}")
    endforeach()
    _talvenor_link_closure(${target} closure)
    _talvenor_json_list("${relative}" sourcesJson)
    _talvenor_json_list("${closure}" closureJson)
    if(targets)
      string(APPEND targets ",\n")
    endif()
    string(APPEND targets "    \"${target}\": {\"folder\": \"${folder}\", \"sources\": ${sourcesJson}, \"links\": ${closureJson}}")
  endwhile()
  _talvenor_json_list("${TALVENOR_WINDOWS_FREE}" freeJson)
  _talvenor_json_list("${TALVENOR_WINDOWS_DOORS}" doorsJson)
  _talvenor_json_list("${TALVENOR_NOT_PARTS}" notPartsJson)
  _talvenor_json_list("${TALVENOR_ALSO_ALLOWED}" alsoJson)
  file(WRITE ${CMAKE_BINARY_DIR}/parts.json
       "{\n  \"windows_free\": ${freeJson},\n  \"windows_doors\": ${doorsJson},\n"
       "  \"not_parts\": ${notPartsJson},\n  \"also_allowed\": ${alsoJson},\n"
       "  \"targets\": {\n${targets}\n  }\n}\n")
endfunction()
