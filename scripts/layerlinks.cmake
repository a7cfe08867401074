# Writes two files into the build folder for scripts/checklayers:
#  - layerlinks.txt: one line for each library target of the program's
#    folders, "target folder linked...", with the folder relative to the
#    source folder and every library the target links or hands on to those
#    that link it, as CMake holds them once variables are expanded;
#  - layerfiles.txt: the files whose symbols the check reads, "name file
#    header...": each library target with its archive and the headers listed
#    among its sources, Qt Core as "Qt6::Core", and the standard library's
#    shared objects as "std".
function(vemra_write_layerlinks)
  set(lines "")
  set(files "")
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "_LIBRARY$")
        continue()
      endif()
      get_target_property(linked ${target} LINK_LIBRARIES)
      get_target_property(handedon ${target} INTERFACE_LINK_LIBRARIES)
      set(all "")
      foreach(item IN LISTS linked handedon)
        # A static library hands its private links on as $<LINK_ONLY:...>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item AND NOT item MATCHES "-NOTFOUND$")
          list(APPEND all ${item})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES all)
      list(JOIN all " " all)
      string(APPEND lines "${target} ${relative} ${all}\n")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        vemra_listed_headers(${target} ${folder} headers)
        string(APPEND files "${target} $<TARGET_FILE:${target}> ${headers}\n")
      endif()
    endforeach()
  endwhile()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layerlinks.txt CONTENT "${lines}" @ONLY)
  string(APPEND files "Qt6::Core $<TARGET_FILE:Qt6::Core>\n")
  foreach(library libstdc++.so.6 libm.so.6 libc.so.6 libgcc_s.so.1)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      string(APPEND files "std ${path}\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layerfiles.txt CONTENT "${files}")
endfunction()

# The headers listed among the target's sources, as absolute paths.
function(vemra_listed_headers target folder result)
  get_target_property(sources ${target} SOURCES)
  set(headers "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
      list(APPEND headers ${source})
    endif()
  endforeach()
  list(JOIN headers " " headers)
  set(${result} "${headers}" PARENT_SCOPE)
endfunction()
