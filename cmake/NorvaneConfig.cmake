# find_package(Norvane) gives Norvane::Core, Norvane::Plot, Norvane::Gui and Norvane::Widgets.
# find_package(Norvane COMPONENTS Core) gives the first alone and needs none of Qt's GUI modules.

include(CMakeFindDependencyMacro)

find_dependency(Qt5 5.15 COMPONENTS Core)
include(${CMAKE_CURRENT_LIST_DIR}/NorvaneCoreTargets.cmake)

if(NOT Norvane_FIND_COMPONENTS STREQUAL "Core")
    find_dependency(Qt5Widgets 5.15)
    include(${CMAKE_CURRENT_LIST_DIR}/NorvanePlotTargets.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/NorvaneGuiTargets.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/NorvaneWidgetsTargets.cmake)
endif()
