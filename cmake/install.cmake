# cmake --install: both programs into PREFIX/bin (pellan starts the korvel beside it), the
# logo and the examples into PREFIX/share/pellan, every man/*.1 into the manual's section 1.
include(GNUInstallDirs)
foreach(program pellan korvel)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/examples/LOGO.PSC DESTINATION ${CMAKE_INSTALL_DATADIR}/pellan)
file(GLOB example_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.PSC ${PROJECT_SOURCE_DIR}/examples/README.md)
install(FILES ${example_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/pellan/examples)
file(GLOB man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
