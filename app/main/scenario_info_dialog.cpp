/*
 * Shows one stage in words inside a frosted panel and sizes that panel to its text. The
 * constructor builds the widgets once, with empty sections, and showTexts then fills the header,
 * the tooltip and both sections from the stored info. Translations are looked up from the widget's
 * place in the tree, so showTexts runs again on a change of parent, on show and on a change of
 * language. heightForWidth repeats the layout's arithmetic by hand, so the two have to change
 * together.
 */
#include "app/main/scenario_info_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/displayed_stage_texts.h"
#include "app/main/scenario_info_section.h"
#include "app/scene/scene_session_dialog.h"
#include "app/stage/core/scenario_settings_lines.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_header.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_icons.h"
#include "app/ui/plain_scroll_area.h"

namespace tarvona {

namespace {

// Used both as the column's spacing and in heightForWidth; with two different gaps the hinted
// height would no longer fit the content.
constexpr int headerGap = 14;

}  // namespace

ScenarioInfoDialog::ScenarioInfoDialog(ScenarioInfo info, QWidget* parent)
    : FrostedPanel(width, nullptr, parent),
      _info(std::move(info)),
      _header(new ElidedLabel()),
      _close(nullptr),
      // The task lines come as shown: built-in ones translated, the user's own as written.
      _task(new ScenarioInfoSection(QStringLiteral("Cel sceny"), {}, false)),
      _settings(new ScenarioInfoSection(QStringLiteral("Ustawienia"), {}, true)),
      _note(new TrText(QString::fromUtf8("Gotowe sceny są przykładami. Możesz je uruchomić od razu albo zmienić w "
                                         "zakładce BUDOWANIE i zapisać jako własny stage."))),
      _body(new QWidget()),
      _scroll(nullptr) {
    setObjectName("scenario-info-dialog");
    auto* content = new QWidget();
    _close = makeDialogCloseButton(content);
    _close->setObjectName("close-scenario-info");
    connect(_close, &QToolButton::clicked, this, [this] {
        // The overlay is looked up at the click, since the dialog may not lie in one yet while it
        // is being built; without an overlay the click does nothing.
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    _icon = dialogHeaderIcon(PaintedIcon::info, content);
    _header->setParent(content);
    _header->setFont(dialogTitleFont());
    _header->setTextColor(QColor::fromRgba(app_theme::onSurface));
    QHBoxLayout* header = dialogHeaderRow(_icon, _header, _close);

    _note->setFont(app_theme::pixelFont(_note->font(), 13));
    _note->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    auto* sections = new QVBoxLayout(_body);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    // The order here is the order from top to bottom. The parts were created without a parent, and
    // setParent hands them to _body, which then deletes them.
    for (QWidget* part : std::initializer_list<QWidget*>{_task, _settings, _note}) {
        part->setParent(_body);
        sections->addWidget(part);
    }
    // Takes up surplus height, so the sections stay together at the top when the body is taller
    // than its texts.
    sections->addStretch(1);
    _scroll = plainScrollArea(_body, Qt::Vertical, content);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(headerGap);
    column->addLayout(header);
    column->addWidget(_scroll, 1);
    setChild(content);
    showTexts();
}

QString ScenarioInfoDialog::headerText() const { return _header->text(); }

// The sum of both paddings, the header row, the gap and the wrapped body. At the preferred width
// of 560 the body is measured at 552 less two paddings.
int ScenarioInfoDialog::heightForWidth(int shownWidth) const {
    const int inner = shownWidth - 2 * padding;
    const int header = std::max({_icon->sizeHint().height(), _header->sizeHint().height(), _close->sizeHint().height()});
    // Room for the thin scroll bar beside the sections.
    const int body = _body->layout()->heightForWidth(inner - 8);
    return 2 * padding + header + headerGap + body;
}

QSize ScenarioInfoDialog::sizeHint() const { return {width, heightForWidth(width)}; }

void ScenarioInfoDialog::showTexts() {
    _header->setText(displayedStageName(this, _info.stage));
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij")));
    // The features are named in the language of this place.
    const auto featureName = [this](const std::string& name) {
        return localizedLiteral(this, QString::fromStdString(name)).toStdString();
    };
    std::vector<std::string> task;
    for (const QString& line : shownTaskLines(this, _info.stage)) task.push_back(line.toStdString());
    _task->setLines(task);
    _settings->setLines(scenarioSettingsLines(_info.stage, _info.backgroundName, _info.typeNames, featureName));
    // Other texts can wrap to another height, so the surrounding layout has to ask for the size
    // again.
    updateGeometry();
}

bool ScenarioInfoDialog::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return FrostedPanel::event(event);
}

void ScenarioInfoDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    FrostedPanel::changeEvent(event);
}

}  // namespace tarvona
