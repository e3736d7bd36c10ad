#pragma once

namespace Norvane {

class BuiltinMethods;

/// Inserts the commands that every Analyzer knows: vector, matrix, range, eigenvalues and the rest.
void insertCommands(BuiltinMethods& table);

} // namespace Norvane
