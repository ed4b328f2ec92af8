talvenor_wine_test(app_test
  SOURCES app_command_line_test.cpp app_window_test.cpp app_startup_test.cpp platform_process_test.cpp
          platform_text_test.cpp
  LIBS talvenor_app)

# The built executable's own resources, read back by Windows.
add_executable(app_exe_resources_test app_exe_resources_test.cpp)
target_link_libraries(app_exe_resources_test PRIVATE talvenor_options gtest version)
add_test(NAME app_exe_resources COMMAND app_exe_resources_test $<TARGET_FILE:Talvenor> --gtest_color=no)

# The library search as the program hardens it at start: a process of its
# own, since the hardening cannot be undone.
talvenor_wine_test(platform_search_test
  SOURCES platform_search_test.cpp
  LIBS talvenor_test_platform)
target_compile_definitions(platform_search_test PRIVATE TEST_LIBRARY="$<TARGET_FILE:no_export>")
add_dependencies(platform_search_test no_export)

# The program on an English system (code page 1252): every text still exact.
talvenor_wine_test_under(app_test en_US.UTF-8 1252)

# The byte limit of the lock password boxes against pastes from the clipboard.
talvenor_wine_test(platform_byte_limit_test
  SOURCES platform_byte_limit_test.cpp
  LIBS talvenor_platform_ui)

# The tab keys, the tab order and the names a screen reader reads, in-process.
talvenor_wine_test(app_keys_test
  SOURCES app_keys_test.cpp
  LIBS talvenor_app oleacc ole32 oleaut32 uuid)
