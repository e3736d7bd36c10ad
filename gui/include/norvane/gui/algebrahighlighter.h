#pragma once

#include <norvane/abstractlexer.h>
#include <norvane/gui/export.h>

#include <QSyntaxHighlighter>

namespace Norvane {
class Analyzer;
}

/// Colours infix text and MathML, matches brackets, and follows the call in which the cursor stands.
/// Each block is judged by itself, as MathML if it starts with '<'.
class NORVANE_GUI_EXPORT AlgebraHighlighter : public QSyntaxHighlighter
{
public:
    /// The notation that an editor expects.
    enum Mode { Expression, MathML, Autodetect };

    /// Becomes a child of @p doc. @p analyzer is borrowed and may be null.
    AlgebraHighlighter(QTextDocument* doc, const Norvane::Analyzer* analyzer = nullptr);

    void highlightBlock(const QString& text) override;

    /// False if the block highlighted last is MathML whose tags do not balance.
    bool isCorrect() const { return m_correct; }

    /// Tells where the cursor is. It takes effect with the next highlighting.
    void setPos(int pos) { m_pos = pos; }
    /// The name of the innermost call that is open at the cursor; empty if there is none.
    QString editingName() const { return m_editingName; }
    /// The parameter of that call in which the cursor stands, counted from 0.
    int editingParameter() const { return m_editingParameter; }
    /// Whether the cursor stands after the colon of that call.
    bool editingBounds() const { return m_editingBounds; }

    /// The mode and the analyzer are kept for the editor, and do not affect the colours.
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    const Norvane::Analyzer* analyzer() const { return m_analyzer; }
    void setAnalyzer(const Norvane::Analyzer* analyzer) { m_analyzer = analyzer; }

private:
    struct Nesting;

    void highlightMathML(const QString& text);
    int highlightTag(const QString& text, int open, int close);
    void highlightContents(QStringView tag, int start, int end);

    void highlightTokens(const QString& text);
    void highlightToken(const AbstractLexer::TOKEN& token, Nesting& nesting);
    void openBracket(const AbstractLexer::TOKEN& token, Nesting& nesting);
    void closeBracket(const AbstractLexer::TOKEN& token, Nesting& nesting);
    void followSeparator(const AbstractLexer::TOKEN& token, Nesting& nesting) const;
    void reportCall(const Nesting& nesting);
    bool isBeforeCursor(const AbstractLexer::TOKEN& token) const;

    void embolden(int start, int count = 1);
    void mark(int position);

    bool m_correct = true;
    Mode m_mode = Autodetect;
    int m_pos = 0;
    int m_editingParameter = -1;
    QString m_editingName;
    bool m_editingBounds = false;
    QString m_lastIdentifier;
    QTextCharFormat m_boldFormat;
    const Norvane::Analyzer* m_analyzer;
};
