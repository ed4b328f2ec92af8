# The main window at several display scales: one throw-away prefix each,
# its LogPixels set by the runner before Wine starts.
talvenor_wine_test(dpi_window_test SOURCES dpi_window_test.cpp LIBS talvenor_app)
set_tests_properties(dpi_window_test PROPERTIES ENVIRONMENT TALVENOR_LOGPIXELS=96)
foreach(dpi 120 144 192)
  add_test(NAME dpi_window_test_${dpi} COMMAND dpi_window_test --gtest_color=no)
  set_tests_properties(dpi_window_test_${dpi} PROPERTIES ENVIRONMENT TALVENOR_LOGPIXELS=${dpi} TIMEOUT 600)
endforeach()
