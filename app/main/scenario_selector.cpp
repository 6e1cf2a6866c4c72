/*
 * Names the chosen stage on a button and, on a click, lays a list of all stages over the
 * application's root. ScenarioSelector passes the list its own rectangle, the stages and a copy of
 * the select action; ScenarioList builds one Entry per stage, and a click on an entry closes the
 * list and reports that entry's index. The selector does not change its own index then: the new
 * choice shows once setStages is called with it. Both widgets draw their texts themselves and cut
 * them to the room they have.
 */
#include "app/main/scenario_selector.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/main/displayed_stage_texts.h"
#include "app/ui/painted_icons.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/sight_logo_painter.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

constexpr int labelPixels = 14;
constexpr int expandIcon = 18;
constexpr int selectorPadding = 14;
constexpr int selectorHeight = 42;
constexpr int listWidest = 560;
constexpr int listMargin = 16;
constexpr int listPadding = 6;

QColor gold() { return QColor::fromRgba(SightLogoPainter::gold); }

}  // namespace

ScenarioSelector::ScenarioSelector(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("scenario-selector");
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(app_theme::pixelFont(font(), labelPixels, QFont::Bold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &ScenarioSelector::openList);
    showTexts();
}

void ScenarioSelector::setStages(QString scenarioName, std::int64_t selectedIndex, SharedStageList stages,
                                 Select onSelect) {
    _scenarioName = std::move(scenarioName);
    _selectedIndex = selectedIndex;
    _stages = std::move(stages);
    _onSelect = std::move(onSelect);
    showTexts();
}

// With 3 stages an index of 7 becomes 2 and -1 becomes 0. The empty case has to return first,
// since std::clamp must not get an upper bound of -1 below its lower bound of 0. The 0 it returns
// is no valid position, so callers test for an empty list themselves.
std::int64_t ScenarioSelector::clampedIndex() const {
    const std::vector<StageConfiguration>& stages = stagesOf(_stages);
    if (stages.empty()) return 0;
    return std::clamp<std::int64_t>(_selectedIndex, 0, std::int64_t(stages.size()) - 1);
}

QString ScenarioSelector::labelText() const {
    const std::vector<StageConfiguration>& stages = stagesOf(_stages);
    // The name given to setStages is used just when there are no stages; otherwise the label comes
    // from the clamped stage.
    const QString name = stages.empty() ? _scenarioName : displayedStageName(this, stages[std::size_t(clampedIndex())]);
    const QString prefix = speaksPolish(this) ? QStringLiteral("SCENARIUSZ") : QStringLiteral("SCENARIO");
    return prefix + QStringLiteral(": ") + QString::fromStdString(upperCaseText(name.toStdString()));
}

void ScenarioSelector::openList() {
    // A list that still exists is scheduled for deletion before its replacement is made.
    if (_list) _list->deleteLater();
    // The list lies in the application's root, not in the program's window above
    // it: the root carries the language and the theme's font that the entries use.
    QWidget* root = TarvonaSystemApp::of(this);
    if (!root) root = window();
    // The selector's rectangle in root's coordinates, which the list shares because it fills root
    // from its top left corner. mapTo needs root to be an ancestor of this widget, which window()
    // is too.
    const QRect below(mapTo(root, QPoint(0, 0)), size());
    const std::vector<StageConfiguration>& stages = stagesOf(_stages);
    // -1 marks no entry as current and keeps the list from scrolling to one.
    const std::int64_t current = stages.empty() ? -1 : clampedIndex();
    // The choice runs after the list is gone; the action may rebuild this selector.
    auto choose = [select = _onSelect](std::int64_t index) {
        if (select) select(index);
    };
    _list = new ScenarioList(root, below, stages, current, std::move(choose));
    // A child added to a parent already on show stays hidden until it is shown; raise then puts it
    // above its siblings.
    _list->show();
    _list->raise();
}

// A label 200 pixels wide asks for 28 + 200 + 6 + 18 = 252. paintEvent takes the same paddings,
// gap and icon off the width, so at this size the label fits uncut; a change to the 6 has to be
// made in both.
QSize ScenarioSelector::sizeHint() const {
    const int text = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(labelText())));
    return {2 * selectorPadding + text + 6 + expandIcon, selectorHeight};
}

// Comes to 86 pixels, at which paintEvent has 34 left for the shortened label.
QSize ScenarioSelector::minimumSizeHint() const { return {2 * selectorPadding + expandIcon + 40, selectorHeight}; }

