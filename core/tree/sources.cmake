target_sources(Norvane PRIVATE
    tree/abstractexpressiontransformer.cpp
    tree/binding.cpp
    tree/expression.cpp
    tree/treeutils.cpp
    tree/variables.cpp
    tree/variants.cpp
    tree/nodes/apply.cpp
    tree/nodes/composite.cpp
    tree/nodes/container.cpp
    tree/nodes/leaves.cpp
    tree/nodes/number.cpp
    tree/nodes/operator.cpp
    tree/nodes/sequences.cpp
    tree/reading/mathmlcontentreader.cpp
    tree/reading/xmldocument.cpp)

find_package(BISON 3.8 REQUIRED)
set(grammar_folder ${CMAKE_CURRENT_BINARY_DIR}/grammar)
file(MAKE_DIRECTORY ${grammar_folder})
bison_target(Grammar tree/reading/grammar.y ${grammar_folder}/grammar.cpp
    DEFINES_FILE ${grammar_folder}/grammar.h
    COMPILE_FLAGS -Wall)
set_source_files_properties(${BISON_Grammar_OUTPUTS} PROPERTIES SKIP_AUTOGEN ON)
# GCC cannot see that the generated parser destroys only the values that it has made.
set_source_files_properties(${BISON_Grammar_OUTPUT_SOURCE} PROPERTIES
    COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
target_include_directories(Norvane PRIVATE ${grammar_folder})

target_sources(Norvane PRIVATE
    ${BISON_Grammar_OUTPUTS}
    tree/translations.cpp
    tree/reading/abstractlexer.cpp
    tree/reading/explexer.cpp
    tree/reading/expressionparser.cpp
    tree/reading/expressionstream.cpp
    tree/reading/mathmlpresentationlexer.cpp
    tree/reading/pendingstatement.cpp
    tree/reading/parsecontext.cpp
    tree/writing/diagnostics.cpp
    tree/writing/expressionwriter.cpp
    tree/writing/htmlwriter.cpp
    tree/writing/infixwriter.cpp
    tree/writing/mathmlcontentwriter.cpp
    tree/writing/mathmlpresentationwriter.cpp
    tree/writing/numbertext.cpp
    tree/writing/parentheses.cpp
    tree/writing/richtext.cpp)
