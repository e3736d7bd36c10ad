// The infix language. Each rule gives the content MathML of what it has read.

%require "3.8"
%language "c++"
%expect 0

// In "(x, y)" the comma shows that x is a bound variable; in "f(x, y)" it does not. LALR tables would mix
// the two up.
%define lr.type ielr

%define api.namespace {Norvane}
%define api.parser.class {Grammar}
%define api.value.type variant
%define api.value.automove
%define parse.error custom

%param {ParseContext& out}

%code requires {
#include "tree/reading/parsecontext.h"
}

%code provides {
namespace Norvane {
/// Gives the next token's number and puts its text, if it has one, into @p value.
int yylex(Grammar::value_type* value, ParseContext& out);
}
}

// The numbers are those of AbstractLexer::ExpressionToken. Messages show the quoted names, in this order.
%token
    END_OF_FILE 0 "end of file"
    PLUS 1 "+"
    MINUS 2 "-"
    TIMES 3 "*"
    ASSIGN 4 ":="
    RANGE 5 ".."
    DIVIDE 6 "/"
    POWER 7 "^"
%token <QString>
    SUPERSCRIPT_POWER 8 "²"
    IDENTIFIER 9 "identifier"
%token
    ARROW 10 "->"
    QUESTION 11 "?"
    COMMA 12 ","
    LEFT_PAREN 13 "("
    RIGHT_PAREN 14 ")"
    LEFT_BRACE 15 "{"
    RIGHT_BRACE 16 "}"
    LEFT_BRACKET 17 "["
    RIGHT_BRACKET 18 "]"
    PIPE 19 "|"
%token <QString>
    VALUE 20 "value"
%token
    EQUAL 21 "="
    LESS 22 "<"
    GREATER 23 ">"
    LESS_EQUAL 24 "<="
    GREATER_EQUAL 25 ">="
    NOT_EQUAL 26 "!="
    COLON 27 ":"
    AT 28 "@"
    COMMENT 29 "//Comment//"
%token <QString>
    STRING 30 "abc"

%nterm <QString> Id
%nterm <Markup> Declaration Expression String Number UniPow Value PrimaryExpression BlockExpression
%nterm <Markup> SubscriptExpression PrimaryExpressionExt FunctionCall FunctionId FBody PipedCall
%nterm <Markup> LambdaExpression Parameters BVars Limits BValue BVarList

// From the loosest to the tightest. tree/writing/parentheses.cpp has to agree with this.
%precedence TO_THE_END
%left "?"
%left "=" "<" ">" "<=" ">=" "!="
%left "+" "-"
%left "*" "/"
%precedence NEGATION
%left "^"
%precedence "|" "²"

%%

Program
    : %empty                                    { out.finish({}); }
    | Declaration                               { out.finish($1); }
    | Expression                                { out.finish($1); }
    ;

Declaration
    : Id ":=" Expression                        { $$ = out.element("declare", out.identifier($1) + $3); }
    ;

Id: "identifier" ;
String: "abc"                                   { $$ = Markup($1); } ;
Number: "value"                                 { $$ = Markup($1); } ;
UniPow: "²"                                     { $$ = Markup($1); } ;

Value
    : Number
    | String
    | Id                                        { $$ = out.identifier($1); }
    ;

PrimaryExpression
    : Value
    | BlockExpression
    ;

BlockExpression
    : Id "{" "}"                                { $$ = out.block($1, {}); }
    | Id "{" Parameters "}"                     { $$ = out.block($1, $3); }
    ;

PrimaryExpressionExt
    : "(" Expression ")"                        { $$ = $2; }
    | PrimaryExpression
    | SubscriptExpression
    | FunctionCall
    ;

SubscriptExpression
    : PrimaryExpressionExt "[" Expression "]"   { $$ = out.apply("selector", $3 + $1); }
    ;

FunctionId
    : "(" Expression ")"                        { $$ = $2; }
    | Id                                        { $$ = out.callee($1); }
    ;

FunctionCall
    : FunctionId "(" FBody ")"                  { $$ = out.call($1, $3); }
    | FunctionId "(" ")"                        { $$ = out.call($1, {}); }
    ;

FBody
    : Parameters
    | Parameters ":" BVars                      { $$ = $3 + $1; }
    | Parameters ":" BVars "=" Limits           { $$ = $3 + $5 + $1; }
    | Parameters ":" BVars "@" Expression       { $$ = $3 + out.element("domainofapplication", $5) + $1; }
    ;

Limits
    : PrimaryExpressionExt ".." PrimaryExpressionExt
        { $$ = out.element("uplimit", $3) + out.element("downlimit", $1); }
    ;

Parameters
    : Expression
    | Parameters "," Expression                 { $$ = $1 + $3; }
    ;

PipedCall
    : Expression "|" FunctionId                 { $$ = out.call($3, $1); }
    | Expression "|" LambdaExpression           { $$ = out.call($3, $1); }
    ;

LambdaExpression
    : BVars "->" Expression %prec TO_THE_END    { $$ = out.element("lambda", $1 + $3); }
    ;

BVars
    : BValue
    | "(" BVarList ")"                          { $$ = $2; }
    ;

BVarList
    : BValue "," BValue                         { $$ = $1 + $3; }
    | BVarList "," BValue                       { $$ = $1 + $3; }
    ;

BValue
    : Id                                        { $$ = out.element("bvar", out.identifier($1)); }
    ;

Expression
    : PrimaryExpressionExt
    | PipedCall
    | LambdaExpression
    | FunctionId PrimaryExpression              { $$ = out.call($1, $2); }
    | Number PrimaryExpressionExt               { $$ = out.apply("times", $1 + $2); }
    | Expression UniPow                         { $$ = out.apply("power", $1 + $2); }
    | Expression "^" Expression                 { $$ = out.chain("power", $1, $3); }
    | "-" Expression %prec NEGATION             { $$ = out.apply("minus", $2); }
    | Expression "*" Expression                 { $$ = out.chain("times", $1, $3); }
    | Expression "/" Expression                 { $$ = out.chain("divide", $1, $3); }
    | Expression "+" Expression                 { $$ = out.chain("plus", $1, $3); }
    | Expression "-" Expression                 { $$ = out.chain("minus", $1, $3); }
    | Expression "=" Expression                 { $$ = out.apply("eq", $1 + $3); }
    | Expression "!=" Expression                { $$ = out.apply("neq", $1 + $3); }
    | Expression "<" Expression                 { $$ = out.apply("lt", $1 + $3); }
    | Expression "<=" Expression                { $$ = out.apply("leq", $1 + $3); }
    | Expression ">" Expression                 { $$ = out.apply("gt", $1 + $3); }
    | Expression ">=" Expression                { $$ = out.apply("geq", $1 + $3); }
    | Expression "?" Expression                 { $$ = out.piece($1, $3); }
    | "?" Expression %prec TO_THE_END           { $$ = out.element("otherwise", $2); }
    ;
