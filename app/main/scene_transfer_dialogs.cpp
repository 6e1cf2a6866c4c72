/*
 * Builds the two dialogs for moving a scene out of and into the library: one picks a stage to
 * export, the other asks for the name of an imported stage. Each is created through its static
 * open, which places it in the DialogOverlay found from the context widget and passes on the
 * callback for the answer. Confirming finishes the dialog with a stage index or a name, while
 * cancelling closes it without one. Neither dialog reads or writes files.
 */
#include "app/main/scene_transfer_dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stage_names.h"
#include "app/ui/dialog_overlay.h"
#include "app/main/displayed_stage_texts.h"

namespace tarvona {

namespace {

// Added twice to the content width, for the left and right side, so the content keeps its full
// width.
constexpr int cardPadding = 22;
constexpr int textPixels = 14;
constexpr int labelPixels = 13;
// Room the drop-down keeps beside a stage's name for its padding and arrow.
constexpr int choiceChrome = 56;

// introductionText cuts the stage name out of the finished sentence by the lengths of these two
// parts, so text built from them must use both unchanged.
const QString introductionPrefix = QStringLiteral("Scena z pliku: ");
const QString introductionSuffix =
    QStringLiteral(". Tło i własne cele zostaną skopiowane do biblioteki aplikacji. Istniejące sceny pozostaną zachowane.");

TrText* dialogText(const QString& polish, int pixels, QRgb colour, QWidget* parent) {
    auto* text = new TrText(polish, parent);
    text->setFont(app_theme::pixelFont(pixels));
    text->setTextColor(QColor::fromRgba(colour));
    return text;
}

// "ANULUJ", which closes the dialog without an answer, and the confirming
// button, at the right of the dialog's actions; gives the confirming button.
QPushButton* addCancelAndConfirm(DialogCard* dialog, const QString& confirmLabel, const char* confirmName) {
    auto* cancel = DialogCard::button(QStringLiteral("ANULUJ"), ButtonLook::text, dialog);
    auto* confirm = DialogCard::button(confirmLabel, ButtonLook::filled, dialog);
    cancel->setObjectName("cancel");
    confirm->setObjectName(confirmName);
    dialog->actions()->addStretch(1);
    dialog->actions()->addWidget(cancel);
    dialog->actions()->addWidget(confirm);
    // The overlay is looked up at the click, because the dialog is built before open places it in
    // one.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (DialogOverlay* overlay = dialogOverlayOf(dialog)) overlay->close(dialog);
    });
    return confirm;
}

}  // namespace

SceneExportDialog::SceneExportDialog(std::vector<StageConfiguration> stages, std::int64_t selectedIndex)
    : DialogCard(QStringLiteral("Eksportuj scenę"), contentWidth + 2 * cardPadding), _stages(std::move(stages)),
      _choice(new QComboBox(this)) {
    setObjectName("SceneExportDialog");
    column()->addWidget(dialogText(QStringLiteral("Wybierz zapisaną scenę. Paczka zawiera jej ustawienia, tło i "
                                                  "własne cele. Bieżące zmiany w edytorze najpierw zapisz jako scenę."),
                                   textPixels, app_theme::onSurface, this));
    column()->addWidget(
        dialogText(QStringLiteral("Scena do eksportu"), labelPixels, app_theme::onSurfaceMuted, this));
    _choice->setObjectName("stage");
    styleField(_choice);
    column()->addWidget(_choice);
    showStageNames();
    // Set after the list is filled, and clamped so that an index outside the stages still gives a
    // valid choice.
    _choice->setCurrentIndex(int(clampedCatalogueIndex(selectedIndex, _stages.size())));
    column()->addStretch(1);

    _confirm = addCancelAndConfirm(this, QStringLiteral("WYBIERZ MIEJSCE ZAPISU"), "chooseLocation");
    connect(_confirm, &QPushButton::clicked, this, [this] {
        // An empty stage list leaves the index at -1, and the button then does nothing.
        if (_choice->currentIndex() < 0) return;
        if (DialogOverlay* overlay = dialogOverlayOf(this)) {
            // Items are added in the order of _stages, so the row is also the index into the list
            // given to open.
            overlay->finish(this, std::int64_t(_choice->currentIndex()));
        }
    });
}

// Fills the list again from _stages and keeps the chosen row. It runs in the constructor, after
// opening and on a language change, since a displayed name can depend on where the dialog sits.
void SceneExportDialog::showStageNames() {
    // Read before clear(), which resets the index to -1.
    const int current = _choice->currentIndex();
    const QFontMetrics metrics(_choice->font());
    const int room = contentWidth - choiceChrome;
    _choice->clear();
    for (const StageConfiguration& stage : _stages) {
        // Long names are shortened for display only; the answer is an index, so the stage's real
        // name is not affected.
        _choice->addItem(metrics.elidedText(displayedStageName(this, stage), Qt::ElideRight, room));
    }
    // Adding to an empty list selects its first row, so the earlier choice has to be set again.
    if (current >= 0) _choice->setCurrentIndex(current);
}

