# Source lists are found by folder, so adding a file needs no edit here:
#   <area>/.../core/*.cpp   pure C++ (standard library and nlohmann json only);
#                           linkable alone by tests, tools and benchmarks
#   everything else         Qt code of its deliverable
function(tarvona_split_sources root core_var qt_var)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(core "")
  set(qt "")
  foreach(f IN LISTS all)
    if(f MATCHES "/core/[^/]+\\.cpp$")
      list(APPEND core ${f})
    else()
      list(APPEND qt ${f})
    endif()
  endforeach()
  set(${core_var} ${core} PARENT_SCOPE)
  set(${qt_var} ${qt} PARENT_SCOPE)
endfunction()
