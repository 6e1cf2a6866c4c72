/*
 * Builds a row of checkable push buttons that look like one joined control and act as an exclusive
 * choice. Key, Polish label and edge position are kept as dynamic properties on the buttons, so
 * the button group doubles as the list of segments, and _selected mirrors the checked one. A click
 * arrives through the group's signal, updates _selected and emits chosen, while setSelected
 * changes the same state silently. Texts are looked up again when the widget is reparented, shown
 * or told of a new language.
 */
#include "app/ui/segmented_buttons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int segmentPixels = 13;
constexpr const char* keyProperty = "segmentKey";
constexpr const char* labelProperty = "segmentLabel";
constexpr const char* edgeProperty = "segmentEdge";

QString segmentStyle() {
    return QStringLiteral(
               "QPushButton { padding: 6px 14px; border: 1px solid %1; background: transparent; border-radius: 0;"
               " color: %4; }"
               "QPushButton[segmentEdge=\"first\"] { border-top-left-radius: 8px; border-bottom-left-radius: 8px; }"
               "QPushButton[segmentEdge=\"last\"] { border-top-right-radius: 8px; border-bottom-right-radius: 8px; }"
               "QPushButton[segmentEdge=\"only\"] { border-radius: 8px; }"
               "QPushButton:checked { background: %1; color: %2; }"
               "QPushButton:disabled { border-color: %3; }")
        .arg(QColor::fromRgba(app_theme::seed).name(), QColor::fromRgba(app_theme::onPrimary).name(),
             QColor::fromRgba(app_theme::onSurfaceMuted).name(), QColor::fromRgba(app_theme::onSurface).name());
}

}  // namespace

SegmentedButtons::SegmentedButtons(QWidget* parent)
    : QWidget(parent), _group(new QButtonGroup(this)), _row(new QHBoxLayout(this)) {
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    _group->setExclusive(true);
    setStyleSheet(segmentStyle());
    // setChecked does not raise buttonClicked, which keeps setSelected silent. A click on the
    // checked segment does raise it, hence the comparison with _selected. The key is stored before
    // the signal goes out, so a slot that calls selected() already reads the new one.
    connect(_group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* segment) {
        const QString key = segment->property(keyProperty).toString();
        if (key == _selected) return;
        _selected = key;
        Q_EMIT chosen(key);
    });
}

QAbstractButton* SegmentedButtons::addSegment(const QString& key, const QString& polishLabel) {
    auto* segment = new QPushButton(this);
    segment->setCheckable(true);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setFont(app_theme::pixelFont(segmentPixels, QFont::DemiBold));
    segment->setProperty(keyProperty, key);
    // The Polish source is kept beside the shown text, because showLabels needs it for each new
    // lookup.
    segment->setProperty(labelProperty, polishLabel);
    segment->setText(localizedLiteral(this, polishLabel));
    _group->addButton(segment);
    _row->addWidget(segment, 1);
    if (_selected.isEmpty()) {
        _selected = key;
        segment->setChecked(true);
    }
    // Adding a segment changes its neighbour too: the former last one becomes a middle one, so all
    // are marked again.
    markEdges();
    return segment;
}

QAbstractButton* SegmentedButtons::segment(const QString& key) const {
    for (QAbstractButton* segment : _group->buttons()) {
        if (segment->property(keyProperty).toString() == key) return segment;
    }
    return nullptr;
}

QString SegmentedButtons::selected() const { return _selected; }

void SegmentedButtons::setSelected(const QString& key) {
    QAbstractButton* marked = segment(key);
    if (!marked) return;
    _selected = key;
    // The exclusive group unchecks the segment that was checked before.
    marked->setChecked(true);
}

void SegmentedButtons::showLabels() {
    for (QAbstractButton* segment : _group->buttons()) {
        segment->setText(localizedLiteral(this, segment->property(labelProperty).toString()));
    }
}

void SegmentedButtons::markEdges() {
    const QList<QAbstractButton*> segments = _group->buttons();
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // Three segments get first, middle and last; a single one gets only. The style sheet has
        // no rule for middle, which therefore keeps the square corners of the base rule.
        const char* edge = segments.size() == 1 ? "only" : i == 0 ? "first" : i == segments.size() - 1 ? "last" : "middle";
        segments[i]->setProperty(edgeProperty, QString::fromLatin1(edge));
        // A changed property takes effect once the style sheet is applied again.
        segments[i]->style()->unpolish(segments[i]);
        segments[i]->style()->polish(segments[i]);
    }
}

bool SegmentedButtons::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showLabels();
    return QWidget::event(event);
}

void SegmentedButtons::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showLabels();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
