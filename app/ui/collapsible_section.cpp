/*
 * Shows a clickable header and creates, hides or deletes the contents below it as the section
 * opens and closes. A click or key on the header calls back into setExpanded, which is the only
 * place where the state changes; it builds or removes the contents, repaints the header and then
 * emits the signal. The header reads the section's own flag by reference, so there is no second
 * copy to keep in step.
 */
#include "app/ui/collapsible_section.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int titlePixels = 15;
constexpr int subtitlePixels = 12;
constexpr int chevronSize = 18;

// The header: the whole strip is the button that opens and closes the section.
class SectionHeader : public QWidget {
public:
    SectionHeader(std::function<void()> onClick, const bool& expanded, QWidget* parent)
        : QWidget(parent), _onClick(std::move(onClick)), _expanded(expanded) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Accepting the left press makes Qt send the matching release here; presses of other buttons
    // go on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->setAccepted(event->button() == Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Letting go outside the strip cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _onClick();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            _onClick();
            // The event stays accepted, so the key does not also reach the parent, where Return
            // could trigger something else.
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        // A chevron at the right: pointing down while closed, up while open.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() - chevronSize / 2.0 - 4, height() / 2.0);
        const double half = chevronSize * 0.28;
        // Half is 18 * 0.28 = 5.04. Closed, rise is 2.52 and the middle point lies below the ends,
        // as y grows downwards; open, the sign flips and the middle is on top.
        const double rise = _expanded ? -half / 2 : half / 2;
        QPainterPath chevron;
        chevron.moveTo(centre.x() - half, centre.y() - rise);
        chevron.lineTo(centre.x(), centre.y() + rise);
        chevron.lineTo(centre.x() + half, centre.y() - rise);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
        if (hasFocus()) {
            painter.setPen(QPen(QColor::fromRgba(app_theme::seed), 1, Qt::DotLine));
            // drawRect reaches one pixel beyond its width and height, so the rectangle is shrunk
            // to keep the right and bottom lines visible.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    std::function<void()> _onClick;
    // Refers to the section's _expanded, so the section must call update on the header after
    // changing it.
    const bool& _expanded;
};

}  // namespace

CollapsibleSection::CollapsibleSection(const QString& polishTitle, Builder builder, Contents contents,
                                       QWidget* parent)
    : QWidget(parent), _column(new QVBoxLayout(this)), _builder(std::move(builder)), _mode(contents) {
    _header = new SectionHeader([this] { setExpanded(!_expanded); }, _expanded, this);
    _title = new TrText(polishTitle, _header);
    QFont titleFont = font();
    titleFont.setPixelSize(titlePixels);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    auto* headerRow = new QVBoxLayout(_header);
    // The right margin of 26 px keeps the texts clear of the chevron, whose centre lies 13 px from
    // the edge.
    headerRow->setContentsMargins(0, 8, chevronSize + 8, 8);
    headerRow->setSpacing(2);
    headerRow->addWidget(_title);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(4);
    _column->addWidget(_header);
}

void CollapsibleSection::setSubtitle(const QString& text, QString (*translation)(const QWidget*, const QString&)) {
    // The label is made on the first call and reused later, so sections without a subtitle have no
    // extra row.
    if (!_subtitle) {
        _subtitle = new TrText(QString(), _header);
        _subtitle->setFont(app_theme::pixelFont(_subtitle->font(), subtitlePixels));
        _subtitle->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
        _subtitle->setMaxLines(2);
        _subtitle->setOverflow(TextOverflow::Ellipsis);
        // The cast holds because the constructor gives the header a QVBoxLayout.
        static_cast<QVBoxLayout*>(_header->layout())->addWidget(_subtitle);
    }
    _subtitle->setTranslation(translation);
    _subtitle->setPolish(text);
    _subtitle->setVisible(!text.isEmpty());
}

void CollapsibleSection::setExpanded(bool expanded) {
    // Without this check a repeated call would emit the signal again for no change.
    if (expanded == _expanded) return;
    _expanded = expanded;
    if (expanded) {
        // The pointer is null before the first opening and again after a lazy close, so one test
        // serves both modes. A builder that returns nullptr leaves the section open but empty, and
        // is asked again at the next opening.
        if (!_contents && _builder) {
            _contents = _builder();
            if (_contents) _column->addWidget(_contents);
        }
        if (_contents) _contents->show();
    } else if (_contents) {
        if (_mode == Contents::lazy) {
            // Deleting the widget also takes it out of the layout and clears the QPointer, which
            // is what makes the next opening build anew.
            delete _contents.data();
        } else {
            _contents->hide();
        }
    }
    _header->update();
    // Emitted last, so listeners find the contents already built, hidden or gone.
    Q_EMIT expandedChanged(expanded);
}

}  // namespace tarvona
