/*
 * Builds a column with a gold title and one row per paragraph, each row pairing a number label
 * with a wrapped text label. The constructor creates all labels as children of the card and keeps
 * plain pointers to them for the accessors. The width is left to followWindowWidth(), and
 * sizeHint() derives the height from it, since the wrapped text needs more lines on a narrow card.
 */
#include "app/main/instruction_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/frosted_panel.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int windowMargin = 144;
constexpr int narrowest = 280;
constexpr int numberColumn = 22;

}  // namespace

InstructionCard::InstructionCard(const InstructionCardText& text, QWidget* parent)
    : QWidget(parent), _text(text), _title(new TrText(text.title, this)) {
    _title->setFont(app_theme::pixelFont(_title->font(), 15, QFont::Black));
    _title->setTextColor(QColor::fromRgba(gold));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(FrostedPanel::padding, FrostedPanel::padding, FrostedPanel::padding,
                               FrostedPanel::padding);
    column->setSpacing(12);
    column->addWidget(_title);
    auto* paragraphs = new QVBoxLayout();
    paragraphs->setSpacing(9);
    for (int index = 0; index < text.paragraphs.size(); ++index) {
        auto* number = new TrText(QString::number(index + 1) + QLatin1Char('.'), this);
        // The number is shown as it is, not treated as a key of the string table like the title
        // and the paragraphs.
        number->setTranslation(&TrText::shownAsGiven);
        number->setFont(app_theme::pixelFont(number->font(), 12, QFont::Black));
        number->setTextColor(QColor::fromRgba(gold));
        number->setFixedWidth(numberColumn);
        auto* paragraph = new TrText(text.paragraphs[index], this);
        paragraph->setFont(app_theme::pixelFont(paragraph->font(), 13, QFont::Bold));
        paragraph->setTextColor(Qt::white);
        paragraph->setLineHeight(1.28);
        auto* line = new QHBoxLayout();
        line->setSpacing(0);
        // The number stands on the paragraph's first line.
        number->setLineHeight(13 * 1.28 / 12);
        // The number's factor, 13 × 1.28 / 12 ≈ 1.387, gives its 12 px font the same 16.64 px line
        // as the 13 px paragraph. With both lines equally high, top alignment is enough to level
        // them, however many lines the paragraph wraps to.
        line->addWidget(number, 0, Qt::AlignTop);
        // The stretch of 1 gives the paragraph all the width beside the fixed 22 px number column.
        line->addWidget(paragraph, 1);
        paragraphs->addLayout(line);
        _paragraphs.emplace_back(number, paragraph);
    }
    column->addLayout(paragraphs);
    // A window 800 wide would allow 656, so the card stays at 520; one of 600 gives 456; one of
    // 400 would leave 256, so the card keeps 280.
    followWindowWidth(this, windowMargin, widest, narrowest);
}

// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
// as well.
QString InstructionCard::number(int index) const { return _paragraphs.at(std::size_t(index)).first->text(); }

TrText* InstructionCard::paragraph(int index) const { return _paragraphs.at(std::size_t(index)).second; }

// Equal minimum and maximum widths mean that the width has been fixed, and the height is then
// computed for exactly that width. Otherwise the layout's own preferred width is the basis.
QSize InstructionCard::sizeHint() const {
    const int shownWidth = minimumWidth() == maximumWidth() ? maximumWidth() : QWidget::sizeHint().width();
    return {shownWidth, heightForWidth(shownWidth)};
}

void InstructionCard::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

}  // namespace tarvona