// Stores the full label as the button's text, from which paintEvent cuts what it shows. The size
// hint depends on that label, hence updateGeometry.
void ScenarioSelector::showTexts() {
    setToolTip(localizedLiteral(this, QStringLiteral("Wybierz scenariusz")));
    setText(labelText());
    updateGeometry();
    update();
}

bool ScenarioSelector::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QAbstractButton::event(event);
}

void ScenarioSelector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QAbstractButton::changeEvent(event);
}

void ScenarioSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD4, 0xA2, 0x3E, 90), 1));
    painter.setBrush(QColor(8, 12, 14, isDown() ? 230 : 170));
    // Half a pixel of inset centres the 1-wide border on whole pixels and keeps it inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const QFontMetrics metrics(font());
    const int room = std::max(0, width() - 2 * selectorPadding - expandIcon - 6);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, room);
    const int textWidth = metrics.horizontalAdvance(shown);
    // Label, gap and icon are centred as one group. In a width of 300 a 200-pixel label starts at
    // (300 - 224) / 2 = 38 and the icon at 244.
    const int left = (width() - (textWidth + 6 + expandIcon)) / 2;
    painter.setPen(gold());
    painter.drawText(QRect(left, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     shown);
    drawPaintedIcon(painter, PaintedIcon::expandMore, left + textWidth + 6, (height() - expandIcon) / 2.0, expandIcon,
                    gold());
}

