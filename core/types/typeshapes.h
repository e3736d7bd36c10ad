#pragma once

#include <norvane/expressiontype.h>

#include <algorithm>
#include <initializer_list>

// Short names for building types and for telling their forms apart.

namespace Norvane::TypeShapes {

inline ExpressionType number()
{
    return ExpressionType(ExpressionType::Value);
}

inline ExpressionType boolean()
{
    return ExpressionType(ExpressionType::Bool);
}

inline ExpressionType vectorOf(const ExpressionType& element, int size = -1)
{
    return ExpressionType(ExpressionType::Vector, element, size);
}

inline ExpressionType listOf(const ExpressionType& element)
{
    return ExpressionType(ExpressionType::List, element, 0);
}

inline ExpressionType matrixOf(const ExpressionType& entry, int rows = -1, int columns = -2)
{
    return ExpressionType(ExpressionType::Matrix, vectorOf(entry, columns), rows);
}

/// The type of a function: those of its parameters, then that of its result.
inline ExpressionType signature(std::initializer_list<ExpressionType> types)
{
    ExpressionType lambda(ExpressionType::Lambda);
    for (const ExpressionType& type : types)
        lambda.addParameter(type);
    return lambda;
}

inline bool hasSize(const ExpressionType& type)
{
    return type.type() == ExpressionType::Vector || type.type() == ExpressionType::Matrix;
}

/// Whether @p type leaves some type or size open.
inline bool hasVariables(const ExpressionType& type)
{
    return type.type() == ExpressionType::Any || (hasSize(type) && type.size() < 0)
           || std::any_of(type.parameters().begin(), type.parameters().end(), hasVariables);
}

/// Whether @p parameter stands for any number of arguments: of the type that it contains, or of any type.
inline bool isVariadic(const ExpressionType& parameter)
{
    return parameter.type() == ExpressionType::Any && parameter.anyValue() <= 0;
}

inline int parameterCount(const ExpressionType& function)
{
    return function.parameters().size() - 1;
}

inline bool takesAnyCount(const ExpressionType& function)
{
    return function.type() == ExpressionType::Lambda && parameterCount(function) > 0
           && isVariadic(function.parameters().first());
}

/// The parameter of @p function that takes the argument at @p index.
inline const ExpressionType& parameterFor(const ExpressionType& function, int index)
{
    return function.parameters().at(index < parameterCount(function) ? index : 0);
}

} // namespace Norvane::TypeShapes
