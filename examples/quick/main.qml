// A calculator and two graphs. Drag a graph to move it, turn the wheel to zoom, and
// double-click to go back.

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import org.norvane 1.1
import "messages.js" as Messages

ApplicationWindow {
    // The graph items take no input of their own.
    component GraphMouse: MouseArea {
        property point last

        signal dragged(real dx, real dy)
        signal zoomed(real factor, real x, real y)

        anchors.fill: parent
        onPressed: last = Qt.point(mouse.x, mouse.y)
        onPositionChanged: {
            // The items move by whole pixels, so the fractions are kept for the next step.
            var step = Qt.point(Math.trunc(mouse.x - last.x), Math.trunc(mouse.y - last.y))
            last = Qt.point(last.x + step.x, last.y + step.y)
            dragged(step.x, step.y)
        }
        onWheel: zoomed(Math.pow(0.999, wheel.angleDelta.y), wheel.x, wheel.y)
        onDoubleClicked: parent.resetViewport()
    }

    function showErrors(messages) {
        result.textFormat = Text.StyledText
        result.color = "firebrick"
        result.text = Messages.styledLines(messages)
    }

    function calculate(text) {
        const answer = calculator.execute(text)
        if (answer instanceof Expression) {
            result.textFormat = Text.PlainText
            result.color = palette.windowText
            result.text = "= " + answer.expression
        } else {
            showErrors(answer || calculator.errors)
        }
    }

    function plot(graph, text) {
        const errors = graph.addFunction(text, calculator.variables)
        if (errors.length > 0)
            showErrors(errors)
        else
            calculate(text)
    }

    title: "Norvane"
    width: 1000
    height: 620
    visible: true

    Component.onCompleted: {
        plot(plane, "x^2+y^2=9")
        plot(space, "2*sin(x)*cos(y)")
        plot(plane, input.text)
    }

    Norvane { id: calculator }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        RowLayout {
            TextField {
                id: input
                Layout.fillWidth: true
                focus: true
                selectByMouse: true
                text: "sum(sin(n*x)/n : n=1..4)"
                placeholderText: "2+3, k:=2, k*sin(x) or x*y"
                onAccepted: calculate(text)
            }
            Button {
                text: "Plot in 2D"
                onClicked: plot(plane, input.text)
            }
            Button {
                text: "Plot in 3D"
                onClicked: plot(space, input.text)
            }
            Button {
                text: "Clear graphs"
                onClicked: {
                    plane.model.clear()
                    space.model.clear()
                }
            }
        }

        Label {
            id: result
            Layout.fillWidth: true
            font.pixelSize: 18
            elide: Text.ElideRight
        }

        RowLayout {
            spacing: 10

            Graph2DView {
                id: plane
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                model: PlotsModel {}

                GraphMouse {
                    onDragged: plane.translate(dx, dy)
                    onZoomed: plane.scale(factor, x, y)
                }
            }
            Graph3DView {
                id: space
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                GraphMouse {
                    onDragged: space.rotate(-dx, -dy)
                    onZoomed: space.scale(factor)
                }
            }
        }
    }
}