void SceneExportDialog::changeEvent(QEvent* event) {
    // The built-in stages' names follow the language.
    if (event->type() == QEvent::LanguageChange) showStageNames();
    DialogCard::changeEvent(event);
}

SceneExportDialog* SceneExportDialog::open(QWidget* context, const std::vector<StageConfiguration>& stages,
                                           std::int64_t selectedIndex, QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // Without an overlay no dialog is made and done is not called, so the caller has to look at
    // the null result.
    if (!overlay) return nullptr;
    auto* dialog = new SceneExportDialog(stages, selectedIndex);
    overlay->open<std::int64_t>(dialog, opener, std::move(done));
    dialog->showStageNames();  // under the root now: in the language in force
    dialog->_choice->setFocus();
    return dialog;
}

QString SceneImportDialog::polishIntroduction(const QString& packageStageName) {
    return introductionPrefix + packageStageName + introductionSuffix;
}

// Works from the finished Polish sentence, as that is what a translation function receives. From
// "Scena z pliku: Tor A. Tło…" it drops the prefix and the suffix, keeps "Tor A" and sets it into
// the English sentence. The text must come from polishIntroduction, or the cut falls in the wrong
// place.
QString SceneImportDialog::introductionText(const QWidget* context, const QString& polishIntroduction) {
    const AppLocalizations* texts = AppLocalizations::maybeOf(context);
    // Without localizations, or in a language other than English, the Polish text stays.
    if (!texts || texts->languageCode() != QLatin1String("en")) return polishIntroduction;
    const QString name = polishIntroduction.mid(
        introductionPrefix.size(), polishIntroduction.size() - introductionPrefix.size() - introductionSuffix.size());
    return QStringLiteral("Scene from file: ") + name +
           QStringLiteral(". The background and custom targets will be copied to the app library. Existing scenes "
                          "will be kept.");
}

SceneImportDialog::SceneImportDialog(const QString& packageStageName, const QString& proposal,
                                     std::vector<StageConfiguration> stages)
    : DialogCard(QStringLiteral("Importuj scenę"), SceneExportDialog::contentWidth + 2 * cardPadding),
      _stages(std::move(stages)),
      _introduction(dialogText(polishIntroduction(packageStageName), textPixels, app_theme::onSurface, this)),
      _field(new QLineEdit(proposal, this)),
      _taken(dialogText(QStringLiteral("Ta nazwa już istnieje. Podaj inną."), labelPixels, app_theme::error, this)) {
    setObjectName("SceneImportDialog");
    // The stage name is part of the sentence, so a function translates it in place of a fixed
    // text.
    _introduction->setTranslation(&SceneImportDialog::introductionText);
    column()->addWidget(_introduction);
    column()->addWidget(
        dialogText(QStringLiteral("Nazwa w Twojej bibliotece"), labelPixels, app_theme::onSurfaceMuted, this));
    _field->setObjectName("name");
    _field->setMaxLength(maximumNameLength);
    styleField(_field);
    column()->addWidget(_field);
    _taken->setObjectName("nameTaken");
    column()->addWidget(_taken);
    column()->addStretch(1);

    _confirm = addCancelAndConfirm(this, QStringLiteral("IMPORTUJ"), "import");
    connect(_confirm, &QPushButton::clicked, this, &SceneImportDialog::submit);
    connect(_field, &QLineEdit::returnPressed, this, &SceneImportDialog::submit);
    connect(_field, &QLineEdit::textChanged, this, &SceneImportDialog::nameChanged);
    // The proposal was put in before textChanged was connected, so the first check has to be
    // called by hand. It also settles whether the "name taken" line shows at the start.
    nameChanged();
}

// Sets the warning, the field's mark and the button together from the current text. The button's
// enabled state is the single record of whether the name is acceptable, and submit relies on it.
void SceneImportDialog::nameChanged() {
    // Outer spaces are ignored, so " Tor A " clashes with an existing "Tor A".
    const QString name = _field->text().trimmed();
    const bool taken = stageNameTaken(name.toStdString(), _stages);
    _taken->setVisible(taken);
    markRefused(_field, taken);
    // An empty name disables the button without showing the warning, which speaks of taken names
    // alone.
    _confirm->setEnabled(!taken && !name.isEmpty() && name.size() <= maximumNameLength);
}

void SceneImportDialog::submit() {
    // Return in the field comes here without passing the button, so a refused name has to be
    // stopped here as well.
    if (!_confirm->isEnabled()) return;
    // Trimmed in the same way as in nameChanged, so the answer is exactly the name that was
    // checked.
    if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->finish(this, _field->text().trimmed());
}

SceneImportDialog* SceneImportDialog::open(QWidget* context, const QString& packageStageName,
                                           const QString& proposal, const std::vector<StageConfiguration>& stages,
                                           QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // As with the export dialog, a null result means that nothing was opened and no answer will
    // come.
    if (!overlay) return nullptr;
    auto* dialog = new SceneImportDialog(packageStageName, proposal, stages);
    overlay->open<QString>(dialog, opener, std::move(done));
    dialog->_field->setFocus();
    return dialog;
}

}  // namespace tarvona
