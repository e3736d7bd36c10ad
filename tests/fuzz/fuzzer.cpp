// Takes any bytes through everything that typed text can reach. The first byte says how the rest is read.

#include <norvane/abstractexpressiontransformer.h>
#include <norvane/analyzer.h>
#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/expressionparser.h>
#include <norvane/expressionstream.h>
#include <norvane/mathmlpresentationlexer.h>
#include <norvane/plot/planecurve.h>
#include <norvane/plot/plotsfactory.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>

using namespace Norvane;

namespace {

/// Keeps ranges short, since a sum that honestly has a billion terms would look like a hang.
class ShortRanges : public AbstractExpressionTransformer
{
public:
    // Only a reference is kept, so the variables must outlive the walk.
    explicit ShortRanges(const Variables& variables)
        : m_variables(variables)
    {
    }

    // The base class builds the copy first, then its limits are changed in place. The first bound
    // becomes min(limit, 4) and the second max(limit, -4), unless confine() leaves it alone.
    Object* walkApply(const Apply* apply) override
    {
        auto* result = static_cast<Apply*>(AbstractExpressionTransformer::walkApply(apply));
        confine(result->bounds()[0], Operator::min, reach);
        confine(result->bounds()[1], Operator::max, -reach);
        return result;
    }

private:
    static constexpr int reach = 4;

    // Takes the pointer by reference so that the tree itself is changed. A limit of 3 or 1e17
    // stays, 5 is wrapped, and so is a computed limit such as 2*n. A missing limit stays missing.
    void confine(Object*& limit, Operator::OperatorType op, int end) const
    {
        const Cn* number = objectCast<Cn>(limit);
        const Ci* name = objectCast<Ci>(limit);
        const bool isHarmless = number && (number->value() <= reach || number->value() > 1e16);
        // A free name without a value cannot be counted up to, so it stays symbolic. A name that
        // the variables hold may stand for a huge number and is wrapped.
        const bool isUnknown = name && name->depth() < 0 && !m_variables.contains(name->name());
        if (!limit || isHarmless || isUnknown)
            return;

        auto* confined = new Apply(op);
        // The old limit becomes a branch of the new node before the pointer is redirected, so it
        // is kept, not lost.
        confined->appendBranch(limit);
        confined->appendBranch(new Cn(end));
        limit = confined;
    }

