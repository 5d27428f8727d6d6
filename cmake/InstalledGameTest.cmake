# Installs the built game into a fresh prefix and starts it from there, headless, with no content folder
# in the working directory and no content path in the environment: the installed game must find the
# content installed beside it. Run by ctest with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
file(MAKE_DIRECTORY "${PREFIX}/run")
# An install writes its list of files into the build folder; the player's own install keeps its list, so
# that uninstalling removes what it put in place.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
  file(RENAME "${manifest}" "${manifest}.kept")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
file(REMOVE "${manifest}")
if(EXISTS "${manifest}.kept")
  file(RENAME "${manifest}.kept" "${manifest}")
endif()
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed (${installed})")
endif()
foreach(file bin/diceworlds share/diceworlds/content/remote_config.json share/applications/diceworlds.desktop
             share/icons/hicolor/scalable/apps/diceworlds.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install holds no ${file}")
  endif()
endforeach()

set(ENV{DICEWORLDS_CONTENT_DIR} "")
execute_process(COMMAND "${PREFIX}/bin/diceworlds" --help WORKING_DIRECTORY "${PREFIX}/run"
                OUTPUT_VARIABLE help RESULT_VARIABLE helped)
file(REAL_PATH "${PREFIX}/share/diceworlds/content" content)
string(FIND "${help}" "${content}" found)
if(NOT helped EQUAL 0 OR found EQUAL -1)
  message(FATAL_ERROR "the installed game does not read its content from ${content}:\n${help}")
endif()

execute_process(COMMAND "${PREFIX}/bin/diceworlds" --headless --autoplay --seed 7 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}/run" OUTPUT_VARIABLE played ERROR_VARIABLE errors
                RESULT_VARIABLE result TIMEOUT 240)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game failed to play (${result}):\n${played}\n${errors}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
