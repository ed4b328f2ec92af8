# The main window at several display scales: one throw-away prefix each,
# its LogPixels set by the runner before Wine starts.
talvenor_wine_test(dpi_window_test SOURCES dpi_window_test.cpp LIBS talvenor_app)
set_tests_properties(dpi_window_test PROPERTIES ENVIRONMENT TALVENOR_LOGPIXELS=96)
foreach(dpi 120 144 192)
  add_test(NAME dpi_window_test_${dpi} COMMAND dpi_window_test --gtest_color=no)
  set_tests_properties(dpi_window_test_${dpi} PROPERTIES ENVIRONMENT TALVENOR_LOGPIXELS=${dpi} TIMEOUT 600)
endforeach()

# Our skin engine's drawing at 96 and 144 dpi.
talvenor_wine_test(skin_scale_test
  SOURCES skin_scale_test.cpp $<TARGET_OBJECTS:talvenor_embedded_rc>
  LIBS talvenor_skin talvenor_embedded)
set_tests_properties(skin_scale_test PROPERTIES ENVIRONMENT TALVENOR_LOGPIXELS=96)
add_test(NAME skin_scale_test_144 COMMAND skin_scale_test --gtest_color=no)
set_tests_properties(skin_scale_test_144 PROPERTIES ENVIRONMENT TALVENOR_LOGPIXELS=144 TIMEOUT 600)

# The about tab's movie drawn in a box of the form's size at 144 dpi.
talvenor_wine_test(movie_box_scale_test SOURCES movie_box_test.cpp LIBS talvenor_about talvenor_test_platform)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots/movie-144)
string(REPLACE "/" "\\" movie_144_screenshots_win "Z:${CMAKE_BINARY_DIR}/screenshots/movie-144")
set_tests_properties(movie_box_scale_test PROPERTIES
  ENVIRONMENT "TALVENOR_LOGPIXELS=144;TALVENOR_SCREENSHOTS=${movie_144_screenshots_win}")