    const Variables& m_variables;
};

// Writes the expression in four forms and reads two of them back. The results are dropped, since
// only a crash or a hang counts here.
void write(const Expression& expression)
{
    const Expression fromText(expression.toString());
    const Expression fromMathML(expression.toMathML(), true);
    expression.toMathMLPresentation();
    expression.toHtml();
}

void plot(const Expression& expression, const QSharedPointer<Variables>& variables)
{
    for (const Dimension dimension : {Dim2D, Dim3D}) {
        const PlotBuilder builder = PlotsFactory::self()->requestPlot(expression, dimension, variables);
        // The graph is created without asking canDraw() first, so expressions that cannot be drawn
        // go this way too. A null graph comes out of the cast as null and is skipped.
        const std::unique_ptr<FunctionGraph> graph(builder.create(Qt::black, {}));
        auto* curve = dynamic_cast<PlaneCurve*>(graph.get());
        if (!curve)
            continue;

        curve->image({1, 1});
        curve->tangent({1, 1});
        // Only curves over x are sampled, at a low resolution and in a small window, to keep each
        // input quick.
        if (curve->parameters() == QStringList("x")) {
            curve->setResolution(4);
            curve->update(QRectF(-2, -2, 4, 4));
        }
    }
}

// The text is written as it was read, then its ranges are shortened before anything is calculated.
// An incorrect expression has its tree left alone and goes on as it is, so the analyzer meets
// broken input as well.
void exercise(Analyzer& analyzer, const Expression& read)
{
    write(read);
    Expression expression;
    expression = read.isCorrect() ? Expression(ShortRanges(*analyzer.variables()).walk(read.tree())) : read;

    analyzer.setExpression(expression);
    analyzer.type().toString();
    write(analyzer.derivative(QStringLiteral("x")));

    // simplify() changes the expression that the analyzer holds, so it is set again before each
    // step to start from the same one.
    analyzer.setExpression(expression);
    analyzer.simplify();
    write(analyzer.expression());

    analyzer.setExpression(expression);
    write(analyzer.evaluate());

    analyzer.setExpression(expression);
    write(analyzer.calculate());

    plot(expression, analyzer.variables());
}

// The lexer feeds the parser, whose content MathML is read like any other. Text that does not
// parse gives an empty expression.
Expression readPresentation(const QString& text)
{
    MathMLPresentationLexer lexer(text);
    ExpressionParser parser;
    return parser.parse(&lexer) ? Expression(parser.mathML(), true) : Expression();
}

// The statements share one analyzer, so a name defined in one can be used in the next.
void runScript(Analyzer& analyzer, QString text)
{
    QTextStream stream(&text);
    for (ExpressionStream statements(&stream); !statements.atEnd();)
        exercise(analyzer, statements.next());

    // importScript() runs the text without ShortRanges, so scripts that may contain a range are
    // left out. The stream was read to its end above and has to be rewound.
    if (!text.contains("..") && !text.contains("limit")) {
        stream.seek(0);
        Analyzer().importScript(&stream);
    }
}

/// A small expression in which each # is a place for a name or a number.
QString randomForm(QRandomGenerator& random)
{
    // Built on the first call and kept, since the list does not depend on the random source.
    static const QStringList forms = [] {
        QStringList all =
            QString("(#+#) (#-#) (#*#) (#/#) (#^#) (-#) (#=#) (#>#) #[#] (#)(#) (#)(#,#) (x->#) "
                    "((x,y)->#) (f->#)(#) list{} list{#,#} vector{#,#} matrix{matrixrow{#,#}} "
                    "piecewise{#>#?#,?#} piecewise{#?#} sum(#:x=#..#) product(#:(x,y)=1..#) "
                    "sum(#:y@#) forall(#>#:x@#) exists(#=#:x=1..#) diff(#:x) (diff(#:y))(#)")
                .split(' ');
        // These are wanted more often than any one operator.
        all += all + all + all;
        // Operators with bounds are skipped, because a plain argument list does not suit them; the
        // forms above cover some of them.
        for (int type = Operator::plus; type < Operator::function; ++type) {
            const Operator op{Operator::OperatorType(type)};
            if (!op.isBounded())
                all += op.name() + (Operator::nparams(op.operatorType()) == 1 ? "(#)" : "(#,#)");
        }
        for (const QString& command : Analyzer().builtinMethods()->signatures().keys())
            all << command << command + "(#)" << command + "(#,#)";
        return all;
    }();
    // Repeated entries weigh the choice: x is drawn 3 times in 17, y twice.
    static const QStringList leaves = QString("x x x y y f a n i 0 1 2 3 0.5 1e300 true \"ab\"").split(' ');

    QString form = forms.at(random.bounded(forms.size()));
    // No leaf contains #, so each pass removes one place and the loop ends: "(#+#)" becomes
    // "(x+#)", then "(x+2)".
    for (int place = form.indexOf('#'); place >= 0; place = form.indexOf('#'))
        form.replace(place, 1, leaves.at(random.bounded(leaves.size())));
    return form;
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Changing bytes seldom gives a text that parses, so every other time a name or a number grows into a form.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    // Matches a single letter or digit standing alone, but not a function name, a parameter before
    // "->" or a name being defined. In "x->x+1" the second x and the 1 match.
    static const QRegularExpression leaf(R"((?<![\w.])\w(?![\w({]|->|:=))");
    QRandomGenerator random(seed);
    // Latin-1 maps each byte to one character and back, so no byte outside the replaced place
    // changes.
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // Starts after the first byte, which chooses how the input is read and must survive. The start
    // may lie past the end, which finds nothing and falls back to plain mutation.
    const int place = text.indexOf(leaf, 1 + random.bounded(text.size() + 1));
    if (place < 0 || random.bounded(2))
        return LLVMFuzzerMutate(data, size, maxSize);

    // The buffer holds maxSize bytes, so a text that grew beyond that is cut before it is copied.
    const QByteArray grown =
        text.replace(place, 1, randomForm(random)).toLatin1().left(static_cast<int>(maxSize));
    std::copy(grown.begin(), grown.end(), data);
    return static_cast<size_t>(grown.size());
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Warnings about malformed input would flood the output, so only the message of a fatal error
    // is shown.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            QTextStream(stderr) << message << Qt::endl;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no first byte to choose by.
    if (size == 0)
        return 0;

    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    Analyzer analyzer;
    // The first byte is never part of the text: "s1+1" runs the script "1+1", while "1+2" falls to
    // the default and is read as "+2".
    switch (data[0]) {
    case 'c':
        exercise(analyzer, Expression(text, true));
        break;
    case 'p':
        exercise(analyzer, readPresentation(text));
        break;
    case 's':
        runScript(analyzer, text);
        break;
    default:
        exercise(analyzer, Expression(text));
    }
    return 0;
}
