#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tarvona {

// What a text does with what does not fit its lines.
enum class TextOverflow { Clip, Ellipsis };

// A plain text that shows a Polish text through localizedLiteral at its own place
// and shows it again whenever the language changes (and when it is shown or moved
// under another parent). The style is the widget's font and setTextColor; the text
// wraps at word boundaries and at its own line breaks. Main thread only.
class TrText : public QWidget {
    Q_OBJECT
public:
    // How the Polish text becomes the text shown at a place.
    using Translation = QString (*)(const QWidget* context, const QString& polish);

    explicit TrText(QString polish, QWidget* parent = nullptr);

    // The translation in force (localizedLiteral unless set): a status line with
    // numbers takes displayedNativeStatus, a name from a device shownAsGiven.
    void setTranslation(Translation translation);
    // The translation that shows a text as it is.
    static QString shownAsGiven(const QWidget* context, const QString& text);

    const QString& polish() const { return _polish; }
    void setPolish(const QString& polish);
    // The text shown at this place in the language in force.
    const QString& text() const { return _shown; }

    void setTextColor(const QColor& color);
    // The horizontal alignment of the lines (default left).
    void setAlignment(Qt::Alignment horizontal);
    void setOverflow(TextOverflow overflow);
    // At most this many lines; 0 for no limit (the default).
    void setMaxLines(int maxLines);
    // Each line this many times the font's pixel size high, the text centred in
    // it; 0 (the default) for the font's own line spacing.
    void setLineHeight(double timesFontSize);

    // The lines shown at the given width: wrapped, limited to the maximum, the
    // last one elided when the overflow is Ellipsis and text remains.
    QStringList shownLines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showAgain();
    int lineHeight() const;
    int linesHeight(int lineCount) const;

    QString _polish;
    QString _shown;
    Translation _translation;
    Qt::Alignment _alignment = Qt::AlignLeft;
    TextOverflow _overflow = TextOverflow::Clip;
    int _maxLines = 0;
    double _lineHeight = 0;
};

}  // namespace tarvona
