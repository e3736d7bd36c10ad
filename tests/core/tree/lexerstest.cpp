/*
 * Follows input from characters to expressions: lexers split text or presentation markup into
 * tokens, a pending statement decides after each line whether more is needed, and a stream hands
 * out the statements of a script one by one. The tables hold expected tokens, states or printed
 * results. Random tests take their seeds through testSeed and check rules that hold for generated
 * input, such as that a string reads back as itself or is refused with the lexer's own message.
 */
#include <norvane/explexer.h>
#include <norvane/expressionparser.h>
#include <norvane/expressionstream.h>
#include <norvane/mathmlpresentationlexer.h>
#include <norvane/pendingstatement.h>

#include "support/scripts.h"
#include "support/seed.h"

#include <QTest>

#include <functional>

using namespace Norvane;

class LexersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A token is written as its type number followed directly by its value, so 9x is type 9 with
    // the value x, and an operator is a bare number. Renumbering the token types therefore changes
    // these rows.
    void tokens_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<QString>("error");
        // A source may contain line feeds, which simplified() turns into blanks to keep the row
        // name on one line. Without a third argument the lexer must finish with no error.
        const auto row = [](const char* source, const char* tokens, const char* error = "") {
            QTest::newRow(QByteArray(source).simplified()) << source << tokens << error;
        };

        // Both spellings of the power operator give type 7.
        row("+ - * := .. / ^ ** -> ? , ( ) { } [ ] |", "1 2 3 4 5 6 7 7 10 11 12 13 14 15 16 17 18 19");
        row("= < > <= >= != : @", "21 22 23 24 25 26 27 28");
        // Neighbouring superscript digits form one token of type 8 that carries the whole number
        // 23, while the digits in x_1 and π2 belong to the names.
        row("x²³ x_1 π2", "9x 8<cn>23</cn> 9x_1 9π2");
        // A point or an exponent makes the number real; a plain row of digits carries no type.
        row("15 .5 2.5e-3", "20<cn>15</cn> 20<cn type='real'>.5</cn> 20<cn type='real'>2.5e-3</cn>");
        row("1e+15", "20<cn type='real'>1e+15</cn>");
        // An e belongs to the number when digits follow, with or without a sign. In 2e+x none do,
        // so the number ends at 2 and e is a name. A capital E does not start an exponent, so 1E5
        // is the number 1 and the name E5.
        row("2e+x 1E5", "20<cn>2</cn> 9e 1 9x 20<cn>1</cn> 9E5");
        // The first point must not be taken into the number 1, or the range operator would be
        // lost.
        row("1..2", "20<cn>1</cn> 5 20<cn>2</cn>");
        // A comment ends at the next double slash or after the line feed, which stays in its
        // value. A double slash right at the end of the input is a comment too.
        row("a//note//b // rest\nc//", "9a 29//note// 9b 29// rest\n 9c 29//");
        // The value is already escaped for markup, and the backslash before an inner quote is
        // kept.
        row(R"("" "a\"b" "x<'&")", R"(30<cs></cs> 30<cs>a\&quot;b</cs> 30<cs>x&lt;&apos;&amp;</cs>)");
        // The backslash keeps the last quote from closing the string. The unfinished string is
        // still handed out as a token, and the error shows afterwards.
        row(R"("open\")", R"(30<cs>open\&quot;</cs>)", "Unexpectedly arrived to the end of the input");
        // A point with no digit after it is left out of the number and then starts no token of its
        // own.
        row("5.", "20<cn>5</cn>", "Unknown token .");
        row("_x", "", "Unknown token _");
        // A character that cannot be seen is named by its code; the letter in the next row is
        // quoted whole, although it takes two units in a QString.
        row("1 \u00AD", "20<cn>1</cn>", "Unknown token U+00AD");
        row("\U0001D400", "", "Unknown token \U0001D400");
        row("x \xEF\xBB\xBF", "9x", "Unknown token U+FEFF");
    }

    void stringsHoldWhatMarkupCanCarry_data()
    {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("error");
        const QString refused = "A string cannot hold the character %1";
        QTest::newRow("tab, line feed, return") << "\t\n\r"
                                                << "";
        QTest::newRow("a pair of surrogates") << "\U0001F600"
                                              << "";
        QTest::newRow("the last of the plane") << "\uFFFD"
                                               << "";
        // Built from a QChar, because a plain literal would end at its first zero character.
        QTest::newRow("nul") << QString(QChar(0)) << refused.arg("U+0000");
        // The literal is split so that the b is not read as a further hexadecimal digit of the
        // escape.
        QTest::newRow("a control character") << "a\x01"
                                                "b"
                                             << refused.arg("U+0001");
        QTest::newRow("vertical tab") << "\v" << refused.arg("U+000B");
        QTest::newRow("no character") << "\uFFFE" << refused.arg("U+FFFE");
        QTest::newRow("half a pair") << "a" + QString(QChar(0xD83D)) << refused.arg("U+D83D");
        // The message names the first unit that cannot stand where it does, here the second half
        // of a pair with nothing before it.
        QTest::newRow("a pair the wrong way round")
            << QString(QChar(0xDE00)) + QChar(0xD83D) << refused.arg("U+DE00");
    }

    void stringsHoldWhatMarkupCanCarry()
    {
        QFETCH(QString, contents);
        QFETCH(QString, error);
        ExpLexer lexer('"' + contents + '"');
        // A refused string gives the error token at once, unlike an unfinished one, which is still
        // handed out as a string.
        QCOMPARE(lexer.lex(), error.isEmpty() ? int(AbstractLexer::String) : int(AbstractLexer::Error));
        QCOMPARE(lexer.error(), error);

        const Expression read('"' + contents + '"');
        // The full reading must report the lexer's message and nothing more, so no follow-up error
        // from a later stage may be added.
        QCOMPARE(read.error(), error.isEmpty() ? QStringList() : QStringList(error));
        if (error.isEmpty())
            QCOMPARE(read.toString(), '"' + contents + '"');
    }

    /// Whatever a string holds, it reads as itself or gives the lexer's message: markup is never shown.
    void stringsOfAnyCharactersRead()
    {
        QRandomGenerator random(testSeed(1110));
        // The characters of XML: not the controls but tab, line feed and return, and no half of a pair of
        // surrogates, U+FFFE or U+FFFF.
        const auto carried = [](const QString& text) {
            for (int i = 0; i < text.size(); ++i) {
                const char16_t c = text[i].unicode();
                // A proper pair is stepped over as a whole, so the surrogate test below meets
                // unpaired halves only. With D83D DE00 the index skips to the second unit and the
                // text passes; with DE00 D83D the first unit already fails.
                if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                    ++i;
                else if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || QChar::isSurrogate(c)
                         || c >= 0xFFFE)
                    return false;
            }
            return true;
        };
        for (int round = 0; round < 2000; ++round) {
            QString contents;
            // Between one and six units are drawn; the initial value is computed once and then
            // counted down.
            for (int length = 1 + int(random.bounded(6)); length > 0; --length) {
                // Anywhere, among the controls, or among the surrogates.
                const quint32 ranges[][2] = {{0, 0x10000}, {0, 0x30}, {0xD800, 0xE000}};
                const auto& range = ranges[random.bounded(3)];
                // The upper bound is exclusive, so 0x10000 lets FFFF be drawn and the value still
                // fits into char16_t.
                char16_t c = char16_t(random.bounded(range[0], range[1]));
                // A quote would end the string early and a backslash would change the meaning of
                // what follows, so neither could be compared with the contents as typed.
                if (c == u'"' || c == u'\\')
                    c = u'x';
                contents += QChar(c);
            }
            const Expression read('"' + contents + '"');
            if (carried(contents)) {
                QVERIFY2(read.isCorrect(), qPrintable(read.error().join('\n')));
                QCOMPARE(read.toString(), '"' + contents + '"');
            } else {
                QCOMPARE(read.error().size(), 1);
                QVERIFY2(read.error().first().startsWith("A string cannot hold the character U+"),
                         qPrintable(read.error().first()));
            }
        }
    }

    void tokens()
    {
        QFETCH(QString, source);
        ExpLexer lexer(source);
        QStringList tokens;
        // The end of the input and the error token both rank no higher than EndOfFile, so either
        // one ends the loop; the error text tells them apart afterwards.
        while (lexer.lex() > AbstractLexer::EndOfFile)
            tokens.append(QString::number(lexer.current().type) + lexer.current().val);
        QTEST(tokens.join(' '), "tokens");
        QTEST(lexer.error(), "error");
    }

    void tokensKnowTheirPlace()
    {
        // The two blanks put ab at 2, the operator at 5 and the string at 8. Its 300 characters
        // and two quotes make a length of 302, so the end lies at 310 with length 0. Lengths count
        // the source, not the value with its markup.
        ExpLexer lexer("  ab <= \"" + QString(300, 'x') + '"');
        for (const auto& [position, length] : {std::pair(2, 2), {5, 2}, {8, 302}, {310, 0}}) {
            lexer.lex();
            QCOMPARE(lexer.current().pos, position);
            QCOMPARE(lexer.current().len, length);
        }
    }

    void completeness()
    {
        // Completeness is about brackets, not about grammar: a+ passes although it does not parse.
        // An open square bracket is not waited for, and in the last text the unknown character
        // stops the lexer before the parenthesis.
        for (const char* text : {"f(x)", "a+", "v[1", "a $ ("})
            QVERIFY2(ExpLexer(text).isCompleteExpression(), text);
        // Empty text and a comment alone are not complete, and neither is a surplus closing
        // parenthesis. Brackets inside a comment or a string do not close anything.
        for (const char* text : {"", "f(x", "x)", "{1, 2", "// a comment //", "(a // ) //", "f(\")\""})
            QVERIFY2(!ExpLexer(text).isCompleteExpression(), text);
        QVERIFY(ExpLexer("//c// a+(").isCompleteExpression(true));
        QVERIFY(!ExpLexer("f(x)").isCompleteExpression(true));

        // What the first call has read is gone.
        ExpLexer lexer("f(x)");
        QVERIFY(lexer.isCompleteExpression());
        // The lexer now stands at the end of its input and answers as it does for empty text.
        QVERIFY(!lexer.isCompleteExpression());
    }

    /// Whatever is typed, a message never quotes the markup that the text is read through: names that XML
    /// refuses in a tag, and strings that it cannot carry, are refused before.
    void readingNeverShowsItsMarkup()
    {
        QRandomGenerator random(testSeed(1104));
        // The last two entries may continue a name but not begin one, so the first draw below
        // leaves them out. Entries added at the end would change which ones are left out.
        const QStringList letters{"x", "vector", "list", "piecewise", "µ", "ª", "Ĳ",
                                  "π", "ǅ",      "ß",    "Ω",         "_", "2"};
        // A std::function, since the lambda has to call itself by name. From depth 3 on just the
        // first three cases can be drawn, which bounds the recursion.
        const std::function<QString(int)> term = [&](int depth) -> QString {
            QString name = letters.at(int(random.bounded(letters.size() - 2)));
            for (int more = int(random.bounded(3)); more > 0; --more)
                name += letters.at(int(random.bounded(letters.size())));
            switch (depth > 2 ? random.bounded(3) : random.bounded(6)) {
            case 0:
                return name;
            case 1:
                return QString::number(random.bounded(10));
            case 2:
                // Half of the strings hold a unit below 0x30, where the control characters lie;
                // the others may hold any single unit, a lone surrogate included.
                return QString('"')
                       + QChar(char16_t(random.bounded(2) ? random.bounded(0x30) : random.bounded(0x10000)))
                       + '"';
            case 3:
                return name + '{' + term(depth + 1) + ", " + term(depth + 1) + '}';
            case 4:
                return name + '(' + term(depth + 1) + ')';
            default:
                return '(' + term(depth + 1) + "+" + term(depth + 1) + ')';
            }
        };
        for (int round = 0; round < 3000; ++round) {
            const QString text = term(0);
            for (const QString& error : Expression(text).error())
                QVERIFY2(!error.contains("&lt;"), qPrintable(text + ": " + error));
        }
    }

    void statementsEnd_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("states");
        using S = PendingStatement;
        // The states list needs one entry for each line, because statementsEnd() looks up the
        // state by the line's index.
        const auto row = [](const char* name, const QStringList& lines, const QList<int>& states) {
            QTest::newRow(name) << lines << states;
        };

        row("one line", {"1+1"}, {S::Complete});
        // The depth goes 1, 2, 1, 0, and the statement is complete when it returns to 0.
        row("brackets over lines", {"f(1,", "vector{2", "}", ")"}, {S::Open, S::Open, S::Open, S::Complete});
        row("comments and blanks first", {"// f(", "", "x"}, {S::Blank, S::Blank, S::Complete});
        row("an error that a bracket cannot wait for", {"a+"}, {S::Complete});
        row("a surplus parenthesis", {"1)"}, {S::Broken});
        row("a surplus brace on a later line", {"f(1,", "2})"}, {S::Open, S::Broken});
        // The numbers of opening and closing parentheses agree, but the first one closes nothing,
        // and no later line could repair that.
        row("closed too early, then opened", {"x)("}, {S::Broken});
        row("a character that starts no token", {"(1", "2 $ 3"}, {S::Open, S::Broken});
        row("a byte-order mark", {"x:=1 \xEF\xBB\xBF"}, {S::Broken});
        // An unfinished string keeps the statement open. On the second line the first parenthesis
        // still belongs to the string, and the last one closes the call.
        row("a string that goes on", {"f(\"(", ")\")"}, {S::Open, S::Complete});
        row("a string that cannot go on", {"f(\"(", "\x01"}, {S::Open, S::Broken});
        row("brackets in a comment", {"(a // ) //", ")"}, {S::Open, S::Complete});
    }

    void statementsEnd()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, states);
        PendingStatement statement;
        for (int i = 0; i < lines.size(); ++i) {
            statement.addLine(lines[i]);
            // The state is asked for after each line, as a prompt would do, so it has to be right
            // in between and not just at the end.
            QCOMPARE(int(statement.state()), states[i]);
        }
        QCOMPARE(statement.text(), lines.join('\n') + '\n');
        const Expression taken = statement.take();
        // A broken statement must fail to read. The reverse does not hold: a+ is complete and
        // still gives an error.
        QVERIFY(states.last() != PendingStatement::Broken || !taken.isCorrect());
        QCOMPARE(statement.text(), "");
        QCOMPARE(statement.state(), PendingStatement::Blank);
    }

    /// Each statement of a script comes back on its own, whether it reads or not.
    void streamGivesEachStatementOnItsOwn()
    {
        ScriptMaker maker(testSeed(106));
        for (int round = 0; round < 300; ++round) {
            const QList<ScriptStatement> script = maker.script(6);
            QString text = ScriptMaker::text(script);
            QTextStream source(&text);
            ExpressionStream stream(&source);
            for (const ScriptStatement& expected : script) {
                QVERIFY(!stream.atEnd());
                const Expression statement = stream.next();
                // lastLine() belongs to the statement that next() has just returned and spans its
                // lines as written.
                QCOMPARE(stream.lastLine(), expected.text());
                QVERIFY(!stream.isInterrupted());
                // Broken is the one outcome that must fail to read; the name is compared only when
                // there is a readable statement.
                QCOMPARE(statement.isCorrect(), expected.outcome != ScriptStatement::Broken);
                if (statement.isCorrect())
                    QCOMPARE(statement.name(), expected.name);
            }
            QVERIFY(stream.atEnd());
        }
    }

    void presentation_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("outcome");
        const auto row = [](const char* name, const char* markup, const char* outcome) {
            QTest::newRow(name) << markup << outcome;
        };

        // The row in the numerator becomes one operand, so the printed sum needs its parentheses.
        row("fraction", "<mfrac><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mn>2.5</mn></mfrac>",
            "(a+b)/2.5");
        // A square root becomes a root with an explicit degree of 2, and blanks around an
        // operator's text are ignored.
        row("root", "<msqrt><mi>x</mi><mo> ** </mo><mn>3</mn></msqrt>", "root(x^3, 2)");
        row("signed exponent", "<msup><mi>x</mi><mrow><mo>-</mo><mn>1</mn></mrow></msup>", "x^-1");
        row("signed argument",
            "<mrow><mi>f</mi><mo>(</mo><mi>a</mi><mo>,</mo><mo>-</mo><mi>b</mi><mo>)</mo></mrow>",
            "f(a, -b)");
        row("comments and blanks", "<!--a--><mrow> <mi>x<!--b--></mi> </mrow>", "x");
        // The unescaped text must stay a single name. Put into the generated markup without
        // escaping, it would split into two identifiers.
        row("markup in a name", "<mi>a&lt;/ci>&lt;ci>b</mi>", "a</ci><ci>b");
        row("markup in a number", "<mn>1&lt;/cn>&lt;cn>2</mn>",
            "Cannot codify the 1&lt;/cn&gt;&lt;cn&gt;2 value.");
        // A name before a brace is to become a tag, where this one would open a markup comment, so
        // it is refused as a token.
        row("markup as a block", "<mrow><mi>!--</mi><mo>{</mo><mn>1</mn><mo>}</mo></mrow>",
            "Unexpected token identifier: !--");
        row("markup as a block name", "<mrow><mi>&lt;b&gt;</mi><mo>{</mo><mn>1</mn><mo>}</mo></mrow>",
            "Unexpected token identifier: &lt;b&gt;");
        // This is the minus sign U+2212, not the hyphen that the other rows use.
        row("unknown operator", "<mo>−</mo>", "Unknown token '−'");
        row("markup as an operator", "<mo>&lt;i&gt;&amp;</mo>", "Unknown token '&lt;i&gt;&amp;'");
        row("malformed", "<mi>x</mn>", "Opening and ending tag mismatch.");
    }

    void presentation()
    {
        QFETCH(QString, markup);
        MathMLPresentationLexer lexer(markup);
        ExpressionParser parser;
        if (parser.parse(&lexer)) {
            const Expression expression(parser.mathML(), true);
            // Text and errors are joined into one string, so a single column can hold a printed
            // result or a message.
            QTEST(expression.toString() + expression.error().join('\n'), "outcome");
        } else {
            QTEST(parser.error().join('\n'), "outcome");
        }
    }

    void streamJoinsLines()
    {
        // The call spans three lines, since the parenthesis in its comment does not close it; the
        // markup line is a statement of its own, and the string of g runs over three lines.
        QString script = "a:=1\n// note\n\nf(1, // )\n2\n)\n<math><cn>3</cn></math>\ng(\"(\n)\n(\")\n\n \n";
        QTextStream text(&script);
        ExpressionStream stream(&text);

        QCOMPARE(stream.next().toString(), "a:=1");
        const Expression call = stream.next();
        QCOMPARE(call.toString(), "f(1, 2)");
        QCOMPARE(call.comments(), QStringList({"// note\n", "// )\n"}));
        // The comment and the blank line before a statement are part of its text, and its comments
        // keep their line feeds.
        QCOMPARE(stream.lastLine(), "// note\n\nf(1, // )\n2\n)\n");
        QCOMPARE(stream.next().toString(), "3");
        QCOMPARE(stream.next().toString(), "g(\"(\n)\n(\")");
        QVERIFY(!stream.isInterrupted());
        // Blank lines alone are left, and these count as the end, not as an interrupted statement.
        QVERIFY(stream.atEnd());
    }

    void aLongStatementIsReadOnce()
    {
        // Lexing the statement again for each new line would take minutes here.
        const int lines = 100'000;
        QString script = "card(vector{0" + QString(",\n1").repeated(lines) + "})\n3";
        QTextStream text(&script);
        ExpressionStream stream(&text);
        // The printed frame with the first 0 takes 18 characters, and each further entry adds
        // three: a comma, a blank and the 1.
        QCOMPARE(stream.next().toString().size(), 3 * lines + 18);
        QCOMPARE(stream.lastLine().count('\n'), lines + 1);
        QCOMPARE(stream.next().toString(), "3");
    }

    void streamEndsEarly()
    {
        // One source ends inside an open call, the other with a comment that no statement follows.
        // Both count as interrupted, but just the open call is incorrect.
        for (const auto& [source, isCorrect] : {std::pair("1\nf(2,\n3", false), {"1\n// the end", true}}) {
            // Braces, because with parentheses this line would declare a function.
            QTextStream text{QByteArray(source)};
            ExpressionStream stream(&text);
            stream.next();
            QCOMPARE(stream.next().isCorrect(), isCorrect);
            QVERIFY(stream.isInterrupted());
            QVERIFY(stream.atEnd());
        }
    }
};

QTEST_GUILESS_MAIN(LexersTest)
#include "lexerstest.moc"
