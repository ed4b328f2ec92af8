# The about tab's movie, generated at build time from tools/movie: a carried
# file like the skin's, embedded by embedded.cmake. The box that shows it and
# the step that points the box at it are in about/.
set(TALVENOR_MOVIE_SWF ${CMAKE_BINARY_DIR}/resources/gy.swf
    CACHE INTERNAL "gy.swf as the build generates it")
add_custom_command(
  OUTPUT ${TALVENOR_MOVIE_SWF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
  COMMAND ${TALVENOR_PYTHON} ${CMAKE_SOURCE_DIR}/tools/movie/make_movie.py ${TALVENOR_MOVIE_SWF}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/movie/make_movie.py
  COMMENT "Generating gy.swf"
  VERBATIM)
add_custom_target(talvenor_movie_file ALL DEPENDS ${TALVENOR_MOVIE_SWF})
