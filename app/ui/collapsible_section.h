#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace tarvona {

class TrText;

// A titled section that the user opens and closes by clicking its header (a
// title through the string table and a chevron). It starts collapsed. Its
// contents come from a builder:
// - Contents::lazy builds them each time the section opens and deletes them
//   when it closes, so a closed section costs nothing and keeps nothing;
// - Contents::kept builds them the first time the section opens and only hides
//   them when it closes.
// An optional subtitle below the title shows at most two lines, cut with an
// ellipsis. expandedChanged(expanded) is emitted for the user's clicks and for setExpanded
// when the state changes. Main thread only.
class CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    enum class Contents { lazy, kept };
    using Builder = std::function<QWidget*()>;

    CollapsibleSection(const QString& polishTitle, Builder builder, Contents contents = Contents::lazy,
                       QWidget* parent = nullptr);

    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // The built contents, or nullptr while none exist.
    QWidget* contents() const { return _contents; }
    QWidget* header() const { return _header; }
    TrText* title() const { return _title; }
    // Shows text below the title through translation (hidden while empty).
    void setSubtitle(const QString& text, QString (*translation)(const QWidget*, const QString&) = nullptr);
    // nullptr until a subtitle was set.
    TrText* subtitle() const { return _subtitle; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    TrText* _title;
    TrText* _subtitle = nullptr;
    QWidget* _header;
    QVBoxLayout* _column;
    Builder _builder;
    Contents _mode;
    QPointer<QWidget> _contents;
    bool _expanded = false;
};

}  // namespace tarvona
