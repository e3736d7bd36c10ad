// Loads the README's graph, and ends with success if that has its plot.

import QtQuick 2.15

Loader {
    source: "graph.qml"

    Timer {
        interval: 0
        running: true
        onTriggered: Qt.exit(parent.item && parent.item.model.rowCount() === 1 ? 0 : 1)
    }
}
