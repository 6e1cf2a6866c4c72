/*
 * Checks the field for choosing a target type, with its details, its gong field for steel targets
 * and the button that opens the scoring preview. The cases build the field from a type index and a
 * gong index over the built-in types plus one imported type, and picks are collected in two lists
 * instead of changing the field. Widgets fetched before a language switch are read again after it,
 * so the texts have to change in place. Types are addressed by position, which ties the indexes
 * below to the order of the lists.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "app/l10n/tr_text.h"
#include "app/main/target_scoring_preview.h"
#include "app/main/target_type_fields.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "tests/app_target_fields/root_fixture.h"

namespace tarvona {
namespace {

std::vector<TargetTypeDefinition> homeTypes() {
    std::vector<TargetTypeDefinition> types(builtInTargetTypes().begin(), builtInTargetTypes().end());
    TargetTypeDefinition imported;
    imported.name = "Tarcza IPSC";  // named like a built-in type, but the user's own
    imported.description = "centrum korpusu";
    imported.kind = TargetKind::customImage;
    imported.dimensions = "A4";
    imported.scoringModel = "trafiony / nietrafiony";
    imported.hitboxes = {{"A-zone", "centrum korpusu", "5 pkt"}};
    imported.imageSource = "/nowhere/own.png";
    // Added last, so it follows the built-in types, at index 17 in the cases below.
    types.push_back(imported);
    return types;
}

class TargetTypeFieldsTest : public testing::RootTest {
protected:
    std::vector<std::int64_t> typePicks, gongPicks;

    // Takes the type index first and the gong index second. The two callbacks write to separate
    // lists, so a pick sent to the wrong one shows up.
    TargetTypeSelectField* field(std::int64_t type, std::int64_t gong) {
        return shown(new TargetTypeSelectField(
            homeTypes(), type, gongCatalogue(), gong, [this](std::int64_t i) { typePicks.push_back(i); },
            [this](std::int64_t i) { gongPicks.push_back(i); }));
    }
    static QString metaValue(const TargetMetaRow* row) { return row->value()->text(); }
};

TEST_F(TargetTypeFieldsTest, ASteelTypeShowsTheGongFieldAndTakesItsSizeFromTheSelectedGong) {
    // Type 3 is named "Gong 8\"" while gong 1 is the 10 inch one. The dimensions below must follow
    // the gong and not the type's name.
    TargetTypeSelectField* steel = field(3, 1);
    EXPECT_EQ(steel->choice()->currentText(), "Gong 8\"");
    ASSERT_NE(steel->gongField(), nullptr);
    EXPECT_TRUE(steel->gongField()->isVisible());
    EXPECT_EQ(metaValue(steel->details()->dimensionsRow()), "10\" / 25.4 cm");
    const QComboBox* gongs = steel->gongField()->choice();
    ASSERT_EQ(gongs->count(), 3);
    EXPECT_EQ(gongs->itemText(0), "Gong 8\" / 20.3 cm");
    EXPECT_EQ(gongs->currentIndex(), 1);
    EXPECT_EQ(metaValue(steel->gongField()->distanceRow()), QString::fromUtf8("ustawiany polem powyżej"));
    EXPECT_EQ(metaValue(steel->gongField()->soundRow()), QString::fromUtf8("głęboki gong"));

    // Each box is picked once, with different indexes: 2 must reach the gong list alone and 0 the
    // type list alone.
    Q_EMIT steel->gongField()->choice()->activated(2);
    Q_EMIT steel->choice()->activated(0);
    EXPECT_EQ(gongPicks, std::vector<std::int64_t>{2});
    EXPECT_EQ(typePicks, std::vector<std::int64_t>{0});

    AppLanguage::choose("en");
    testing::drainEvents();
    EXPECT_EQ(gongs->itemText(1), "10-inch gong / 25.4 cm");
    EXPECT_EQ(metaValue(steel->gongField()->soundRow()), "deep gong");
    EXPECT_EQ(steel->details()->dimensionsRow()->label()->text(), "Dimensions");
}

TEST_F(TargetTypeFieldsTest, OtherKindsHideTheGongFieldAndAGongIndexOutsideTheCatalogueIsClampedForLookUps) {
    TargetTypeSelectField* ipsc = field(0, 7);
    // The gong field is not merely hidden for other kinds: the pointer is null, so callers have to
    // check it before use.
    EXPECT_EQ(ipsc->gongField(), nullptr);
    EXPECT_EQ(metaValue(ipsc->details()->dimensionsRow()), QString::fromUtf8("45 × 57 cm"));
    EXPECT_EQ(ipsc->details()->hitboxRows().size(), 3u);

    // With three gongs, index 7 is clamped to 2 for the size and the sound, which gives the 12
    // inch gong. The box gets the raw 7 and so selects nothing.
    TargetTypeSelectField* steel = field(3, 7);
    EXPECT_EQ(metaValue(steel->details()->dimensionsRow()), "12\" / 30.5 cm");
    EXPECT_EQ(steel->gongField()->choice()->currentIndex(), -1);  // the index as given: no entry
    EXPECT_EQ(metaValue(steel->gongField()->soundRow()), "mocny steel hit");
}

TEST_F(TargetTypeFieldsTest, AnImportedTypeShowsItsTextsAsStoredAndABuiltInOneInTheLanguage) {
    AppLanguage::choose("en");
    testing::drainEvents();
    // Its name and description match Polish texts that the app can translate, yet they stay Polish
    // in English because the type is the user's own.
    TargetTypeSelectField* imported = field(17, 0);
    EXPECT_EQ(imported->choice()->currentText(), "Tarcza IPSC");
    EXPECT_EQ(imported->description()->text(), "centrum korpusu");
    EXPECT_EQ(metaValue(imported->details()->scoringRow()), "trafiony / nietrafiony");
    const TargetHitboxRow* own = imported->details()->hitboxRows().at(0);
    EXPECT_EQ(own->name()->text(), "A-zone");
    EXPECT_EQ(own->description()->text(), "centrum korpusu");
    EXPECT_EQ(own->scoreLabel()->text(), "5 pkt");

    TargetTypeSelectField* builtIn = field(0, 0);
    EXPECT_EQ(builtIn->choice()->currentText(), "IPSC target");
    // The imported type keeps its stored name even as an entry in another field's list, next to
    // the translated name of the built-in type.
    EXPECT_EQ(builtIn->choice()->itemText(17), "Tarcza IPSC");
    const TargetHitboxRow* zone = builtIn->details()->hitboxRows().at(0);
    // The same description, "centrum korpusu", is translated here and was left alone above; only
    // the type's origin differs.
    EXPECT_EQ(zone->description()->text(), "center of torso");
    EXPECT_EQ(zone->scoreLabel()->text(), "5 pts");
    // A score label that is a text of its own follows the language whole.
    const TargetHitboxRow* idpa = field(1, 0)->details()->hitboxRows().at(0);
    EXPECT_EQ(idpa->scoreLabel()->text(), "no penalty");

    AppLanguage::choose("pl");
    testing::drainEvents();
    // The row fetched in English is read again, so switching back must update the existing label
    // and not replace the row.
    EXPECT_EQ(zone->scoreLabel()->text(), "5 pkt");
    EXPECT_EQ(builtIn->choice()->currentText(), "Tarcza IPSC");
}

TEST_F(TargetTypeFieldsTest, CheckingTheTargetOpensTheScoringPreviewOfTheTypeAndGong) {
    TargetTypeSelectField* steel = field(3, 2);
    QTest::mouseClick(steel->details()->checkButton(), Qt::LeftButton);
    testing::drainEvents();
    // The cast gives null if the top dialog is of another class or there is none, and the
    // assertion then stops the case before the pointer is used.
    auto* preview = qobject_cast<TargetScoringPreview*>(root->dialogs()->top());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->targetType().name, "Gong 8\"");
    QTest::mouseClick(preview->targetArea(), Qt::LeftButton);  // the centre of the gong
    // The first three letters give the outcome; the rest of the text is left open.
    EXPECT_EQ(preview->resultText().left(3), "HIT");
}

}  // namespace
}  // namespace tarvona
