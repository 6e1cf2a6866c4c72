/*
 * Holds the error texts as compile-time constants, grouped by the work that raises them: reading
 * and decoding a package, checking it for installing, and exporting. The reading and checking code
 * hands them to ScenePackageCodec::_invalid, which throws them inside a ScenePackageFormatError.
 * The limits named in the texts are fixed words, so a limit changed in the code needs its text
 * changed here too.
 */
#pragma once

// The Polish messages of scene package errors, shown to the user unchanged.
namespace tarvona::scene_package_messages {

// Structure and reading.
inline constexpr const char* damaged = "Plik sceny jest uszkodzony lub niekompletny.";
inline constexpr const char* fileOver64Mb = "Plik sceny przekracza 64 MB.";
inline constexpr const char* unpackedTooLarge = "Rozpakowana scena jest zbyt duża.";
// Chosen when "format" is absent, no string or another name; this is tested before the format
// version.
inline constexpr const char* notAScenePackage = "To nie jest paczka sceny TarvonaSystem.";
// Covers a formatVersion other than 1 or 2, so a missing or lower one gets this text as well.
inline constexpr const char* newerFormat = "Ten format paczki wymaga nowszej aplikacji.";
// Stands both for a missing file and for an unexpected standard exception during reading.
inline constexpr const char* cannotOpen =
    "Nie można otworzyć paczki. Wybierz plik .tvscene wyeksportowany z TarvonaSystem.";
// Decoders: the gzip stream, the UTF-8 text, the JSON and base64 texts.
inline constexpr const char* notGzip = "Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany.";
inline constexpr const char* notUtf8 = "Paczka sceny nie zawiera poprawnego tekstu UTF-8.";
inline constexpr const char* notJson = "Paczka sceny nie zawiera poprawnego zapisu JSON.";
inline constexpr const char* notBase64 = "Dane w paczce sceny nie są poprawnie zakodowane (base64).";

// Installing.
inline constexpr const char* badVisualSettings = "Nieprawidłowe ustawienia jasności lub filtra sceny.";
// Raised when "audio" is no object or holds more than 20 entries.
inline constexpr const char* badRecordings = "Nieprawidłowe nagrania sceny.";
// For a bad name or an overlong text, found before decoding; recordingNotMp3 judges the decoded
// bytes.
inline constexpr const char* badRecording = "Nieprawidłowe nagranie sceny.";
inline constexpr const char* recordingNotMp3 = "Nagranie sceny musi być plikiem MP3 do 2 MB.";
inline constexpr const char* recordingsOver8Mb = "Nagrania sceny przekraczają 8 MB.";
inline constexpr const char* imagesOver60Mb = "Obrazy sceny przekraczają łącznie 60 MB.";
inline constexpr const char* imageEmptyOrOver20Mb = "Obraz w scenie jest pusty lub przekracza 20 MB.";
inline constexpr const char* imageOver24Megapixels = "Obraz w scenie przekracza 24 miliony pikseli.";
inline constexpr const char* imageUnreadable = "Nie można odczytać obrazu w paczce sceny.";
// The distance must equal one of the catalogue's; a scene without a distance ends here too.
inline constexpr const char* distanceUnsupported = "Dystans sceny nie jest obsługiwany w tej wersji.";
inline constexpr const char* settingUnsupported = "Ustawienia sceny wymagają nowszej aplikacji.";
inline constexpr const char* badTargetInstruction = "Nieprawidłowy opis etapu.";
inline constexpr const char* badInstructionRecording = "Nieprawidłowe nagranie instrukcji.";
inline constexpr const char* localRecordingPath = "Paczka sceny nie może zawierać lokalnej ścieżki nagrania.";
// Shared by three settings: engine, reactionMode and missReaction.
inline constexpr const char* unsupportedEngine = "Nieobsługiwany sposób działania sceny.";

// Exporting.
inline constexpr const char* badRecordingName = "Nieprawidłowa nazwa nagrania.";
inline constexpr const char* recordingMissingOrOver2Mb = "Brakuje nagrania sceny lub plik przekracza 2 MB.";
inline constexpr const char* exportRecordingNotMp3 = "Nagranie sceny musi być plikiem MP3.";
inline constexpr const char* recordingsTooLarge = "Nagrania sceny przekraczają dopuszczalny rozmiar.";
inline constexpr const char* recordingNameClash = "Etapy używają różnych nagrań pod tą samą nazwą.";
inline constexpr const char* imageMissing = "Brak obrazu użytego w scenie. Dodaj go ponownie przed eksportem.";
inline constexpr const char* imageOver20Mb = "Obraz przekracza 20 MB.";
inline constexpr const char* packageJsonTooLarge = "Paczka sceny jest zbyt duża.";
inline constexpr const char* packageOver64Mb = "Paczka sceny przekracza 64 MB.";

}  // namespace tarvona::scene_package_messages
