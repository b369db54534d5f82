# cmake --install: both programs into PREFIX/bin (pellan starts the korvel beside it), korvel's
# plot module into PREFIX/LIBDIR/korvel, the logo and the examples folder with all it holds (schematics, value file, key scripts,
# pictures) into PREFIX/share/pellan, every man/*.1 into the manual's section 1, and the
# editor's desktop entry and icon.
include(GNUInstallDirs)
# The programs are stripped unless the install is told otherwise
# (cmake -DCMAKE_INSTALL_DO_STRIP=0 -P build/cmake_install.cmake): the debug information
# is most of their size and serves only the build folder.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP TRUE)\nendif()")
foreach(program pellan korvel)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET korvel_plot)  # the plot module, which korvel looks for in LIBDIR/korvel
  install(TARGETS korvel_plot LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/korvel)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/examples/LOGO.PSC DESTINATION ${CMAKE_INSTALL_DATADIR}/pellan)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pellan/examples
        USE_SOURCE_PERMISSIONS)
file(GLOB man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/pellan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/pellan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
