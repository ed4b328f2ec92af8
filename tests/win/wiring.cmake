talvenor_wine_test(wiring_test
  SOURCES wiring_test.cpp
  LIBS talvenor_app)
talvenor_wine_test_under(wiring_test en_US.UTF-8 1252)
