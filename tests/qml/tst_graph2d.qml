import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import org.norvane 1.0

TestCase {
    id: testCase
    name: "Graph2DView"
    width: 400
    height: 300
    visible: true
    when: windowShown

    readonly property real ratio: Screen.devicePixelRatio
    readonly property rect firstViewport: Qt.rect(-5, 5, 10, -10)
    property Graph2DView view

    Component { id: newView; Graph2DView { model: PlotsModel {} } }

    function init() {
        view = createTemporaryObject(newView, testCase)
    }

    function addCircle() {
        compare(view.addFunction("x^2+y^2=4"), [])
        pictures.markLastPlot(view.model)
    }

    // The circle's centre and radius are in the item's coordinates.
    function verifyCircle(picture, x, y, radius) {
        const bounds = pictures.marked(picture)
        const penWidth = 3
        fuzzyCompare(bounds.left / ratio, x - radius, penWidth)
        fuzzyCompare(bounds.right / ratio, x + radius, penWidth)
        fuzzyCompare(bounds.top / ratio, y - radius, penWidth)
        fuzzyCompare(bounds.bottom / ratio, y + radius, penWidth)
    }

    function test_pictureFollowsEveryChange() {
        addCircle()
        verifyCircle(pictures.onScreen(view), 50, 50, 20)
        view.width = 300
        view.height = 200
        verifyCircle(pictures.onScreen(view), 150, 100, 40)
        view.translate(30.9, -20.9)
        verifyCircle(pictures.onScreen(view), 180, 80, 40)
        view.scale(2, 100, 100)
        verifyCircle(pictures.onScreen(view), 140, 90, 20)
        view.resetViewport()
        verifyCircle(pictures.onScreen(view), 150, 100, 40)

        view.width = 0
        pictures.onScreen(testCase)
        view.width = 200
        verifyCircle(pictures.onScreen(view), 100, 100, 40)
        view.model.clear()
        compare(pictures.marked(pictures.onScreen(view)).width, 0)
    }

    function test_viewportOutsideAWindow() {
        view = createTemporaryObject(newView, null)
        compare(view.viewport, firstViewport)
        view.translate(10.9, 20.9)
        compare(view.viewport, Qt.rect(-6, 7, 10, -10))
        view.viewport = undefined
        compare(view.viewport, firstViewport)

        view.width = 200
        compare(view.viewport, Qt.rect(-10, 5, 20, -10))
        view.keepAspectRatio = false
        compare(view.viewport, firstViewport)
    }

    function test_zoomingInEnds() {
        view.viewport = Qt.rect(-2, 2, 4, -4)
        for (const [factor, width] of [[0.5, 2], [0.5, 2], [2, 4]]) {
            view.scale(factor, 50, 50)
            compare(view.viewport, Qt.rect(-width / 2, width / 2, width, -width))
        }
    }

    function test_senselessNumbers() {
        addCircle()
        for (const factor of [NaN, Infinity, 0, -1])
            view.scale(factor, 0, 0)
        view.translate(NaN, NaN)
        compare(view.viewport, firstViewport)

        for (const number of [1e308, Infinity, NaN, 1e-320, 0]) {
            view.translate(number, -number)
            view.scale(number, 2e9, -2e9)
            pictures.onScreen(view)
            view.viewport = Qt.rect(number, number, number, -number)
            pictures.onScreen(view)
        }
        view.resetViewport()
        verifyCircle(pictures.onScreen(view), 50, 50, 20)
    }

    function test_settingsShow_data() {
        return ["showGrid", "showMinorGrid", "ticksShown", "minorTicksShown"].map(tag => ({ tag }))
    }
    function test_settingsShow(row) {
        const before = pictures.onScreen(view)
        const flipped = !view[row.tag]
        view[row.tag] = flipped
        compare(view[row.tag], flipped)
        verify(!pictures.same(pictures.onScreen(view), before))
        view[row.tag] = !flipped
        verify(pictures.same(pictures.onScreen(view), before))
    }

    function test_save() {
        const file = pictures.url("plane.png")
        view.height = 50
        addCircle()
        verify(view.save(file))
        compare(pictures.size(pictures.load(file)), Qt.size(100 * ratio, 50 * ratio))

        verify(!view.save("http://localhost/plane.png"))
        verify(!view.save(pictures.url("missing/plane.png")))
        verify(!view.save(pictures.url("plane.unknown")))
        view.height = 0
        verify(!view.save(file))
        verifyCircle(pictures.load(file), 50, 25, 10)
    }
}
