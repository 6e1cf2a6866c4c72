/*
 * Translates the Polish messages about importing, exporting and checking scene packages into
 * English. A message is first looked up whole in a table of fixed sentences; if it is not there,
 * patterns try the sentences that carry a version, a name or a path. A text that neither step
 * knows comes back unchanged, so the function can be given any message. The tables are built once
 * and only read afterwards.
 */
#include "app/l10n/core/scene_package_translations.h"

#include <map>
#include <vector>

#include "app/l10n/core/whole_match.h"

namespace tarvona::l10n {

// The Polish sentence itself is the key between the code that reports a problem and this
// translation. Whoever rewords a message, or changes a limit written in it such as "64 MB", must
// change the key here as well; otherwise the user of the English view sees the Polish sentence.
std::wstring englishScenePackageMessage(const std::wstring& text) {
    // Keys must equal the message character for character, including the final full stop, the
    // ellipsis character and the spacing. Where a sentence is split over two literals, the
    // compiler joins them without adding anything, so the space at the break has to stand inside
    // one of them. A map keeps one entry per key, so a second translation for the same sentence
    // would be dropped without an error.
    static const std::map<std::wstring, std::wstring> fixed = {
        {L"Plik sceny jest uszkodzony lub niekompletny.", L"The scene file is damaged or incomplete."},
        {L"Plik sceny przekracza 64 MB.", L"The scene file is larger than 64 MB."},
        {L"Rozpakowana scena jest zbyt duża.", L"The unpacked scene is too large."},
        {L"To nie jest paczka sceny TarvonaSystem.", L"This is not a TarvonaSystem scene package."},
        {L"Ten format paczki wymaga nowszej aplikacji.", L"This package format needs a newer version of the app."},
        {L"Nie można otworzyć paczki. Wybierz plik .tvscene wyeksportowany z TarvonaSystem.",
         L"Cannot open the package. Choose a .tvscene file exported from TarvonaSystem."},
        {L"Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany.",
         L"Cannot unpack the scene package: the file is damaged or cut short."},
        {L"Paczka sceny nie zawiera poprawnego tekstu UTF-8.", L"The scene package does not hold valid UTF-8 text."},
        {L"Paczka sceny nie zawiera poprawnego zapisu JSON.", L"The scene package does not hold valid JSON."},
        {L"Dane w paczce sceny nie są poprawnie zakodowane (base64).",
         L"Data in the scene package is not encoded correctly (base64)."},
        {L"Nieprawidłowe ustawienia jasności lub filtra sceny.", L"Invalid brightness or filter settings in the scene."},
        {L"Nieprawidłowe nagrania sceny.", L"Invalid scene recordings."},
        {L"Nieprawidłowe nagranie sceny.", L"Invalid scene recording."},
        {L"Nagranie sceny musi być plikiem MP3 do 2 MB.", L"A scene recording must be an MP3 file of up to 2 MB."},
        {L"Nagrania sceny przekraczają 8 MB.", L"The scene recordings exceed 8 MB."},
        {L"Obrazy sceny przekraczają łącznie 60 MB.", L"The scene images exceed 60 MB in total."},
        {L"Obraz w scenie jest pusty lub przekracza 20 MB.", L"An image in the scene is empty or larger than 20 MB."},
        {L"Obraz w scenie przekracza 24 miliony pikseli.", L"An image in the scene exceeds 24 megapixels."},
        {L"Nie można odczytać obrazu w paczce sceny.", L"Cannot read an image in the scene package."},
        {L"Dystans sceny nie jest obsługiwany w tej wersji.", L"The scene's distance is not supported in this version."},
        {L"Ustawienia sceny wymagają nowszej aplikacji.", L"The scene settings need a newer version of the app."},
        {L"Nieprawidłowy opis etapu.", L"Invalid step description."},
        {L"Nieprawidłowe nagranie instrukcji.", L"Invalid instruction recording."},
        {L"Paczka sceny nie może zawierać lokalnej ścieżki nagrania.",
         L"A scene package must not contain a local recording path."},
        {L"Nieobsługiwany sposób działania sceny.", L"Unsupported scene mode."},
        {L"Nieprawidłowa nazwa nagrania.", L"Invalid recording name."},
        {L"Brakuje nagrania sceny lub plik przekracza 2 MB.", L"A scene recording is missing or larger than 2 MB."},
        {L"Nagranie sceny musi być plikiem MP3.", L"A scene recording must be an MP3 file."},
        {L"Nagrania sceny przekraczają dopuszczalny rozmiar.", L"The scene recordings exceed the allowed size."},
        {L"Etapy używają różnych nagrań pod tą samą nazwą.", L"Steps use different recordings under the same name."},
        {L"Brak obrazu użytego w scenie. Dodaj go ponownie przed eksportem.",
         L"An image used in the scene is missing. Add it again before exporting."},
        {L"Obraz przekracza 20 MB.", L"The image is larger than 20 MB."},
        {L"Paczka sceny jest zbyt duża.", L"The scene package is too large."},
        {L"Paczka sceny przekracza 64 MB.", L"The scene package exceeds 64 MB."},
        {L"Nazwa sceny może mieć najwyżej 160 znaków.", L"A scene name can have at most 160 characters."},
        {L"Przygotowywanie paczki sceny…", L"Preparing the scene package…"},
        {L"Zapisano własną tarczę. Zapisz także scenę, aby zachować jej użycie.",
         L"Custom target saved. Save the scene as well to keep using it."},
        {L"Nie udało się zapisać paczki. Sprawdź dostęp do obrazów i wybranego folderu.",
         L"Could not save the package. Check access to the images and the chosen folder."},
        {L"Nie udało się zaimportować sceny. Sprawdź plik i wolne miejsce na dysku. Biblioteka nie została "
         L"zmieniona.",
         L"Could not import the scene. Check the file and the free disk space. The library was not changed."},
    };
    // The exact lookup comes before the patterns because it is cheap and settles the fixed
    // sentences without running a regular expression.
    if (const auto found = fixed.find(text); found != fixed.end()) return found->second;
    // Each pattern covers its whole sentence, with literal dots escaped, and the captured parts
    // are put into the English untranslated: "Ta scena wymaga wersji 2.5 lub nowszej." becomes
    // "This scene needs version 2.5 or newer." In the sentence about a saved scene, $1 is the text
    // between the quotation marks and $2 what follows the colon, up to the full stop before "Ten
    // plik". The quotation marks are the Polish pair „ and ”, so a message with straight quotes
    // would not match.
    static const std::vector<FormatRule> rules = {
        {translatorPattern(L"^Ta scena wymaga wersji (.+) lub nowszej\\.$"), L"This scene needs version $1 or newer."},
        {translatorPattern(L"^Brak obsługi celu „(.+)”\\. Zaktualizuj aplikację\\.$"),
         L"Target “$1” is not supported. Update the app."},
        {translatorPattern(L"^Zapisano scenę „(.+)”: (.+)\\. Ten plik możesz wysłać innej osobie\\.$"),
         L"Saved scene “$1”: $2. You can send this file to someone else."},
        {translatorPattern(L"^Dodano scenę „(.+)”\\. Wybierz ją w Moje stage lub z listy scenariuszy\\. Plik "
                           L"\\.tvscene możesz już przenieść lub usunąć\\.$"),
         L"Added scene “$1”. Choose it in My Stages or from the scenario list. You can now move or delete the "
         L".tvscene file."},
    };
    // The fallback returns the input itself, so an unknown message is still shown, in its own
    // language, and the result is empty only for an empty input. A caller that must know whether a
    // translation was found can only compare the result with what it passed in.
    return applyFirstFormatRule(rules, text).value_or(text);
}

}  // namespace tarvona::l10n
