/*
 * Builds the summary dialog of one qualification run from a session it takes over and the facts
 * worked out from that session once, at construction. The constructor lays out the widgets in
 * reading order and leaves most of their wording to showTexts, which fills the labels and can run
 * again at any time. Events for a new parent, a show or a changed language call showTexts, so the
 * wording follows the widget's language without a rebuild. Stage rows keep their own copy of the
 * stage and build its board and shots lazily. A tick in the confirmation box goes through confirm,
 * which changes the shared flag, redraws and then tells the caller.
 */
#include "app/qualification/qualification_report.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/session_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/qualification/qualification_painter.h"
#include "app/ui/app_theme.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/dialog_header.h"
#include "app/ui/dialog_overlay.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int titlePixels = 22;
constexpr int totalPixels = 46;
constexpr int verdictPixels = 20;
constexpr int factPixels = 14;
constexpr int smallPixels = 12;
constexpr int shotPixels = 13;
// Must hold the rectangle StageBoard draws its board in, which reaches to x 165 and y 225; the
// widget is fixed to this size and anything beyond it would be cut off.
constexpr QSize boardArea(180, 240);

// Written as #AARRGGBB, the order Qt style sheets read, so a translucent theme colour keeps its
// alpha.
QString colour(QRgb value) { return QColor::fromRgba(value).name(QColor::HexArgb); }

// Plain text format keeps a label from reading markup in a session's text as rich text. Labels
// wrap by default; short cells that must stay on one line turn that off after the call.
QLabel* plainLabel(int pixels, QFont::Weight weight, QRgb textColour, QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(app_theme::pixelFont(pixels, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour(textColour)));
    return label;
}

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A stage's board at the report's small size, with the stage's holes.
class StageBoard : public QWidget {
public:
    // The two points are opposite corners, not a corner and a size: the board is 145 wide and 220
    // tall, with 20 free on the left, 5 above and 15 on the right and below. The last argument
    // leaves out the stand.
    StageBoard(std::vector<ArenaShot> shots, QWidget* parent = nullptr)
        : QWidget(parent), _painter(QRectF(QPointF(20, 5), QPointF(165, 225)), std::move(shots), false) {
        setFixedSize(boardArea);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        _painter.paint(painter, QSizeF(size()));
    }

private:
    QualificationTargetPainter _painter;
};

// One compact row of a shot: its number, its time and split, its points.
QWidget* shotRow(const ArenaShot& shot, int rounds) {
    const QualificationShotRow texts = qualificationShotRow(shot, rounds);
    // Made without a parent; the layout that the row is added to gives it one.
    auto* row = new QWidget();
    row->setObjectName("qualification-shot-row");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(12);
    QLabel* leading = plainLabel(shotPixels, QFont::Bold, app_theme::seed);
    leading->setText(fromUtf8(texts.leading));
    leading->setWordWrap(false);
    // A common least width lines up the titles of all rows, whether the number has one digit or
    // two.
    leading->setMinimumWidth(34);
    QLabel* title = plainLabel(shotPixels, QFont::Normal, app_theme::onSurface);
    title->setText(fromUtf8(texts.title));
    // A shot beyond the stage's round count shows its points in the error colour: with 5 rounds,
    // shot 5 is drawn normally and shot 6 in red.
    QLabel* trailing = plainLabel(shotPixels, QFont::DemiBold,
                                  shot.number > rounds ? app_theme::error : app_theme::onSurface);
    trailing->setText(fromUtf8(texts.trailing));
    trailing->setWordWrap(false);
    layout->addWidget(leading);
    layout->addWidget(title, 1);
    layout->addWidget(trailing);
    return row;
}

// What an opened stage row shows: the instruction, then the board beside the shots.
QWidget* stageContents(const QualificationReportStage& stage) {
    // Runs when a stage row needs its contents, not while the report is being built. The widgets
    // inside get their parent from the layouts they are added to.
    auto* contents = new QWidget();
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 4, 0, 10);
    column->setSpacing(8);
    QLabel* instruction = plainLabel(factPixels, QFont::Normal, app_theme::onSurface);
    instruction->setObjectName("qualification-instruction");
    instruction->setText(fromUtf8(stage.instruction));
    column->addWidget(instruction);

    auto* row = new QHBoxLayout();
    row->setSpacing(18);
    // Top alignment keeps the board beside the first shots when the list grows taller than the
    // board's 240 pixels.
    row->addWidget(new StageBoard(stage.shots), 0, Qt::AlignTop);
    auto* shots = new QVBoxLayout();
    shots->setSpacing(0);
    if (stage.shots.empty()) {
        auto* empty = new TrText(QStringLiteral("Brak strzałów w tej serii."));
        empty->setObjectName("qualification-no-shots");
        empty->setFont(app_theme::pixelFont(factPixels));
        empty->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
        shots->addWidget(empty);
    }
    for (const ArenaShot& shot : stage.shots) shots->addWidget(shotRow(shot, stage.rounds));
    // Takes up the height left over when the list is shorter than the board, so the rows stay
    // together at the top.
    shots->addStretch(1);
    row->addLayout(shots, 1);
    column->addLayout(row);
    return contents;
}

