/*
 * Gathers the texts of a widget tree into one string, a line for each text that is not blank. The
 * widgets below the root are taken in turn, hidden ones are passed over, and the first known type
 * that matches decides where the texts are read from. All of them go through one helper, which
 * drops blanks and marks table cells apart from other text. Widgets of other types add nothing
 * themselves, but their children are still visited.
 */
#include "tools/qt/screenshot/shown_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "app/l10n/core/shown_text_check.h"
#include "app/l10n/tr_text.h"
#include "app/scene/scene_text_panel.h"
#include "app/scene/session_table_view.h"
#include "app/ui/elided_label.h"

namespace tarvona {

namespace {

void add(std::string& file, bool cell, const QString& text) {
    if (text.trimmed().isEmpty()) return;
    file += l10n::shownTextLine({cell, text.toStdString()}) + "\n";
}

}  // namespace

std::string shownTextsOf(const QWidget& root) {
    std::string file;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        // Visibility is judged relative to the root, so the result is the same when the root
        // itself is not shown.
        if (!widget->isVisibleTo(&root)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            add(file, false, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(file, false, button->text());
        } else if (const auto* text = qobject_cast<const TrText*>(widget)) {
            add(file, false, text->text());
        } else if (const auto* line = qobject_cast<const ElidedLabel*>(widget)) {
            add(file, false, line->text());
        } else if (const auto* panel = qobject_cast<const SceneTextPanel*>(widget)) {
            for (const QString& line : panel->text().split(QLatin1Char('\n'))) add(file, false, line);
            if (panel->alertText()) add(file, false, *panel->alertText());
        } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            // Lists all the entries, not just the current one, though the list may be closed.
            for (int i = 0; i < list->count(); ++i) add(file, false, list->itemText(i));
        } else if (const auto* table = qobject_cast<const SessionTableView*>(widget)) {
            for (const QString& title : table->header()) add(file, false, title);
            for (const SessionTableView::Row& row : table->rows()) {
                for (const QString& cell : row.cells) add(file, true, cell);
            }
        } else if (const auto* grid = qobject_cast<const QTableWidget*>(widget)) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int column = 0; column < grid->columnCount(); ++column) {
                    // item() is null for a cell that was never filled.
                    if (const QTableWidgetItem* item = grid->item(row, column)) add(file, true, item->text());
                }
            }
        }
    }
    return file;
}

}  // namespace tarvona
