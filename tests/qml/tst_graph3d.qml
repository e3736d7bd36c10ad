import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import org.norvane 1.1

TestCase {
    id: testCase
    name: "Graph3DView"
    width: 400
    height: 300
    visible: true
    when: windowShown

    property Graph3DView view

    Component {
        id: newView

        Graph3DView {
            signal saveRequested(url file)

            width: 200
            height: 200
            onSaveRequested: save(file)
        }
    }
    Component { id: newModel; PlotsModel {} }
    Component { id: newWindow; Window { width: 200; height: 200; visible: true } }
    SignalSpy { id: frames; target: testCase.Window.window; signalName: "frameSwapped" }

    function init() {
        view = createTemporaryObject(newView, testCase)
    }

    // About the origin, so that it looks round from everywhere.
    function addSphere() {
        compare(view.addFunction("(t,p)->4"), [])
        pictures.markLastPlot(view.model)
    }

    // Seen from 20 units away, the sphere spans a known part of the field of view.
    function verifySphere(picture, fieldOfView = 60) {
        const diameter = view.height * Math.tan(Math.asin(4 / 20)) / Math.tan(fieldOfView * Math.PI / 360)
        const bounds = pictures.marked(picture)
        fuzzyCompare(bounds.width, diameter, 5)
        fuzzyCompare(bounds.height, diameter, 5)
        fuzzyCompare(bounds.x + bounds.width / 2, view.width / 2, 3)
    }

    function verifyNoPlot() {
        compare(pictures.marked(pictures.onScreen(view)).width, 0)
    }

    function test_sphereStaysRound() {
        addSphere()
        verifySphere(pictures.onScreen(view))
        // Wider than any texture on the way.
        view.width = 1e9
        pictures.onScreen(testCase)
        view.width = 400
        verifySphere(pictures.onScreen(view))
        view.height = 300
        view.scale(0.5)
        verifySphere(pictures.onScreen(view), 30)
    }

    function test_zPointsUp() {
        compare(view.addFunction("t->vector{0,1,5+sin(t)}"), [])
        pictures.markLastPlot(view.model)
        const bounds = pictures.marked(pictures.onScreen(view))
        verify(bounds.height > 0 && bounds.bottom < view.height / 2, bounds)
    }

    function test_rotation() {
        const first = pictures.onScreen(view)
        view.rotate(10.7, -3.2)
        verify(!pictures.same(pictures.onScreen(view), first))
        view.rotate(-10, 3)
        view.rotate(NaN, 0)
        verify(pictures.same(pictures.onScreen(view), first))
        view.rotate(Infinity, -1e300)
        view.resetViewport()
        verify(pictures.same(pictures.onScreen(view), first))
    }

    function test_pictureFollowsTheModel() {
        const own = view.model
        addSphere()
        verifySphere(pictures.onScreen(view))
        for (const isVisible of [false, true]) {
            own.setData(own.index(0, 0), isVisible, Qt.CheckStateRole)
            compare(pictures.marked(pictures.onScreen(view)).width > 0, isVisible)
        }

        view.model = newModel.createObject(testCase)
        verifyNoPlot()
        addSphere()
        verifySphere(pictures.onScreen(view))
        view.model.destroy()
        wait(0)
        verifyNoPlot()

        view.model = own
        verifySphere(pictures.onScreen(view))
        own.clear()
        verifyNoPlot()
    }

    function test_changesWhileFramesAreDrawn() {
        frames.clear()
        for (let step = 0; step < 60 || frames.count < 30; ++step) {
            view.addFunction(step % 2 ? "(x,y)->sin(x*y)" : "t->vector{sin(t),cos(t),t}")
            view.rotate(7, 3)
            wait(0)
            if (step % 3 === 2)
                view.model.clear()
            if (step % 10 === 9) {
                view.destroy()
                init()
            }
            verify(step < 5000, "frames are drawn")
        }
        view.model.clear()
        addSphere()
        wait(0)
        verifySphere(pictures.onScreen(view))
    }

    function test_moveToAnotherWindow() {
        addSphere()
        pictures.onScreen(view)
        const other = createTemporaryObject(newWindow, testCase)
        view.parent = other.contentItem
        verify(waitForRendering(view))
        verifySphere(pictures.onScreen(view))
    }

    function test_save() {
        const file = pictures.url("space.png")
        view.width = 300
        addSphere()
        view.rotate(20, 10)
        verify(view.save(file))
        verify(pictures.same(pictures.load(file), pictures.onScreen(view)))

        verify(!view.save("http://localhost/space.png"))
        view.width = 0
        verify(!view.save(file))
        view.width = 300
        view.parent = null
        verify(!view.save(file))
        verifySphere(pictures.load(file))
        verify(view.save(pictures.url("space.stl")), "a mesh needs no window")
    }

    // The engine aborts the process if an object is deleted while one of its handlers runs.
    function test_destroyedWhileSaving() {
        const file = pictures.url("last.png")
        Qt.callLater(() => view.destroy())
        view.saveRequested(file)
        tryCompare(testCase, "view", null)
        compare(pictures.size(pictures.load(file)), Qt.size(200, 200))
    }
}