// One stage of the list.
class ScenarioList::Entry : public QAbstractButton {
public:
    // The texts are looked up through parent and copied, so the entry does not need the stage
    // afterwards. The parent given here therefore has to be a widget that already has its place in
    // the tree.
    Entry(const StageConfiguration& stage, bool current, QWidget* parent) : QAbstractButton(parent), _current(current) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(entryHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _favourite = stage.favorite;
        _name = displayedStageName(parent, stage);
        _detail = localizedLiteral(parent, QString::fromStdString(stage.category)) + QStringLiteral(" / ") +
                  displayedStageDescription(parent, stage);
        setText(_name);
    }
    bool isCurrent() const { return _current; }
    const QString& name() const { return _name; }
    const QString& detail() const { return _detail; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse() || _current) {
            painter.fillRect(rect(), QColor(0xD4, 0xA2, 0x3E, _current ? 26 : 18));
        }
        const double radio = 16;
        // The ring is 16 across and starts at 14, so its centre lies at 22; the radius of 7 leaves
        // room for half of the 2-wide pen.
        const QPointF centre(14 + radio / 2, height() / 2.0);
        painter.setPen(QPen(gold(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radio / 2 - 1, radio / 2 - 1);
        if (_current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(gold());
            painter.drawEllipse(centre, 4, 4);
        }
        // Comes to 42, where the texts begin, 12 pixels right of the ring.
        const int left = 14 + int(radio) + 12;
        const int room = std::max(0, width() - left - 12);
        QFont nameFont = app_theme::pixelFont(font(), 14, QFont::Bold);
        const QFontMetrics nameMetrics(nameFont);
        // 18 is the gap of 4 and the icon of 14 drawn below. It is kept free before the name is
        // cut, so the star still fits after a long name.
        const int star = _favourite ? 18 : 0;
        const QString name = nameMetrics.elidedText(_name, Qt::ElideRight, std::max(0, room - star));
        painter.setFont(nameFont);
        painter.setPen(Qt::white);
        painter.drawText(QRect(left, 5, room, 21), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        if (_favourite) {
            drawPaintedIcon(painter, PaintedIcon::star, left + nameMetrics.horizontalAdvance(name) + 4, 7.5, 14, gold());
        }
        QFont detailFont = app_theme::pixelFont(font(), 12);
        painter.setFont(detailFont);
        painter.setPen(QColor::fromRgba(app_theme::onSurfaceMuted));
        painter.drawText(QRect(left, 26, room, 17), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(detailFont).elidedText(_detail, Qt::ElideRight, room));
    }

private:
    bool _current;
    bool _favourite = false;
    QString _name;
    QString _detail;
};

ScenarioList::ScenarioList(QWidget* window, QRect below, const std::vector<StageConfiguration>& stages,
                           std::int64_t current, std::function<void(std::int64_t)> onChoose)
    : QWidget(window), _current(current), _panel(new QWidget(this)), _scroll(new QScrollArea(_panel)) {
    setObjectName("scenario-list");
    // Covers the whole window and not just the panel, so that presses beside the panel arrive here
    // and can close the list.
    setGeometry(window->rect());
    _panel->setObjectName("scenario-list-panel");
    _panel->setAttribute(Qt::WA_StyledBackground);
    _panel->setStyleSheet(QStringLiteral("#scenario-list-panel { background: rgba(12, 17, 20, 245);"
                                         " border: 1px solid rgba(212, 162, 62, 110); border-radius: 10px; }"));
    auto* column = new QWidget();
    auto* entries = new QVBoxLayout(column);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    for (std::size_t index = 0; index < stages.size(); ++index) {
        // Built with window as parent because column is not in the tree yet, so a lookup from
        // there would not reach the application's language; the next line moves the entry into the
        // column.
        auto* entry = new Entry(stages[index], std::int64_t(index) == current, window);
        entry->setParent(column);
        entries->addWidget(entry);
        _entries.push_back(entry);
        // hide takes the list away at once, while deleteLater waits for the event loop; a direct
        // delete would destroy the entry in the middle of its own clicked signal. The action comes
        // last, and index is copied for each entry.
        connect(entry, &QAbstractButton::clicked, this, [this, onChoose, index] {
            hide();
            deleteLater();
            if (onChoose) onChoose(std::int64_t(index));
        });
    }
    entries->addStretch(1);
    _scroll->setWidget(column);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(app_theme::onSurfaceMuted));
    // The viewport and the column leave their backgrounds unpainted, so the panel's dark fill
    // shows through.
    _scroll->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);  // setWidget turned it on
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    // Below the selector, at least as wide as it, within the window.
    const int width = std::min(std::max(below.width(), listWidest), std::max(0, window->width() - 2 * listMargin));
    // Centred under the selector, then pushed inside the margins: a selector at x 100 and 300 wide
    // would put the list at -31, so it starts at 16. The inner max keeps the upper bound from
    // falling below the lower one in a very narrow window.
    const int left = std::clamp(below.center().x() - width / 2, listMargin,
                                std::max(listMargin, window->width() - listMargin - width));
    const int top = below.bottom() + 6;
    const int wanted = int(stages.size()) * entryHeight + 2 * listPadding;
    // In a window 700 high with the list starting at 300 at most 384 pixels are left, and the
    // entries beyond them are reached by scrolling. A selector close to the bottom edge gives 0
    // and not a negative height.
    const int height = std::max(0, std::min(wanted, window->height() - top - listMargin));
    _panel->setGeometry(left, top, width, height);
    // The 1 at each side keeps the panel's border uncovered. The paddings are those counted in
    // wanted, so a list that fits gets the exact height of its entries.
    _scroll->setGeometry(_panel->rect().adjusted(1, listPadding, -1, -listPadding));
    // Runs after the geometry is set, because the scroll distance depends on the viewport's
    // height. The margin of one entry height lets a neighbour of the current stage show too.
    // current has to be negative or a position in stages.
    if (current >= 0) _scroll->ensureWidgetVisible(_entries[std::size_t(current)], 0, entryHeight);
}

int ScenarioList::entryCount() const { return int(_entries.size()); }

// at throws std::out_of_range for an index outside the list; a negative one becomes a huge
// unsigned number and throws as well.
QAbstractButton* ScenarioList::entry(int index) const { return _entries.at(std::size_t(index)); }

QString ScenarioList::entryName(int index) const { return _entries.at(std::size_t(index))->name(); }

QString ScenarioList::entryDetail(int index) const { return _entries.at(std::size_t(index))->detail(); }

bool ScenarioList::entryIsCurrent(int index) const { return _entries.at(std::size_t(index))->isCurrent(); }

QRect ScenarioList::listGeometry() const { return _panel->geometry(); }

void ScenarioList::mousePressEvent(QMouseEvent* event) {
    // A press beside the list closes it and goes no further.
    event->accept();
    // A press on the panel's own padding, which no entry takes, arrives here too and leaves the
    // list open.
    if (!_panel->geometry().contains(event->position().toPoint())) {
        hide();
        deleteLater();
    }
}

void ScenarioList::keyPressEvent(QKeyEvent* event) {
    // Accepts each key that arrives, so none is passed on to the parent widgets, though Escape
    // alone has an effect.
    event->accept();
    if (event->key() == Qt::Key_Escape) {
        hide();
        deleteLater();
    }
}

}  // namespace tarvona
