import QtQuick 2.15
import QtTest 1.15
import org.norvane 1.0

TestCase {
    id: testCase
    name: "Calculator"

    property Norvane calculator

    Component { id: newCalculator; Norvane {} }
    VariablesModel { id: withoutTable }
    SignalSpy { id: modeChanges; target: calculator; signalName: "isCalculateChanged" }

    function init() {
        calculator = createTemporaryObject(newCalculator, testCase)
    }

    function verifyFailed(result, reason) {
        compare(result, undefined)
        verify(!calculator.isCorrect)
        verify(calculator.errors.join().includes(reason), calculator.errors.join())
    }

    function test_values_data() {
        return [
            { tag: "2+3", text: "5", value: 5 },
            { tag: "1<2", text: "true", value: true },
            { tag: "\"ab\"", text: "\"ab\"", value: "ab" },
            { tag: "vector{1,2}/2", text: "vector { 0.5, 1 }", value: [0.5, 1] }
        ]
    }
    function test_values(row) {
        calculator.calculate = true
        const result = calculator.execute(row.tag)
        calculator.execute("0")
        verify(result.isCorrect)
        compare(result.errors(), [])
        compare(result.expression, row.text)
        compare(result.value(), row.value)
    }

    function test_modes() {
        modeChanges.clear()
        calculator.calculate = false
        compare(calculator.execute("x+x").expression, "2*x")
        calculator.calculate = true
        verifyFailed(calculator.execute("x+x"), "'x'")
        compare(modeChanges.count, 1)
    }

    function test_symbols() {
        calculator.insertVariable("k", "2")
        compare(calculator.simplify("k+k+k").expression, "3*k")
        compare(calculator.dependenciesToLambda("x+k*y"), "(x, y)->x+k*y")
    }

    function test_syntaxErrorsComeBackAsMessages() {
        for (const messages of [calculator.execute("2+"), calculator.simplify("2+")]) {
            compare(messages.length, 1)
            compare(typeof messages[0], "string")
        }
    }

    function test_executeFunc_data() {
        return [
            { tag: "number", f: "x->x*x", args: [2], value: 4 },
            { tag: "order", f: "(a,b)->a-b", args: [5, 3], value: 2 },
            { tag: "formula", f: "x->x*x", args: ["1+2"], value: 9 },
            { tag: "array", f: "l->sum(x:x@l)", args: [[1, 2, 3]], value: 6 },
            { tag: "boolean", f: "b->piecewise{b?1,?2}", args: [false], value: 2 },
            { tag: "recursion", f: "n->piecewise{n>1?n*f(n-1),?1}", args: [5], value: 120 },
            { tag: "no function", f: "3", args: [], reason: "Could not call 'f'" },
            { tag: "too few", f: "(a,b)->a-b", args: [1], reason: "Should have 2" },
            { tag: "too many", f: "x->x", args: [1, 2], reason: "Should have 1" },
            { tag: "wrong type", f: "x->sin(x)", args: [[1]], reason: "" },
            { tag: "undefined", f: "x->x", args: [undefined], reason: "" },
            { tag: "null in an array", f: "x->x", args: [[null, {}]], reason: "" },
            { tag: "object", f: "x->x*x", args: [withoutTable], reason: "" },
            { tag: "broken formula", f: "x->x", args: ["1+"], reason: "" },
            { tag: "unknown name in the body", f: "x->x+y", args: [1], reason: "'y'" }
        ]
    }
    function test_executeFunc(row) {
        calculator.insertVariable("f", row.f)
        const result = calculator.executeFunc("f", row.args)
        if ("value" in row)
            compare(result.value(), row.value)
        else
            verifyFailed(result, row.reason)
        compare(calculator.execute("(x->x+1)(1)").value(), 2)
    }

    function test_executeFuncOfUnknownName() {
        compare(calculator.executeFunc("f", [2]), undefined)
        compare(calculator.errors, [])
    }

    function test_refusedValueLeavesTheOldOne() {
        for (const text of ["2+", "", "k+1"]) {
            calculator.insertVariable("k", "1")
            compare(calculator.errors, [])
            calculator.insertVariable("k", text)
            compare(calculator.errors.length, 1, text)
            compare(calculator.execute("k").value(), 1)
            calculator.insertVariable("k", text)
        }
    }

    function test_unusedVariableName() {
        const names = []
        while (names.length < 51) {
            names.push(calculator.unusedVariableName())
            calculator.insertVariable(names[names.length - 1], "1")
        }
        // e and i are constants.
        compare(names.slice(0, 26).join(""), "abcdfghjklmnopqrstuvwxyz" + "za" + "zb")
        compare(names.slice(-2), ["zz", "zza"])

        calculator.removeVariable("c")
        calculator.removeVariable("c")
        compare(calculator.unusedVariableName(), "c")
    }

    function test_replacedTable() {
        const other = createTemporaryObject(newCalculator, testCase)
        other.variables = calculator.variables
        calculator.insertVariable("a", "3")
        compare(other.execute("a").value(), 3)

        other.variables = withoutTable.variables
        compare(other.unusedVariableName(), "a")
        other.removeVariable("a")
        compare(calculator.execute("a").value(), 3)
    }
}
