target_sources(Norvane PRIVATE
    types/builtinmethods.cpp
    types/commands/arguments.cpp
    types/commands/blocks.cpp
    types/commands/commands.cpp
    types/commands/construction.cpp
    types/commands/eigenproblem.cpp
    types/commands/numeric.cpp
    types/commands/predicates.cpp
    types/operations/additionchain.cpp
    types/operations/builders.cpp
    types/operations/densematrix.cpp
    types/operations/matrices.cpp
    types/operations/numbers.cpp
    types/operations/operationtable.cpp
    types/operations/sequences.cpp
    types/operations/wholenumbers.cpp)

# The headers of an imported target count as system headers, so their warnings are not ours.
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
target_link_libraries(Norvane PRIVATE Eigen3::Eigen)

target_sources(Norvane PRIVATE
    types/expressiontype.cpp
    types/typerelations.cpp
    types/checker/applications.cpp
    types/checker/calls.cpp
    types/checker/containers.cpp
    types/checker/effort.cpp
    types/checker/expressiontypechecker.cpp
    types/checker/inference.cpp
    types/checker/readings.cpp
    types/checker/renumbering.cpp
    types/checker/sequences.cpp
    types/checker/storedvalues.cpp
    types/checker/unifier.cpp
    types/operations/signatures.cpp)
