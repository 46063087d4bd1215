# cmake -DBUILD=<build folder> -DPREFIX=<folder> -P install_prefix.cmake: a fresh `cmake --install` into
# PREFIX, so nothing a former install left there can stand in for a file this one forgot.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY)
