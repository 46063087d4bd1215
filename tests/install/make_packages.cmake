# cmake -DCPACK=<cpack> -DBUILD=<build folder> -DOUT=<folder> -P make_packages.cmake: the Debian packages,
# made afresh into OUT, so that no package of an earlier run can stand in for one this run failed to make.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD}
    COMMAND_ERROR_IS_FATAL ANY)
