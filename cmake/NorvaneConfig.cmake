# find_package(Norvane) gives Norvane::Core, Norvane::Plot, Norvane::Gui and Norvane::Widgets.
# find_package(Norvane COMPONENTS Core) gives the first alone and needs none of Qt's GUI modules.

include(CMakeFindDependencyMacro)

find_dependency(Qt5 5.15 COMPONENTS Core)
include(${CMAKE_CURRENT_LIST_DIR}/NorvaneCoreTargets.cmake)
