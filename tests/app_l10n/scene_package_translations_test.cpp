/*
 * Checks the English for messages about importing and exporting scene packages. One test runs
 * through the refusal constants and asks only that each gets a translation free of Polish letters;
 * the other compares full sentences, in which names, paths and versions must pass through
 * unchanged.
 */
#include "app/l10n/core/scene_package_translations.h"

#include <gtest/gtest.h>

#include <QString>

#include "app/main/scene_package/scene_package_messages.h"

namespace tarvona::l10n {
namespace {

std::wstring wide(const char* utf8) { return QString::fromUtf8(utf8).toStdWString(); }

// Finds only letters with Polish marks; a Polish text without them passes, which is why the caller
// also compares with the original.
bool hasPolishLetters(const std::wstring& text) {
    return text.find_first_of(L"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ") != std::wstring::npos;
}

TEST(ScenePackageMessages, EveryRefusalOfAPackageHasItsEnglish) {
    namespace m = scene_package_messages;
    // The list is kept by hand, so a new refusal is covered only once it is added here.
    for (const char* polish :
         {m::damaged, m::fileOver64Mb, m::unpackedTooLarge, m::notAScenePackage, m::newerFormat, m::cannotOpen,
          m::notGzip, m::notUtf8, m::notJson, m::notBase64, m::badVisualSettings, m::badRecordings, m::badRecording,
          m::recordingNotMp3, m::recordingsOver8Mb, m::imagesOver60Mb, m::imageEmptyOrOver20Mb,
          m::imageOver24Megapixels, m::imageUnreadable, m::distanceUnsupported, m::settingUnsupported,
          m::badTargetInstruction, m::badInstructionRecording, m::localRecordingPath, m::unsupportedEngine,
          m::badRecordingName, m::recordingMissingOrOver2Mb, m::exportRecordingNotMp3, m::recordingsTooLarge,
          m::recordingNameClash, m::imageMissing, m::imageOver20Mb, m::packageJsonTooLarge, m::packageOver64Mb}) {
        const std::wstring english = englishScenePackageMessage(wide(polish));
        // An unknown text comes back unchanged, so equality means that no rule knew this message.
        EXPECT_NE(english, wide(polish)) << polish;
        EXPECT_FALSE(hasPolishLetters(english)) << polish;
    }
}

TEST(ScenePackageMessages, NamesPathsAndVersionsStayAsTheyAre) {
    // Names may hold colons, brackets and spaces: "Las: noc" keeps its colon while the path after
    // it keeps its own "Las_ noc". The last row has no version between its two spaces; an empty
    // version does not satisfy the rule, so the sentence stays Polish.
    const struct {
        const char* polish;
        const char* english;
    } cases[] = {
        {"Ta scena wymaga wersji 1.0.14 lub nowszej.", "This scene needs version 1.0.14 or newer."},
        {"Brak obsługi celu „Tarcza łosia”. Zaktualizuj aplikację.",
         "Target “Tarcza łosia” is not supported. Update the app."},
        {"Zapisano scenę „Las: noc”: /home/ala/Sceny/Las_ noc.tvscene. Ten plik możesz wysłać innej osobie.",
         "Saved scene “Las: noc”: /home/ala/Sceny/Las_ noc.tvscene. You can send this file to someone else."},
        {"Dodano scenę „IPSC Short (import 2)”. Wybierz ją w Moje stage lub z listy scenariuszy. Plik .tvscene "
         "możesz już przenieść lub usunąć.",
         "Added scene “IPSC Short (import 2)”. Choose it in My Stages or from the scenario list. You can now move "
         "or delete the .tvscene file."},
        {"Przygotowywanie paczki sceny…", "Preparing the scene package…"},
        // Texts no rule knows, such as the refusal of a target's own rules, stay.
        {"Nieznany komunikat.", "Nieznany komunikat."},
        {"Ta scena wymaga wersji  lub nowszej.", "Ta scena wymaga wersji  lub nowszej."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromStdWString(englishScenePackageMessage(wide(c.polish))).toStdString(), c.english)
            << c.polish;
    }
}

}  // namespace
}  // namespace tarvona::l10n
