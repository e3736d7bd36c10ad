// Shows the messages of the calculator and the graphs as styled text.
.pragma library

// A message stresses a word with <em>, which styled text knows as <i>, and may quote what the user typed.
// That is shown as it stands: its markup characters are escaped, and no blank of it is merged with the next.
function styled(message) {
    const escaped = message.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    return escaped.replace(/ (?= )/g, "&nbsp;").replace(/&lt;em&gt;(.*?)&lt;\/em&gt;/g, "<i>$1</i>")
}

function styledLines(messages) {
    return messages.map(styled).join("<br>")
}
