/*
 * Builds the logo block from a painted emblem on the left and a column of two single-line texts on
 * the right. The constructor hands the placing to nested layouts, so a resize needs no code here.
 * The emblem has a fixed size, while the texts absorb each change of width.
 */
#include "app/main/stage_logo.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/main/sight_logo_painter.h"

namespace tarvona {

// The emblem's box: a faint gold-to-teal diagonal behind the sight, framed in gold.
class StageLogo::Emblem : public QWidget {
public:
    explicit Emblem(QWidget* parent) : QWidget(parent) { setFixedSize(emblemBox, emblemBox); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The one-pixel pen is centred on its path. Half a pixel of inset makes the 42-pixel box
        // run from 0.5 to 41.5, so the stroke fills 0 to 42 and is not clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient diagonal(box.topLeft(), box.bottomRight());
        diagonal.setColorAt(0, QColor(0xD4, 0xA2, 0x3E, 0x2E));
        diagonal.setColorAt(1, QColor(0x2F, 0x9C, 0x95, 0x24));
        QColor frame = QColor::fromRgba(SightLogoPainter::gold);
        frame.setAlphaF(0.6);
        painter.setPen(QPen(frame, 1));
        painter.setBrush(diagonal);
        painter.drawRoundedRect(box, 8, 8);
        // Centres the sight: (42 - 24) / 2 leaves 9 pixels on each side.
        const double offset = (emblemBox - emblemSize) / 2.0;
        painter.translate(offset, offset);
        SightLogoPainter::paint(painter, QSizeF(emblemSize, emblemSize));
    }
};

StageLogo::StageLogo(QWidget* parent)
    : QWidget(parent),
      _title(app_theme::translatedText(QStringLiteral("TarvonaSystem"), 17, 0xFFFFFFFF, nullptr, QFont::Black)),
      _subtitle(app_theme::translatedText(QStringLiteral("symulator treningu strzeleckiego"), 11,
                                          app_theme::onSurfaceMuted, nullptr)) {
    setObjectName("stage-logo");
    for (TrText* text : {_title, _subtitle}) {
        text->setMaxLines(1);
        text->setOverflow(TextOverflow::Ellipsis);
        // Ignored drops the text's own width hint, so a long text cannot widen the block and is
        // cut instead.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    // Equal stretches above and below keep the two lines together at mid-height.
    texts->addStretch(1);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    texts->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new Emblem(this), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    setMinimumHeight(emblemBox);
}

}  // namespace tarvona
