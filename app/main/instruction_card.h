#pragma once

#include <QStringList>
#include <QWidget>

namespace tarvona {

class TrText;

// What an instruction card shows: a Polish title and numbered Polish paragraphs.
struct InstructionCardText {
    QString title;
    QStringList paragraphs;
    friend bool operator==(const InstructionCardText&, const InstructionCardText&) = default;
};

// A card of numbered paragraphs in the home's framed box: 520 px wide, never
// wider than the window less 144 px unless that leaves under 280 px. The gold
// title and the paragraphs follow the language; each paragraph stands beside
// its number ("1.", "2.", …) in a gold column of its own. Main thread only.
class InstructionCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int widest = 520;
    static constexpr QRgb gold = 0xFFD4A23E;

    explicit InstructionCard(const InstructionCardText& text, QWidget* parent = nullptr);

    const InstructionCardText& text() const { return _text; }
    TrText* title() const { return _title; }
    int paragraphCount() const { return int(_paragraphs.size()); }
    // The number ("1.") and the paragraph at index, in the order given.
    QString number(int index) const;
    TrText* paragraph(int index) const;

    // As high as the wrapped paragraphs need at the card's width.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InstructionCardText _text;
    TrText* _title;
    std::vector<std::pair<TrText*, TrText*>> _paragraphs;  // number, text
};

}  // namespace tarvona
