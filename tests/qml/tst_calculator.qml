import QtQuick 2.15
import QtTest 1.15
import org.norvane 1.0

TestCase {
    id: testCase
    name: "Calculator"

    property Norvane calculator

    Component { id: newCalculator; Norvane {} }
    VariablesModel { id: withoutTable }
    VariablesModel { id: table }
    SignalSpy { id: modeChanges; target: calculator; signalName: "isCalculateChanged" }
    Component {
        id: follower
        QtObject {
            property Norvane source
            property var table: source.variables
            property int updates: 0
            onTableChanged: ++updates
        }
    }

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
            { tag: "undefined", f: "x->x", args: [undefined], reason: "argument 1 of 'f'" },
            { tag: "null in an array", f: "x->x", args: [[null, {}]], reason: "argument 1 of 'f'" },
            { tag: "object", f: "x->x*x", args: [withoutTable], reason: "" },
            { tag: "broken formula", f: "(a,b)->a", args: [1, "1+"], reason: "argument 2 of 'f'" },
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

    function test_argumentFailureSaysWhich_data() {
        return [
            { tag: "syntax", args: [1, "1+"], reasons: ["Unexpected token end of file"] },
            { tag: "type", args: ["vector{1}+list{2}", 1], reasons: ["Could not find a type that unifies 'plus'",
                                                                      "Could not solve 'vector { 1 }+list { 2 }'"] },
            { tag: "unknown name", args: [1, "y"], reasons: ["Unknown identifier: 'y'"] },
            { tag: "nothing", args: [undefined, 1], reasons: ["Cannot calculate an empty expression"] }
        ]
    }
    function test_argumentFailureSaysWhich(row) {
        calculator.insertVariable("f", "(a,b)->a+b")
        compare(calculator.executeFunc("f", row.args), undefined)
        const failed = row.args[0] === 1 ? 2 : 1
        compare(calculator.errors, row.reasons.concat(["Could not work out argument " + failed + " of 'f'"]))
    }

    function test_callsQuoteTheNameAsText() {
        for (const name of ["a<b", "a", "b"])
            calculator.insertVariable(name, "1")
        compare(calculator.executeFunc("a<b", []), undefined)
        compare(calculator.errors, ["Could not call 'a&lt;b'"])
        calculator.insertVariable("f", "(a,b)->a+b")
        compare(calculator.executeFunc("f", ["\"<i>\"+1", 2]), undefined)
        compare(calculator.errors, ["Could not find a type that unifies 'plus'",
                                    "Could not solve '&quot;&lt;i&gt;&quot;+1'",
                                    "Could not work out argument 1 of 'f'"])
    }

    // Every name of the table with its value.
    function tableText() {
        table.variables = calculator.variables
        const entries = []
        for (let row = 0; row < table.rowCount(); ++row)
            entries.push(table.data(table.index(row, 0)) + " := " + table.data(table.index(row, 1)))
        return entries.sort().join("; ")
    }

    function test_argumentsLeaveTheTable() {
        // Each piece of an argument list with the value it should pass, or none if it cannot.
        const pieces = [
            { argument: 3, value: 3 },
            { argument: "2+2", value: 4 },
            { argument: "f:=5", value: 5 },
            { argument: "k:=7", value: 7 },
            { argument: "a:=6", value: 6 },
            { argument: "a+1", value: 2 },
            { argument: "k", value: undefined },
            { argument: "1+", value: undefined },
            { argument: ["k:=2"], value: undefined }
        ]
        calculator.calculate = true
        calculator.insertVariable("a", "1")
        calculator.insertVariable("f", "(x, y)->x*10+y")
        const before = tableText()
        // The products stay below 2^53, where numbers are exact.
        let seed = 13
        const random = count => (seed = seed * 16807 % 2147483647) % count
        const seen = new Set()

        for (let round = 0; round < 300; ++round) {
            const chosen = []
            for (let count = 1 + random(3); count > 0; --count)
                chosen.push(pieces[random(pieces.length)])
            const args = chosen.map(piece => piece.argument)
            const values = chosen.map(piece => piece.value)
            const callable = values.length === 2 && !values.includes(undefined)

            const result = calculator.executeFunc("f", args)
            const what = JSON.stringify(args)
            seen.add(what)
            if (callable) {
                verify(result, what + calculator.errors)
                compare(result.value(), values[0] * 10 + values[1], what)
            }
            else
                compare(result, undefined, what)
            compare(tableText(), before, what)
        }
        verify(seen.size > 100, seen.size)
    }

    function test_callsLeaveTheTable() {
        // Random tables whose names and values may declare, and random calls of every name in them.
        const names = ["f", "g", "v", "w", "g:=5", "a<b", "h(1)"]
        const values = ["x->x*2", "x->g(x)+1", "(x, y)->x+y", "w:=3", "g", "list{1, 2}", "x->f(x)", "7"]
        const args = [3, "2+2", "w:=7", "g:=x->0", "f:=5", [1, 2], "w", "g(1)"]
        let seed = seeds.of(29)
        const random = count => (seed = (seed * 16807 + 1) % 2147483647) % count
        calculator.calculate = true

        for (let round = 0; round < 40; ++round) {
            calculator.variables = withoutTable.variables
            for (let count = 1 + random(5); count > 0; --count)
                calculator.insertVariable(names[random(names.length)], values[random(values.length)])
            const before = tableText()
            for (let call = 0; call < 10; ++call) {
                const name = names[random(names.length)]
                const chosen = []
                for (let count = random(3); count > 0; --count)
                    chosen.push(args[random(args.length)])
                const result = calculator.executeFunc(name, chosen)
                const what = name + JSON.stringify(chosen) + " over " + before
                compare(tableText(), before, what)
                if (result && name === "f" && chosen.length === 1 && chosen[0] === 3)
                    verify([6, 7].includes(result.value()), what + " gave " + result.value())
            }
        }

        // A function that calls another, whose value is read from the table as it is.
        calculator.variables = withoutTable.variables
        calculator.insertVariable("g", "x->x*2")
        calculator.insertVariable("f", "x->g(x)+1")
        compare(calculator.executeFunc("f", [3]).value(), 7)
        calculator.insertVariable("v", "w:=3")
        compare(calculator.executeFunc("v", []), undefined)
        compare(calculator.execute("w"), undefined)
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

    function test_bindingsFollowTheTable() {
        const other = createTemporaryObject(newCalculator, testCase)
        const watcher = createTemporaryObject(follower, testCase, { source: other })
        const updates = watcher.updates
        other.variables = calculator.variables
        compare(watcher.updates, updates + 1)
        other.variables = calculator.variables
        compare(watcher.updates, updates + 1)
        other.variables = withoutTable.variables
        compare(watcher.updates, updates + 2)
    }
}
