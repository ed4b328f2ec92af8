# The carried files and their extraction. The test executable carries the
# resources itself, as Talvenor.exe does, and compares them with the build's
# own files.
talvenor_wine_test(embedded_test
  SOURCES embedded_extract_test.cpp $<TARGET_OBJECTS:talvenor_embedded_rc>
  LIBS talvenor_embedded)
target_compile_definitions(embedded_test PRIVATE
  TALVENOR_TEST_SKIN_ENGINE_DLL="${TALVENOR_SKIN_ENGINE_DLL}"
  TALVENOR_TEST_SKIN_FILE="${TALVENOR_SKIN_FILE}"
  TALVENOR_TEST_MOVIE_SWF="${TALVENOR_MOVIE_SWF}")
# The stand-in engines of the skin tests: one working, one without its entry.
add_dependencies(embedded_test skin_probe skin_probe_noattach)

# The platform's writing whole, its look into a library without loading it,
# and the per-user folder's place.
talvenor_wine_test(platform_files_test SOURCES platform_files_test.cpp LIBS advapi32)
target_compile_definitions(platform_files_test PRIVATE TALVENOR_TEST_SKIN_ENGINE_DLL="${TALVENOR_SKIN_ENGINE_DLL}")
add_dependencies(platform_files_test skin_probe skin_probe_noattach talvenor_skin_engine)
