// The builder's composite fields: buttons that follow the language and the
// home, the series block, the feature checklist, sound and marks, and motion.
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/builder_fields.h"
#include "app/main/trainer_home.h"
#include "app/ui/app_theme.h"
#include "app/ui/elided_label.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int buttonHeight = 36;
constexpr int blockSpacing = 8;

// Keeps a button's label in the language of its place and, when asked, enables
// it only while a home lies above it.
class ButtonFollower : public QObject {
public:
    // The button is the parent, so the follower dies with it and needs no other owner. follow runs
    // at once because the button may already have its place.
    ButtonFollower(QPushButton* button, bool needsHome) : QObject(button), _button(button), _needsHome(needsHome) {
        button->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == _button &&
            (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::LanguageChange)) {
            follow();
        }
        // Returning false lets the event go on to the button, which still has to handle it itself.
        return false;
    }

private:
    void follow() {
        showTranslatedLabels({_button});
        // The search for a home is repeated on each of the followed events, so moving the button
        // under or out of a home switches it. Buttons that need no home keep whatever enabled
        // state they were given.
        if (_needsHome) _button->setEnabled(homeAbove(_button) != nullptr);
    }

    QPushButton* _button;
    bool _needsHome;
};

// Installs a column without margins on the field; callers add their parts from top to bottom and
// may change the spacing, as FeatureChecklist does.
QVBoxLayout* blockColumn(QWidget* field) {
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(blockSpacing);
    return column;
}

QString seconds(int value) { return QString::number(value) + QStringLiteral(" s"); }

}  // namespace

QPushButton* builderButton(const QString& polish, ButtonLook look, std::function<void()> action, QWidget* parent) {
    QPushButton* button = makeButton(polish, look, parent);
    button->setMinimumHeight(buttonHeight);
    new ButtonFollower(button, false);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        // The copy lives on the stack, so the function stays intact while it runs even if the
        // action deletes the button and its connection.
        const std::function<void()> run = action;
        if (run) run();
    });
    return button;
}

// Runs an operation of the home above the button. The home is looked up at the click and not
// stored, so the button always acts on the one it lies under at that time, and a click without a
// home does nothing.
QPushButton* homeButton(const QString& polish, ButtonLook look, void (TrainerHome::*operation)(), QWidget* parent) {
    QPushButton* button = makeButton(polish, look, parent);
    button->setMinimumHeight(buttonHeight);
    new ButtonFollower(button, true);
    QObject::connect(button, &QPushButton::clicked, button, [button, operation] {
        if (TrainerHome* home = homeAbove(button)) (home->*operation)();
    });
    return button;
}

QPushButton* timerSettingsButton(const QString& polish, QWidget* parent) {
    return homeButton(polish, ButtonLook::outlined, &TrainerHome::_openTimerSettings, parent);
}

// Combines two sources: the shot limit, the switches and the break come from the values copied
// here, while the number of rounds is read from the home each time the texts are shown. The round
// buttons therefore call the home directly, and the others use the given actions.
ScenarioSeriesConfigField::ScenarioSeriesConfigField(SeriesValues values, SeriesActions actions, QWidget* parent)
    : PlacedTextsView(parent), _values(values) {
    setObjectName("series-field");
    // The round callbacks hold this guarded pointer instead of a bare this: it turns null when the
    // field is deleted, and the callback then does nothing.
    QPointer<ScenarioSeriesConfigField> self(this);
    const auto changeRounds = [self](int step) {
        return [self, step] {
            TrainerHome* home = self ? homeAbove(self) : nullptr;
            if (home) home->_changeRoundCount(step);
        };
    };
    // The value is left empty because it depends on the home; showTexts fills it in, as it does
    // for the shot limit.
    _rounds = new StepperPreviewField(QStringLiteral("Liczba rund"), {}, changeRounds(-1), changeRounds(1), this);
    _nextRoundHint =
        fieldHint(QString::fromUtf8("Kolejna runda ruszy po zakończeniu bieżącej: przez limit czasu, strzałów "
                                    "lub trafienie wszystkich celów."),
                  this);
    _shotLimit =
        new StepperPreviewField(QString::fromUtf8("Strzały w serii"), {}, stepAction(actions.changeShotLimit, -1),
                                stepAction(actions.changeShotLimit, 1), this);
    _randomize =
        new CheckRow(QString::fromUtf8("Losowe położenie celów"), _values.randomizeTargets, actions.setRandomize, this);
    _autoRepeat = new CheckRow(QString::fromUtf8("Auto-start kolejnych powtórzeń"), _values.autoRepeat,
                               actions.setAutoRepeat, this);
    _repeatBreak = new StepperPreviewField(QStringLiteral("Przerwa serii"), seconds(_values.repeatBreakSeconds),
                                           stepAction(actions.changeRepeatBreak, -1),
                                           stepAction(actions.changeRepeatBreak, 1), this);
    auto* column = blockColumn(this);
    column->addWidget(new FieldLabel(QStringLiteral("Seria scenariusza"), this));
    column->addWidget(_rounds);
    column->addWidget(
        fieldHint(QString::fromUtf8("1 = ręczny start. Więcej rund uruchamia kolejne przebiegi automatycznie."), this));
    column->addWidget(_nextRoundHint);
    column->addWidget(_shotLimit);
    column->addWidget(_randomize);
    column->addWidget(_autoRepeat);
    column->addWidget(_repeatBreak);
    // Must come last, since showTexts uses the round, hint, limit and break fields created above.
    showTexts();
}

