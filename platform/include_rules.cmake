# The include rules, checked when the project is configured: a file may
# include the headers of its own part and of the parts its target links,
# nothing above or beside them; and Windows headers stay in platform/ (and
# the skin engine's own folder, which is not checked here). A wrong-way
# include fails the configuration, so it never reaches a build.

# The target a project header belongs to, from its path; empty for a header
# that is no part's (a test's, a generated one).
function(_talvenor_owner_of header out)
  set(owner "")
  if(header STREQUAL "platform/context.h")
    set(owner talvenor_platform)
  else()
    set(parts ${TALVENOR_INCLUDE_PARTS})
    while(parts)
      list(POP_FRONT parts folder target)
      string(FIND "${header}" "${folder}/" at)
      string(REPLACE "${folder}/" "" rest "${header}")
      if(at EQUAL 0 AND NOT rest MATCHES "/")
        set(owner ${target})
      endif()
    endwhile()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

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

# The sources of the targets, relative to the project and without their
# extensions: a header whose stem is among them belongs to one of them.
function(_talvenor_source_stems targets out)
  set(stems "")
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
      file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${path}")
      string(REGEX REPLACE "\\.[^./]*$" "" stem "${path}")
      list(APPEND stems "${stem}")
    endforeach()
  endforeach()
  set(${out} ${stems} PARENT_SCOPE)
endfunction()

# Runs in the top-level directory, after every part is defined; the lists
# are set here so that the helpers above see them.
function(talvenor_check_includes)
  # The folder of each checked part and its target. Files directly in the
  # folder belong to it; subfolders are parts of their own or not checked.
  set(TALVENOR_INCLUDE_PARTS
    platform/base talvenor_platform_base
    platform/text talvenor_platform_text
    platform/system talvenor_platform_system
    platform/ui talvenor_platform_ui
    platform/shell talvenor_platform_shell
    platform/about talvenor_platform_about
    lock talvenor_lock
    settings talvenor_settings
    resources talvenor_resources
    app talvenor_app)

  # Folders whose files include no Windows header.
  set(TALVENOR_WINDOWS_FREE lock settings resources app)
  set(TALVENOR_WINDOWS_HEADER_REGEX
    "^(windows|win[a-z0-9]*|ole[a-z0-9]*|objbase|shlobj|shellapi|shlwapi|commctrl|exdisp|mshtml|ocidl|oaidl)\\.h$")
  set(problems "")
  set(parts ${TALVENOR_INCLUDE_PARTS})
  while(parts)
    list(POP_FRONT parts folder target)
    _talvenor_link_closure(${target} allowed)
    _talvenor_source_stems("${allowed}" allowedStems)
    # CONFIGURE_DEPENDS, and each file a configure dependency: a file added or
    # edited configures the project again before the build, so the check runs.
    file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h"
         "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
    list(FIND TALVENOR_WINDOWS_FREE "${folder}" windowsFree)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${file}")
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
        string(TOLOWER "${header}" lower)
        if(windowsFree GREATER_EQUAL 0 AND lower MATCHES "${TALVENOR_WINDOWS_HEADER_REGEX}")
          string(APPEND problems "  ${name}: <${header}> (no Windows headers in ${folder}/)\n")
        endif()
        _talvenor_owner_of("${header}" owner)
        # A part's folder may hold several targets (resources/): the header
        # of a linked target's own source counts as linked.
        string(REGEX REPLACE "\\.[^./]*$" "" stem "${header}")
        if(owner AND NOT owner IN_LIST allowed AND NOT stem IN_LIST allowedStems)
          string(APPEND problems "  ${name}: ${header} (${target} does not link ${owner})\n")
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(problems)
    message(FATAL_ERROR "Includes against the direction of the parts:\n${problems}")
  endif()
endfunction()