// A missing measurement becomes a dash, which tells it apart from a measured 0.
QString metres(const std::optional<double>& value) {
    return value ? fromUtf8(shortestDecimalText(*value)) : QStringLiteral("—");
}

}  // namespace

// The facts are read from the member _session, because the parameter has been moved from by then.
// This relies on the declaration order in the class: _session before _facts, and _facts before
// _confirmed.
QualificationReport::QualificationReport(ArenaSession session, Confirm onConfirm, QWidget* parent)
    : DialogCard(QStringLiteral("FBI 2019 • PODSUMOWANIE"), widest, parent),
      _session(std::move(session)),
      _facts(QualificationReportFacts::of(_session)),
      _onConfirm(std::move(onConfirm)),
      _confirmed(_facts.proceduresConfirmed) {
    setObjectName("QualificationReport");
    title()->setFont(app_theme::pixelFont(titlePixels, QFont::Bold));
    header()->insertWidget(0, dialogHeaderIcon(PaintedIcon::target, this), 0, Qt::AlignVCenter);
    _close = makeDialogCloseButton(this);
    _close->setObjectName("close-qualification-report");
    header()->addWidget(_close, 0, Qt::AlignVCenter);
    // The overlay is looked up at the click, since a report may be built before it is put into
    // one. Without an overlay the button does nothing.
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });

    _total = plainLabel(totalPixels, QFont::Bold, app_theme::onSurface);
    _total->setObjectName("qualification-total");
    _verdict = plainLabel(verdictPixels, QFont::Bold, app_theme::seed);
    _verdict->setObjectName("qualification-verdict");
    column()->addWidget(_total);
    column()->addWidget(_verdict);
    auto* facts = new QVBoxLayout();
    facts->setSpacing(4);
    // showTexts writes to the indices 0, 1 and 2 without a check, so this count and its lines must
    // change together.
    for (int i = 0; i < 3; ++i) {
        _factLines.push_back(plainLabel(factPixels, QFont::Normal, app_theme::onSurfaceMuted));
        facts->addWidget(_factLines.back());
    }
    column()->addLayout(facts);

    // Only a full run that was completed can be confirmed. Without a callback the box is still
    // shown with its state, but disabled. The member is tested because the parameter was moved
    // into it.
    if (!_facts.practice && _facts.complete) addConfirmation(static_cast<bool>(_onConfirm));
    auto* disclaimer = new TrText(
        QStringLiteral("Symulacja treningowa według programu 2019. Wynik nie jest oficjalną kwalifikacją FBI."));
    disclaimer->setFont(app_theme::pixelFont(smallPixels));
    disclaimer->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    column()->addWidget(disclaimer);
    // Wider than the condition for the box: a full run that was interrupted has this note but no
    // box to clear it with.
    if (!_facts.practice) {
        _note = new TrText(QStringLiteral("Procedury pozostają niepotwierdzone."));
        _note->setObjectName("qualification-unconfirmed");
        _note->setFont(app_theme::pixelFont(factPixels, QFont::Bold));
        _note->setTextColor(QColor::fromRgba(app_theme::error));
        column()->addWidget(_note);
    }
    auto* divider = new QFrame();
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colour(app_theme::surfaceHigh)));
    column()->addWidget(divider);
    addStageRows();
    column()->addStretch(1);
    // Has to come after every widget is made, because showTexts uses the close button, the total,
    // the verdict and the fact lines without checking them.
    showTexts();
}

void QualificationReport::addConfirmation(bool changeable) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    _confirmBox = new QCheckBox();
    _confirmBox->setObjectName("qualification-procedures");
    _confirmBox->setFont(app_theme::pixelFont(factPixels + 1, QFont::DemiBold));
    _confirmBox->setStyleSheet(
        QStringLiteral("QCheckBox { color: %1; spacing: 10px; } QCheckBox:disabled { color: %1; }")
            .arg(colour(app_theme::onSurface)));
    // Set before the signal is connected, so restoring a stored confirmation does not count as a
    // user's change.
    _confirmBox->setChecked(_confirmed);
    _confirmBox->setEnabled(changeable);
    if (changeable) _confirmBox->setCursor(Qt::PointingHandCursor);
    connect(_confirmBox, &QCheckBox::toggled, this, &QualificationReport::confirm);
    auto* detail = new TrText(QStringLiteral(
        "Ręce, start z kabury / gotowości, przeładowanie i pozycje. Laser ich nie rozpoznaje."));
    detail->setFont(app_theme::pixelFont(smallPixels));
    detail->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    // The second line stands under the box's text, clear of the box itself.
    auto* indented = new QHBoxLayout();
    // The 10 matches the spacing of 10px in the box's style sheet; together with the indicator's
    // width it gives the x where the box's own text begins.
    indented->addSpacing(_confirmBox->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, _confirmBox) + 10);
    indented->addWidget(detail, 1);
    layout->addWidget(_confirmBox);
    layout->addLayout(indented);
    column()->addWidget(box);
}

