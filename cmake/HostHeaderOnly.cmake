# CLI11 and nlohmann-json are header-only. Their Debian packages install the headers under
# /usr/include, which a cross compiler must not search as a whole (glibc's headers live there), so a
# cross build gets a copy of just those two folders and targets of the usual names for it.
set(VORNAK_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir CLI nlohmann)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/deps.sh installs libcli11-dev and nlohmann-json3-dev)")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${VORNAK_HOST_HEADERS})
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VORNAK_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VORNAK_HOST_HEADERS})
