import QtQuick 2.15
import QtTest 1.15
import org.norvane 1.1
import "../../examples/quick/messages.js" as Messages

// The error line of the Qt Quick example.
TestCase {
    name: "QuickExample"

    Norvane { id: calculator }
    Text { id: shown; textFormat: Text.StyledText; font.pixelSize: 18 }
    Text { id: plain; textFormat: Text.PlainText; font.pixelSize: 18 }
    Text { id: styledByHand; textFormat: Text.StyledText; font.pixelSize: 18 }

    function verifyLooksAlike(twin, what) {
        compare(shown.lineCount, twin.lineCount, what)
        compare(shown.implicitWidth, twin.implicitWidth, what)
        compare(shown.implicitHeight, twin.implicitHeight, what)
    }

    // As main.qml shows what the calculator says.
    function messagesFor(text) {
        return calculator.execute(text) || calculator.errors
    }

    function verifyShownAsTyped(typed) {
        const input = "\"" + typed + "\"+1"
        const quoting = messagesFor(input).filter(message => message.startsWith("Could not solve"))
        compare(quoting.length, 1, typed)
        shown.text = Messages.styledLines(quoting)
        plain.text = "Could not solve '" + input + "'"
        verifyLooksAlike(plain, typed)
    }

    function test_typedTextShowsAsItStands() {
        verifyShownAsTyped("<i>big</i> <font color='red' size='7'>red</font>")
        const pieces = ["<em>", "</em>", "<i>", "</i>", "<font color='red' size='7'>", "</font>", "<br>", "<b>",
                        "<h1>", "<s>", "<pre>", "<img src='x.png'>", "<a href='x'>", "&amp;", "&lt;", "&nbsp;",
                        "&", "<", ">", "x<y", " ", "  ", "'", "sin(x)"]
        let seed = 7
        const random = count => (seed = seed * 16807 % 2147483647) % count
        for (let round = 0; round < 200; ++round) {
            let typed = ""
            for (let count = 1 + random(6); count > 0; --count)
                typed += pieces[random(pieces.length)]
            verifyShownAsTyped(typed)
        }
    }

    function test_messagesKeepTheirOwnEmphasis() {
        shown.text = Messages.styledLines(["<em>sin</em> requires 1 parameters",
                                           "Cannot have <em>&lt;b&gt;x&lt;/b&gt;</em> in this place"])
        styledByHand.text = "<i>sin</i> requires 1 parameters<br>Cannot have <i>&lt;b&gt;x&lt;/b&gt;</i> in this place"
        verifyLooksAlike(styledByHand, shown.text)
        compare(shown.lineCount, 2)
    }
}
