target_sources(Norvane PRIVATE
    analyzer/analyzer.cpp
    analyzer/boundingiterator.cpp
    analyzer/calculate.cpp
    analyzer/calls.cpp
    analyzer/derivative.cpp
    analyzer/equations.cpp
    analyzer/evaluate.cpp
    analyzer/importqmetaobject.cpp
    analyzer/names.cpp
    analyzer/polynomial.cpp
    analyzer/providederivative.cpp
    analyzer/rootfinder.cpp
    analyzer/run.cpp
    analyzer/simplify.cpp
    analyzer/substituteexpression.cpp
    analyzer/sums.cpp
    analyzer/transformation.cpp)
