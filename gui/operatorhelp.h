#pragma once

#include <norvane/operator.h>

/// The operators that users can call are the types from 1 up to this.
constexpr int callableOperatorCount = Norvane::Operator::transpose;

struct OperatorHelp
{
    Norvane::Operator::OperatorType type;
    /// Not yet translated.
    const char* description;
    /// An expression in x; null where applying the operator to x is example enough.
    const char* example = nullptr;
};

/// Null unless @p type is that of an operator that users can call.
const OperatorHelp* operatorHelp(int type);