int ScenarioSeriesConfigField::roundCount() const {
    const TrainerHome* home = homeAbove(this);
    // A field outside every home counts as a single round, which hides the hint about the next
    // round.
    return home ? home->_roundCount : 1;
}

// Brings values and visibility in line with the home and the stored settings. With 3 rounds, a
// shot limit of 0 and no auto-repeat it shows "3", the next-round hint, the "bez limitu" text and
// the break field; with 1 round and no auto-repeat the hint and the break are both hidden.
void ScenarioSeriesConfigField::showTexts() {
    const int rounds = roundCount();
    _rounds->setValue(QString::number(rounds));
    _nextRoundHint->setVisible(rounds > 1);
    _shotLimit->setValue(_values.shotLimit == 0 ? localizedLiteral(this, QStringLiteral("bez limitu"))
                                                : QString::number(_values.shotLimit));
    _repeatBreak->setVisible(_values.autoRepeat || rounds >= 2);
}

// Builds one check row for each feature that hidden() lets through, then the summary line. Skipped
// features leave no gap in _rows, so an index there need not match the index in features: if the
// first feature is hidden, _rows[0] belongs to the second or a later one.
FeatureChecklist::FeatureChecklist(const std::vector<StageFeatureDefinition>& features, bool timedTargets,
                                   bool movingTargets, std::function<void(const std::string&)> onToggle,
                                   QWidget* parent)
    : PlacedTextsView(parent),
      _timedTargets(timedTargets),
      _movingTargets(movingTargets),
      _summary(new ElidedLabel({}, this)) {
    setObjectName("feature-checklist");
    auto* column = blockColumn(this);
    column->setSpacing(2);
    column->addWidget(new FieldLabel(QString::fromUtf8("Funkcje stage’a"), this));
    column->addSpacing(4);
    for (const StageFeatureDefinition& feature : features) {
        if (hidden(feature.name)) continue;
        // The callback keeps its own copy of the name, because feature refers to the caller's
        // vector, which may be gone by the time of a click. The row's new state is dropped:
        // onToggle learns only which feature was switched.
        _rows.push_back(new CheckRow(
            QString::fromStdString(feature.name), feature.enabled,
            [onToggle, name = feature.name](bool) {
                if (onToggle) onToggle(name);
            },
            this));
        column->addWidget(_rows.back());
    }
    _summary->setFont(app_theme::pixelFont(_summary->font(), 12, QFont::Normal));
    _summary->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    column->addSpacing(4);
    column->addWidget(_summary);
    showTexts();
}

// Compares by content with the exact Polish names, before any translation. If one of these
// features is renamed in its definition, the list here must change too, or its row appears in the
// checklist.
bool FeatureChecklist::hidden(const std::string& name) {
    // Set in the timer settings or always on: not switched per stage here.
    static const char* const notHere[] = {"Komenda: Strzelec gotów", "Losowy start beep", "Dźwięk strzału",
                                          "Gong: dźwięk trafienia", "Zapis sesji"};
    for (const char* other : notHere) {
        if (name == other) return true;
    }
    return false;
}

QString FeatureChecklist::summary() const { return _summary->text(); }

