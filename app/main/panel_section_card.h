#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace tarvona {

// One card of a panel section as the section describes it on a rebuild: what
// kind of card it is, the values it is made from and how to make it. A section
// window compares a new description with the card it shows of the same kind:
// equal values keep the card as it is (with its scroll position, focus and
// running preview); other values update it in place when the card can be
// updated, else a new card replaces it.
struct PanelSectionCard {
    QString kind;
    std::shared_ptr<const void> values;
    // True when the values of an earlier description of the same kind equal these.
    std::function<bool(const void* earlier)> sameValues;
    std::function<QWidget*(QWidget* parent)> make;
    // Shows these values on a card made from an earlier description and says
    // whether it could; unset or false: the card is made anew.
    std::function<bool(QWidget* card)> update;
};

// A description of kind made from values (compared with ==). make(values,
// parent) makes the card; update(card, values), when given, brings a card of
// type Card up to date in place.
template <typename Values, typename Make>
PanelSectionCard panelSectionCard(QString kind, Values values, Make make) {
    auto shared = std::make_shared<const Values>(std::move(values));
    PanelSectionCard card;
    card.kind = std::move(kind);
    card.values = shared;
    card.sameValues = [shared](const void* earlier) { return *static_cast<const Values*>(earlier) == *shared; };
    card.make = [shared, make = std::move(make)](QWidget* parent) -> QWidget* { return make(*shared, parent); };
    return card;
}

template <typename Card, typename Values, typename Make, typename Update>
PanelSectionCard panelSectionCard(QString kind, Values values, Make make, Update update) {
    PanelSectionCard card = panelSectionCard(std::move(kind), std::move(values), std::move(make));
    const auto shared = std::static_pointer_cast<const Values>(card.values);
    card.update = [shared, update = std::move(update)](QWidget* shown) {
        auto* typed = qobject_cast<Card*>(shown);
        if (typed) update(*typed, *shared);
        return typed != nullptr;
    };
    return card;
}

}  // namespace tarvona
