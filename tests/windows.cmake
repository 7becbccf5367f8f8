# The tests of the Windows build, run under Wine (CMAKE_CROSSCOMPILING_EMULATOR): the core's unit tests
# that need neither the printed documents nor a POSIX shell, in one program, and the golden reports,
# JSON records and drawings compared byte for byte through vornak-cli.exe.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
# Debian's googletest source package, built for Windows with the project's compiler.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "/usr/src/googletest is missing (package googletest; scripts/deps.sh installs it)")
endif()
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Not our code: its warnings are not ours to fail on.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

file(GLOB VORNAK_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/text/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/model/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/calc/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/drawing/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/export/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/design/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/plan/*.cpp)
# A test that runs the command line through a shell, uses POSIX calls or the printed documents stays
# with the Linux build; the golden comparisons below cover the command line here.
foreach(source ${VORNAK_WINDOWS_TEST_SOURCES})
  file(READ ${source} content)
  if(content MATCHES "cli_run\\.h|popen|unistd\\.h|sys/wait\\.h|sys/stat\\.h|VORNAK_CLI_PATH|pdf_writer\\.h|docx_writer\\.h|print_layout\\.h|cairo")
    list(REMOVE_ITEM VORNAK_WINDOWS_TEST_SOURCES ${source})
  endif()
endforeach()
add_executable(vornak_tests ${VORNAK_WINDOWS_TEST_SOURCES} ${PROJECT_SOURCE_DIR}/src/cli/result_json.cpp)
target_include_directories(vornak_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vornak_tests PRIVATE vornak_core gtest gtest_main nlohmann_json::nlohmann_json)
target_compile_definitions(vornak_tests PRIVATE VORNAK_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
target_link_options(vornak_tests PRIVATE -static)
add_test(NAME Windows.CoreTests COMMAND vornak_tests)

add_test(NAME Windows.Golden
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows_golden.sh $<TARGET_FILE:vornak-cli> ${CMAKE_CURRENT_SOURCE_DIR}/golden
          ${CMAKE_CURRENT_BINARY_DIR}/windows_golden)
set_tests_properties(Windows.CoreTests Windows.Golden PROPERTIES TIMEOUT 900)
