# Folder locking: the password file, path forms, routing and the three
# operations, on real folders in the test prefix's temporary directory.
talvenor_wine_test(lock_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lock_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_password_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_paths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_route.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_lock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_unlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_change.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_links.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_outcomes.cpp
  LIBS talvenor_app)  # the tabs show the outcomes; the fake surface checks names against the form

# Holds a file open from a second process: Wine enforces share modes only
# between processes.
add_executable(lock_holder ${CMAKE_CURRENT_LIST_DIR}/lock_holder.cpp)
target_link_libraries(lock_holder PRIVATE talvenor_options shell32)
add_dependencies(lock_tests lock_holder)

# Not a test: prints how long one lock plus unlock takes by folder size.
add_executable(lock_bench ${CMAKE_SOURCE_DIR}/tests/bench/lock_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/lock_fixture.cpp)
target_link_libraries(lock_bench PRIVATE talvenor_app talvenor_test_platform talvenor_options gtest)
target_include_directories(lock_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# The same operations through the real main window.
talvenor_wine_test(lock_window_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lock_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_window.cpp
  LIBS talvenor_app)

# The operations on an English system (code page 1252): names of any script,
# and mm.dat's bytes as a Chinese system has them.
talvenor_wine_test_under(lock_tests en_US.UTF-8 1252)
talvenor_wine_test_under(lock_window_test en_US.UTF-8 1252)
