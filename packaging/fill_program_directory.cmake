# Gives the build's program directory PROGRAM what it lacks of the share folder SHARE: the
# configuration files and the demo books, each only when it is not there. Nothing there
# is ever replaced.
foreach(name DFILE.DAT MXSCRN.DAT)
  if(NOT EXISTS ${PROGRAM}/${name})
    file(COPY_FILE ${SHARE}/${name} ${PROGRAM}/${name})
  endif()
endforeach()
if(NOT EXISTS ${PROGRAM}/C/DEMO)
  file(MAKE_DIRECTORY ${PROGRAM}/C)
  file(COPY ${SHARE}/C/DEMO DESTINATION ${PROGRAM}/C)
endif()
