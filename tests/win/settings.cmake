# Settings file, options and the Explorer verb.
talvenor_wine_test(settings_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_text.cpp
  LIBS talvenor_settings)
talvenor_wine_test(settings_options
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_options.cpp
  LIBS talvenor_app)
talvenor_wine_test(settings_menu_entry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_menu_entry.cpp
  LIBS talvenor_settings)
talvenor_wine_test(settings_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  LIBS talvenor_settings)

# The settings file and the verb on an English system (code page 1252): the
# file's name and bytes are the same as under 936.
talvenor_wine_test_under(settings_options en_US.UTF-8 1252)
talvenor_wine_test_under(settings_file en_US.UTF-8 1252)
talvenor_wine_test_under(settings_menu_entry en_US.UTF-8 1252)
