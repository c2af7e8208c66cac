# What `cmake --install` adds beyond the targets that the helpers install:
# the public headers, the CMake package and the pkg-config file, the default
# configuration, the font licences, and the core library's name in the
# plug-in folder (the Java binding opens it there).
include(CMakePackageConfigHelpers)

install(TARGETS veskora_headers EXPORT VeskoraTargets)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/veskora DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VeskoraTargets NAMESPACE Veskora:: DESTINATION ${VESKORA_INSTALL_CMAKEDIR})

set(VESKORA_INSTALL_CONFIGDIR ${CMAKE_INSTALL_DATADIR}/veskora)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VeskoraConfig.cmake.in
  ${CMAKE_BINARY_DIR}/VeskoraConfig.cmake
  INSTALL_DESTINATION ${VESKORA_INSTALL_CMAKEDIR}
  PATH_VARS VESKORA_INSTALL_PLUGINDIR VESKORA_INSTALL_CONFIGDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VeskoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VeskoraConfig.cmake ${CMAKE_BINARY_DIR}/VeskoraConfigVersion.cmake
  DESTINATION ${VESKORA_INSTALL_CMAKEDIR})

# The .pc file finds its prefix from its own place, so any --prefix works.
set(VESKORA_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH VESKORA_PKGCONFIG_TO_PREFIX /${VESKORA_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" VESKORA_PKGCONFIG_TO_PREFIX "${VESKORA_PKGCONFIG_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/veskora.pc.in ${CMAKE_BINARY_DIR}/veskora.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/veskora.pc DESTINATION ${VESKORA_INSTALL_PKGCONFIGDIR})

install(FILES ${CMAKE_SOURCE_DIR}/config/default.xml DESTINATION ${VESKORA_INSTALL_CONFIGDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veskora)

# A link, not a copy: the loader then knows the two names as one library and
# loads it once. Opened first under the plug-in folder's name, the core takes
# $ORIGIN from there, so it also looks for its libraries one step up.
if(TARGET Tolvane)
  set_property(TARGET Tolvane APPEND PROPERTY INSTALL_RPATH "${VESKORA_PLUGIN_RPATH}")
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VESKORA_INSTALL_PLUGINDIR}\")
    file(MAKE_DIRECTORY \"\${dir}\")
    message(STATUS \"Installing: \${dir}/$<TARGET_FILE_NAME:Tolvane>\")
    file(CREATE_LINK \"${_veskora_plugin_to_lib}/$<TARGET_FILE_NAME:Tolvane>\"
      \"\${dir}/$<TARGET_FILE_NAME:Tolvane>\" SYMBOLIC)")
endif()
