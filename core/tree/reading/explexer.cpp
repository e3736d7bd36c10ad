#include <norvane/explexer.h>

#include "tree/reading/numberelement.h"
#include <norvane/norvaneutils.h>

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

constexpr int longestOperator = 2;

bool isSpace(QChar c)
{
    return c.isSpace();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSuperscript(QChar c)
{
    return c.decompositionTag() == QChar::Super;
}

bool continuesName(QChar c)
{
    // Superscript digits are numbers too, but they decompose.
    return c.isLetter() || c == u'_' || (c.isNumber() && c.decompositionTag() == QChar::NoDecomposition);
}

/// Where @p text holds a character that XML cannot carry, which would make the markup of a string unreadable:
/// a control character other than tab, line feed and carriage return, U+FFFE, U+FFFF, or half of a surrogate
/// pair. -1 if there is none.
int unwritableInXml(QStringView text)
{
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        const bool isControl = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        if (isControl || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
            return i;
    }
    return -1;
}

/// The name of a character by its number, as U+000B.
QString codePoint(uint code)
{
    return QLatin1String("U+") + QString::number(code, 16).toUpper().rightJustified(4, u'0');
}

/// Null for a character that stands for itself.
const char* referenceFor(QChar c)
{
    switch (c.unicode()) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'\'':
        return "&apos;";
    case u'"':
        return "&quot;";
    case u'\r':
        return "&#13;";
    default:
        return nullptr;
    }
}

} // namespace

ExpLexer::ExpLexer(const QString& source)
    : AbstractLexer(source)
{
}

void ExpLexer::appendLine(const QString& line)
{
    m_source += line;
    if (m_openQuote < 0)
        return;

    // Only a string runs on over the end of a line. It is read again once it may have been closed, or once it
    // holds what makes it wrong however it goes on.
    const bool readAgain = line.contains(u'"') || unwritableInXml(line) >= 0;
    m_pos = readAgain ? std::exchange(m_openQuote, -1) : m_source.size();
}

QString ExpLexer::escape(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), referenceFor))
        return text;

    QString escaped;
    for (const QChar c : text) {
        if (const char* reference = referenceFor(c))
            escaped += QLatin1String(reference);
        else
            escaped += c;
    }
    return escaped;
}

void ExpLexer::getToken()
{
    skipWhile(isSpace);
    const int start = m_pos;
    TOKEN token = readToken();
    token.pos = start;
    token.len = m_pos - start;
    m_tokens.enqueue(token);
}

AbstractLexer::TOKEN ExpLexer::readToken()
{
    if (m_pos >= m_source.size())
        return {EndOfFile, {}};

    const QChar first = peek();
    if (first == u'/' && peek(1) == u'/')
        return readComment();
    if (first == u'"')
        return readString();
    if (isSuperscript(first))
        return readSuperscript();
    if (first.isLetter())
        return readIdentifier();
    if (isDigit(first) || (first == u'.' && isDigit(peek(1))))
        return readNumber();

    for (int length = std::min(longestOperator, m_source.size() - m_pos); length > 0; --length) {
        const int type = operatorToken(QStringView(m_source).mid(m_pos, length));
        if (type != Error) {
            m_pos += length;
            return {type, {}};
        }
    }

    // A character that shows nothing, such as a byte-order mark, is named by its number.
    const bool isPair = first.isHighSurrogate() && peek(1).isLowSurrogate();
    const uint code = isPair ? QChar::surrogateToUcs4(first, peek(1)) : first.unicode();
    const QString character =
        QChar::isPrint(code) ? NorvaneUtils::quoted(m_source.mid(m_pos, isPair ? 2 : 1)) : codePoint(code);
    m_error = QCoreApplication::tr("Unknown token %1").arg(character);
    return {Error, {}};
}

AbstractLexer::TOKEN ExpLexer::readComment()
{
    const int start = m_pos;
    m_pos += 2;
    while (m_pos < m_source.size()) {
        if (peek() == u'/' && peek(1) == u'/') {
            m_pos += 2;
            break;
        }
        if (m_source.at(m_pos++) == u'\n')
            break;
    }
    return {Comment, m_source.mid(start, m_pos - start)};
}

AbstractLexer::TOKEN ExpLexer::readString()
{
    const int opening = m_pos;
    int closing = opening;
    do {
        closing = m_source.indexOf(u'"', closing + 1);
    } while (closing >= 0 && m_source.at(closing - 1) == u'\\');

    const int end = closing >= 0 ? closing : m_source.size();
    const QString contents = m_source.mid(opening + 1, end - opening - 1);
    if (const int unwritable = unwritableInXml(contents); unwritable >= 0) {
        // Like a character that starts no token, this stops the lexer where it stands.
        m_pos = opening;
        m_error = QCoreApplication::tr("A string cannot hold the character %1")
                      .arg(codePoint(contents.at(unwritable).unicode()));
        return {Error, {}};
    }

    if (closing >= 0) {
        m_pos = closing + 1;
    } else {
        m_error += QCoreApplication::tr("Unexpectedly arrived to the end of the input");
        m_openQuote = opening;
        m_pos = m_source.size();
    }
    return {String, QLatin1String("<cs>") + escape(contents) + QLatin1String("</cs>")};
}

AbstractLexer::TOKEN ExpLexer::readSuperscript()
{
    QString plain;
    for (; isSuperscript(peek()); ++m_pos)
        plain += peek().decomposition().front();
    return {SuperscriptPower, QLatin1String("<cn>") + plain + QLatin1String("</cn>")};
}

AbstractLexer::TOKEN ExpLexer::readIdentifier()
{
    const int start = m_pos;
    skipWhile(continuesName);
    return {Identifier, m_source.mid(start, m_pos - start)};
}

AbstractLexer::TOKEN ExpLexer::readNumber()
{
    const int start = m_pos;
    skipWhile(isDigit);
    if (peek() == u'.' && isDigit(peek(1))) {
        ++m_pos;
        skipWhile(isDigit);
    }
    // Without digits after it, the e is an identifier: 2e+x is twice Euler's number plus x.
    const int firstExponentDigit = peek(1) == u'+' || peek(1) == u'-' ? 2 : 1;
    if (peek() == u'e' && isDigit(peek(firstExponentDigit))) {
        m_pos += firstExponentDigit;
        skipWhile(isDigit);
    }
    return {Value, Norvane::numberElement(m_source.mid(start, m_pos - start))};
}

void ExpLexer::skipWhile(bool (*belongs)(QChar))
{
    while (belongs(peek()))
        ++m_pos;
}

QChar ExpLexer::peek(int offset) const
{
    return m_pos + offset < m_source.size() ? m_source.at(m_pos + offset) : QChar();
}
