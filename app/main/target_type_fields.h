#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/stage/core/gong_definition.h"
#include "app/stage/core/target_hitbox_definition.h"
#include "app/stage/core/target_type_definition.h"

class QComboBox;
class QPushButton;

namespace tarvona {

class ActiveTarget;
class ElidedLabel;
class TrText;

// The views of the stage builder that show what a target type is and let the
// user pick the type and a gong size. They keep nothing: each is built from the
// values it is given and a pick calls the action it was given with the chosen
// index. Texts of built-in types (isAsset) follow the language; texts of the
// user's imported types are shown as stored. Main thread only.

// A label and a value in one line: the Polish label, shown through the string
// table in a grey column 72 wide, and the value as given in bold white; both
// are cut with an ellipsis.
class TargetMetaRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int labelWidth = 72;

    TargetMetaRow(const QString& polishLabel, const QString& value, QWidget* parent = nullptr);

    TrText* label() const { return _label; }
    ElidedLabel* value() const { return _value; }
    void setValue(const QString& value);

private:
    TrText* _label;
    ElidedLabel* _value;
};

// One described zone of a type: its name in a column 58 wide, its description
// filling the middle and its score label at the right in the accent colour.
// With translate set (a built-in type) the name and description are shown
// through the string table, and the score label too when it is a text of the
// table; any other score label has its first " pkt" shown as a space and the
// translated "pkt". Without it all three are shown as stored.
class TargetHitboxRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int nameWidth = 58;

    TargetHitboxRow(TargetHitboxDefinition hitbox, bool translate, QWidget* parent = nullptr);

    TrText* name() const { return _name; }
    TrText* description() const { return _description; }
    ElidedLabel* scoreLabel() const { return _score; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showScore();

    TargetHitboxDefinition _hitbox;
    bool _translate;
    TrText* _name;
    TrText* _description;
    ElidedLabel* _score;
};

// The gong of a steel target: the caption "Rozmiar gongu", a dropdown of the
// three gongs (name, " / ", centimetres with one decimal, " cm") showing the
// given index, then the rows "Dystans" ("ustawiany polem powyżej") and "Dźwięk"
// (the sound of the gong at the index clamped to 0..2). A pick calls onSelect.
class GongConfigField : public QWidget {
    Q_OBJECT
public:
    GongConfigField(const std::array<GongDefinition, 3>& gongs, std::int64_t selectedIndex,
                    std::function<void(std::int64_t)> onSelect, QWidget* parent = nullptr);

    QComboBox* choice() const { return _choice; }
    TargetMetaRow* distanceRow() const { return _distance; }
    TargetMetaRow* soundRow() const { return _sound; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showTexts();

    std::array<GongDefinition, 3> _gongs;
    std::int64_t _selectedIndex;
    QComboBox* _choice;
    TargetMetaRow* _distance;
    TargetMetaRow* _sound;
};

// What a type is, side by side: a 118 × 132 preview of the target (its natural
// box fitted with a margin of 8, not on a stand) and a column with "Wymiary"
// (for steel the gong's size, as 10" / 25.4 cm; for other kinds the type's
// dimensions as stored), "Punktacja", the heading "HITBOXY" with one row per
// described zone, and "Sprawdź tarczę", which opens the scoring preview of the
// type and the gong.
class TargetTypeDetailsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int previewWidth = 118;
    static constexpr int previewHeight = 132;
    static constexpr int previewMargin = 8;

    TargetTypeDetailsCard(const TargetTypeDefinition& type, const GongDefinition& gong, QWidget* parent = nullptr);

    // The "Wymiary" value of a type with a gong.
    static QString dimensionsText(const TargetTypeDefinition& type, const GongDefinition& gong);

    ActiveTarget* target() const { return _target; }
    TargetMetaRow* dimensionsRow() const { return _dimensions; }
    TargetMetaRow* scoringRow() const { return _scoring; }
    const std::vector<TargetHitboxRow*>& hitboxRows() const { return _hitboxes; }
    QPushButton* checkButton() const { return _check; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();

    TargetTypeDefinition _type;
    GongDefinition _gong;
    ActiveTarget* _target;
    TargetMetaRow* _dimensions;
    TargetMetaRow* _scoring;
    std::vector<TargetHitboxRow*> _hitboxes;
    QPushButton* _check;
};

// The target type of the selected stage target: a dropdown of the types' names
// showing the given index as it is, the type's description in small grey text,
// its details card (with the gong at the gong index clamped to 0..2), and for a
// steel type the gong field with the gong index as given. A pick of a type calls
// onSelectType, a pick of a gong onSelectGong.
class TargetTypeSelectField : public QWidget {
    Q_OBJECT
public:
    TargetTypeSelectField(std::vector<TargetTypeDefinition> types, std::int64_t selectedIndex,
                          const std::array<GongDefinition, 3>& gongs, std::int64_t selectedGongIndex,
                          std::function<void(std::int64_t)> onSelectType,
                          std::function<void(std::int64_t)> onSelectGong, QWidget* parent = nullptr);

    QComboBox* choice() const { return _choice; }
    TrText* description() const { return _description; }
    TargetTypeDetailsCard* details() const { return _details; }
    // The gong field, nullptr unless the selected type is steel.
    GongConfigField* gongField() const { return _gongField; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showTexts();

    std::vector<TargetTypeDefinition> _types;
    std::int64_t _selectedIndex;
    QComboBox* _choice;
    TrText* _description;
    TargetTypeDetailsCard* _details = nullptr;
    GongConfigField* _gongField = nullptr;
};

}  // namespace tarvona
