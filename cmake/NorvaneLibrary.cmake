include(CMakePackageConfigHelpers)
include(GenerateExportHeader)
include(GNUInstallDirs)

# norvane_add_library(<target> COMPONENT <name> EXPORT_HEADER <path>)
#
# Declares the shared library <target>, known to its users as Norvane::<name>. What lies under
# include/ in the calling folder is public and installed; <path> is the generated header that defines
# NORVANE_<NAME>_EXPORT. Private headers are included by their path from the calling folder.
function(norvane_add_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT;EXPORT_HEADER" "")
    set(source_headers ${CMAKE_CURRENT_SOURCE_DIR}/include)
    set(generated_headers ${CMAKE_CURRENT_BINARY_DIR}/include)

    # The public headers are listed as sources so that moc sees them.
    file(GLOB_RECURSE public_headers CONFIGURE_DEPENDS ${source_headers}/*.h)
    add_library(${target} SHARED ${public_headers})
    add_library(Norvane::${arg_COMPONENT} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        EXPORT_NAME ${arg_COMPONENT}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH $ORIGIN
        VERIFY_INTERFACE_HEADER_SETS ON)

    generate_export_header(${target}
        BASE_NAME NORVANE_${arg_COMPONENT}
        EXPORT_FILE_NAME ${generated_headers}/${arg_EXPORT_HEADER})
    target_sources(${target} PUBLIC FILE_SET HEADERS
        BASE_DIRS ${source_headers} ${generated_headers}
        FILES ${public_headers} ${generated_headers}/${arg_EXPORT_HEADER})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_features(${target} PUBLIC cxx_std_17)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

    install(TARGETS ${target} EXPORT Norvane${arg_COMPONENT}Targets
        FILE_SET HEADERS
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(EXPORT Norvane${arg_COMPONENT}Targets
        NAMESPACE Norvane::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Norvane)
endfunction()

# Installs what find_package(Norvane) looks for.
function(norvane_install_package)
    set(version_file ${PROJECT_BINARY_DIR}/NorvaneConfigVersion.cmake)
    write_basic_package_version_file(${version_file} COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/NorvaneConfig.cmake ${version_file}
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Norvane)
endfunction()