// Joins separately translated pieces, so each word needs its own entry in the string table. With
// timed targets on and moving ones off, the Polish line reads "Cele czasowe: tak / ruch: nie".
void FeatureChecklist::showTexts() {
    const auto yesNo = [this](bool on) {
        return localizedLiteral(this, on ? QStringLiteral("tak") : QStringLiteral("nie"));
    };
    _summary->setText(localizedLiteral(this, QStringLiteral("Cele czasowe")) + QStringLiteral(": ") +
                      yesNo(_timedTargets) + QStringLiteral(" / ") + localizedLiteral(this, QStringLiteral("ruch")) +
                      QStringLiteral(": ") + yesNo(_movingTargets));
}

// Unlike the neighbouring fields this one has no showTexts: the diameter is formatted once, at
// construction, and the field keeps no copy of the number. The button made by timerSettingsButton
// follows the language and the home through its own follower.
AudioVisualConfigField::AudioVisualConfigField(double hitMarkerDiameter, std::function<void(int)> changeDiameter,
                                               QWidget* parent)
    : QWidget(parent),
      _timer(timerSettingsButton(QString::fromUtf8("TIMER I WIDOK · DORVI"), this)),
      _diameter(new StepperPreviewField(
          QStringLiteral("Przestrzelina"),
          QString::fromStdString(fixedDecimalText(hitMarkerDiameter, 0)) + QStringLiteral(" px"),
          stepAction(changeDiameter, -1), stepAction(changeDiameter, 1), this)) {
    setObjectName("audio-visual-field");
    auto* column = blockColumn(this);
    column->addWidget(new FieldLabel(QString::fromUtf8("Dźwięk / ślady"), this));
    column->addWidget(_timer);
    auto* note =
        fieldHint(QString::fromUtf8("Dźwięk strzału i jego głośność ustawisz wspólnie w TIMER I WIDOK."), this);
    column->addWidget(note);
    column->addWidget(_diameter);
}

// Each select field starts with three empty entries. They only reserve the places, and showTexts
// writes the names into them, so a change of language replaces the labels without rebuilding the
// lists or touching the selection.
MotionConfigField::MotionConfigField(MotionValues values, MotionActions actions, QWidget* parent)
    : PlacedTextsView(parent),
      _values(values),
      _object(new CompactSelectField(values.movingObjectIndex, QStringList(3), actions.selectMovingObject, this)),
      _path(new CompactSelectField(values.motionPathIndex, QStringList(3), actions.selectMotionPath, this)),
      _speed(new CompactSelectField(values.motionSpeedIndex, QStringList(3), actions.selectMotionSpeed, this)),
      _delay(new StepperPreviewField(QString::fromUtf8("Opóźnienie"), seconds(values.motionDelaySeconds),
                                     stepAction(actions.changeDelay, -1), stepAction(actions.changeDelay, 1), this)),
      _repeats(new StepperPreviewField(QStringLiteral("Przejazdy ruchu"), QString::number(values.motionRepeatCount),
                                       stepAction(actions.changeRepeatCount, -1),
                                       stepAction(actions.changeRepeatCount, 1), this)) {
    setObjectName("motion-field");
    auto* column = blockColumn(this);
    column->addWidget(new FieldLabel(QStringLiteral("Cel ruchomy"), this));
    column->addWidget(_object);
    column->addWidget(new FieldLabel(QStringLiteral("Tor ruchu"), this));
    column->addWidget(_path);
    column->addWidget(new FieldLabel(QString::fromUtf8("Prędkość"), this));
    column->addWidget(_speed);
    column->addWidget(_delay);
    column->addWidget(_repeats);
    showTexts();
}

void MotionConfigField::showTexts() {
    // The catalogue names are the program's own: always through the string table.
    const auto name = [this](const std::string& polish) {
        return localizedLiteral(this, QString::fromStdString(polish));
    };
    // The count matches the three entries reserved in the constructor, and setItemText changes
    // only items that exist. Each of the three catalogues must hold at least three entries, as the
    // index is not checked against their size, and must stay valid as long as the field, because
    // the names are read again on each call.
    for (int i = 0; i < 3; ++i) {
        _object->choice()->setItemText(i, name((*_values.movingObjects)[std::size_t(i)].name));
        _path->choice()->setItemText(i, name((*_values.motionPaths)[std::size_t(i)].name));
        _speed->choice()->setItemText(i, name((*_values.motionSpeeds)[std::size_t(i)].name));
    }
}

}  // namespace tarvona
