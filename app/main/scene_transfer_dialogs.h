#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/stage_configuration.h"
#include "app/ui/dialog_card.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarvona {

class TrText;

// The choice of the stored stage to export: the list of stages by their shown
// names (a long one ends in an ellipsis), "ANULUJ" and "WYBIERZ MIEJSCE ZAPISU",
// which answers the chosen index. Main thread only.
class SceneExportDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr int contentWidth = 480;
    using Done = std::function<void(std::optional<std::int64_t>)>;

    // Opens the dialog in the dialog layer of context's root, preselected on
    // selectedIndex (clamped into stages); nullptr when there is no layer. done is
    // not run once opener is destroyed.
    static SceneExportDialog* open(QWidget* context, const std::vector<StageConfiguration>& stages,
                                   std::int64_t selectedIndex, QObject* opener, Done done);

    QComboBox* stageChoice() const { return _choice; }
    QPushButton* chooseLocationButton() const { return _confirm; }

protected:
    void changeEvent(QEvent* event) override;

private:
    SceneExportDialog(std::vector<StageConfiguration> stages, std::int64_t selectedIndex);
    void showStageNames();

    std::vector<StageConfiguration> _stages;
    QComboBox* _choice;
    QPushButton* _confirm;
};

// The name under which a read package joins the library: a line naming the
// package's stage, a field prefilled with the proposal (at most 160 characters)
// that tells when the name is taken, "ANULUJ" and "IMPORTUJ", which answers the
// trimmed name and is enabled only for a free name of 1 to 160 characters.
// Names are compared without regard to letter case. Main thread only.
class SceneImportDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr int maximumNameLength = 160;
    using Done = std::function<void(std::optional<QString>)>;

    static SceneImportDialog* open(QWidget* context, const QString& packageStageName, const QString& proposal,
                                   const std::vector<StageConfiguration>& stages, QObject* opener, Done done);

    QLineEdit* nameField() const { return _field; }
    TrText* takenNotice() const { return _taken; }
    QPushButton* importButton() const { return _confirm; }
    TrText* introduction() const { return _introduction; }

    // The line naming the package's stage in the language of context.
    static QString introductionText(const QWidget* context, const QString& polishIntroduction);
    static QString polishIntroduction(const QString& packageStageName);

private:
    SceneImportDialog(const QString& packageStageName, const QString& proposal,
                      std::vector<StageConfiguration> stages);
    void nameChanged();
    void submit();

    std::vector<StageConfiguration> _stages;
    TrText* _introduction;
    QLineEdit* _field;
    TrText* _taken;
    QPushButton* _confirm;
};

}  // namespace tarvona
