// Shows the messages of the calculator and the graphs as styled text.
.pragma library

// A message is light HTML: it stresses a word with <em>, which styled text knows as <i>, and what it quotes of
// the input is already escaped. No blank of it is merged with the next, so typed text shows as it stands.
function styled(message) {
    return message.replace(/ (?= )/g, "&nbsp;").replace(/<(\/?)em>/g, "<$1i>")
}

function styledLines(messages) {
    return messages.map(styled).join("<br>")
}