void QualificationReport::addStageRows() {
    for (const QualificationReportStage& stage : _facts.stages) {
        // The stage is captured by value, so the row can build its contents later without
        // depending on the loop's reference.
        auto* row = new CollapsibleSection(
            fromUtf8(qualificationStageTitle(stage)), [stage] { return stageContents(stage); },
            CollapsibleSection::Contents::lazy);
        row->setObjectName("qualification-stage-row");
        row->title()->setTranslation(TrText::shownAsGiven);
        row->setSubtitle(fromUtf8(qualificationStageSubtitle(stage)), TrText::shownAsGiven);
        _stageRows.push_back(row);
        column()->addWidget(row);
    }
}

void QualificationReport::confirm(bool confirmed) {
    // Stops a report without a callback from changing, and an unchanged value from being reported
    // twice.
    if (!_onConfirm || confirmed == _confirmed) return;
    // Stored before the callback runs, so a caller that asks confirmed() from inside it already
    // gets the new value.
    _confirmed = confirmed;
    showTexts();
    _onConfirm(confirmed);
}

QString QualificationReport::totalText() const { return _total->text(); }

QString QualificationReport::verdictText() const { return _verdict->text(); }

// Reads the labels themselves, so the lines come in the language of the latest showTexts.
QStringList QualificationReport::factLines() const {
    QStringList lines;
    for (const QLabel* line : _factLines) lines << line->text();
    return lines;
}

// Safe to repeat: every text is built anew from the facts and the session, and none is added to
// what a label already holds.
void QualificationReport::showTexts() {
    const bool polish = speaksPolish(this);
    const auto pick = [polish](const char* pl, const char* en) {
        return polish ? QString::fromUtf8(pl) : QString::fromUtf8(en);
    };
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij podsumowanie")));
    // With 92 points of 100 this gives "92 / 100 pkt" in Polish and "92 / 100 pts" otherwise.
    _total->setText(QString::number(_facts.total) + QStringLiteral(" / ") + QString::number(_facts.maximumPoints) +
                    QLatin1Char(' ') + pick("pkt", "pts"));
    const QualificationReportVerdict verdict = qualificationReportVerdict(_facts);
    QString verdictText = localizedLiteral(this, fromUtf8(verdict.polish));
    // The percentage is added after translation, so the literal that is looked up stays free of
    // numbers. A verdict without one ends at its words.
    if (verdict.percent) verdictText += QStringLiteral(" — ") + QString::number(*verdict.percent) + QLatin1Char('%');
    _verdict->setText(verdictText);
    _factLines[0]->setText(QString::number(_session.shots().size()) + QLatin1Char(' ') + pick("strzałów", "shots") +
                           QStringLiteral(" • ") + QString::number(_facts.stages.size()) + QLatin1Char(' ') +
                           pick("serii", "runs") + QStringLiteral(" • ") +
                           fromUtf8(qualificationStartText(_session.startedAt())));
    _factLines[1]->setText(pick("Stanowisko", "Position") + QStringLiteral(": ") +
                           metres(_facts.shooterDistanceMeters) + QStringLiteral(" m • ") +
                           pick("szerokość obrazu", "image width") + QStringLiteral(": ") +
                           metres(_facts.imageWidthMeters) + QStringLiteral(" m"));
    _factLines[2]->setText(pick("Źródło", "Source") + QStringLiteral(": ") + displayedArenaSource(this, _session));
    // The box is null for practice and for incomplete runs, the note for practice only, so each
    // needs its own check.
    if (_confirmBox) {
        _confirmBox->setText(localizedLiteral(this, QStringLiteral("Potwierdzam wykonanie wymaganych procedur")));
    }
    if (_note) _note->setVisible(!_confirmed);
}

bool QualificationReport::event(QEvent* event) {
    // The language is asked of this widget, and the answer may differ once it has a new parent or
    // is shown; texts set in the constructor may be out of date by then.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return DialogCard::event(event);
}

void QualificationReport::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    DialogCard::changeEvent(event);
}

QualificationReport* showQualificationReport(QWidget* context, const ArenaSession& session,
                                             QualificationReport::Confirm onConfirm, std::function<void()> done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // Without an overlay no report is made, and neither callback is called, so a caller that waits
    // for done has to check for nullptr.
    if (!overlay) return nullptr;
    auto* report = new QualificationReport(session, std::move(onConfirm));
    overlay->open(report, std::move(done), {.inset_px = QualificationReport::windowInset});
    return report;
}

}  // namespace tarvona
