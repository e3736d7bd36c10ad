// What the module offers, and how its types work together.

import QtQuick 2.15
import QtTest 1.15
import org.norvane 1.1

TestCase {
    id: testCase
    name: "Module"

    Norvane { id: calculator }
    ListModel { id: otherModel }
    Component { id: plotsModel; PlotsModel {} }
    Component { id: signalSpy; SignalSpy {} }

    function create(type, version = "1.1") {
        return createTemporaryQmlObject(`import org.norvane ${version}; ${type} {}`, testCase)
    }

    function views() {
        return [
            { tag: "plane", type: "Graph2DView", plot: "x->k*x", notifier: "modelHasChanged" },
            { tag: "space", type: "Graph3DView", plot: "(x,y)->k*x", notifier: "modelChanged" }
        ]
    }

    function initTestCase() {
        calculator.insertVariable("k", "7")
    }

    function test_versions() {
        for (const type of ["Norvane", "Expression", "Graph2DView", "PlotsModel", "VariablesModel", "OperatorsModel"])
            verify(create(type, "1.0"), type)
        verify(create("Graph3DView", "1.1"))

        let refusal = ""
        try {
            Qt.createQmlObject("import org.norvane 1.0; Graph3DView {}", testCase)
        } catch (error) {
            refusal = error.message
        }
        verify(refusal.includes("Graph3DView is not a type"), refusal)
    }

    function test_modelsShareTheVariables() {
        const table = create("VariablesModel")
        table.variables = calculator.variables
        const [cell] = table.match(table.index(0, 0), Qt.DisplayRole, "k", 1, Qt.MatchExactly)
        verify(table.setData(table.index(cell.row, 1), "8"))
        compare(calculator.execute("k").value(), 8)

        const plots = create("PlotsModel")
        const plane = 2
        verify(plots.canAddFunction("x->k*x", plane, calculator.variables))
        verify(plots.addFunction("x->k*x", plane).length > 0)
        compare(plots.addFunction("x->k*x", plane, calculator.variables), [])
        compare(plots.rowCount(), 1)
    }

    function test_addFunction_data() { return views() }
    function test_addFunction(row) {
        const view = create(row.type)
        view.model = create("PlotsModel")
        verify(view.addFunction("x+").length > 0)
        verify(view.addFunction(row.plot).length > 0, "k is unknown without the table")
        compare(view.addFunction(row.plot, calculator.variables), [])
        compare(view.model.rowCount(), 1)

        const refusal = "only can add plots to a PlotsModel instance"
        for (const model of [otherModel, null]) {
            view.model = model
            ignoreWarning(refusal)
            compare(view.addFunction(row.plot, calculator.variables), [refusal])
        }
    }

    function test_modelNotifies_data() { return views() }
    function test_modelNotifies(row) {
        const view = create(row.type)
        const changes = createTemporaryObject(signalSpy, testCase, { target: view, signalName: row.notifier })
        const first = plotsModel.createObject(testCase)
        const second = plotsModel.createObject(testCase)
        view.model = first
        view.model = second
        compare(changes.count, 2)

        first.destroy()
        wait(0)
        compare(changes.count, 2)
        second.destroy()
        wait(0)
        compare(changes.count, 3)
        compare(view.model, null)
    }
}
