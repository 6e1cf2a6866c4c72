/*
 * Supplies the fixed Polish texts of the instruction cards as data, without creating a widget.
 * Each function builds its texts at the first call and hands out a reference to the same constant
 * object from then on. The strings serve both as the Polish wording and as keys of the string
 * table, so an edit here has to be matched there.
 */
#include "app/main/manual_section_texts.h"

namespace tarvona {

// The rows of the string table from "Wymiana scen — pliki .tvscene" to the CSV
// paragraph, in the table's order: each card's title, then its paragraphs. Of the
// two rows on the shooter's distance that differ by one word, the first is shown.
const std::vector<InstructionCardText>& manualCards() {
    // Each entry is a title followed by a braced list of paragraphs. InstructionCard numbers the
    // paragraphs from their position, so these strings carry no number, and inserting one shifts
    // those after it: the first card has 13 and shows "1." to "13.". The numbers in the titles, in
    // contrast, are part of the text. The first card has none, so "3. Kalibracja położenia ekranu"
    // stands at index 3, and a card inserted before it means changing the later titles and their
    // keys. Button names quoted in the paragraphs are plain text and do not follow a renamed
    // button.
    static const std::vector<InstructionCardText> cards{
        {QString::fromUtf8("Wymiana scen — pliki .tvscene"),
         {QString::fromUtf8("Eksport: zapisz zmiany z edytora przyciskiem ZAPISZ BIEŻĄCY, a następnie w Moje stage wybierz EKSPORTUJ SCENĘ."),
          QString::fromUtf8("Wybierz scenę z listy i zapisz plik .tvscene. Paczka zawiera opis zadania, ustawienia, dystanse, skalę, czasy i własne ścieżki ruchu celów, obrazy oraz punktację i reakcje własnych tarcz."),
          QString::fromUtf8("Wyślij ten jeden plik e-mailem, przez komunikator lub na pendrivie. Nie trzeba osobno wysyłać obrazów ani katalogów autora."),
          QString::fromUtf8("Import: pobierz plik od innego użytkownika lub ze strony OrvaneSystems. Otwórz Moje stage → IMPORTUJ SCENĘ i wskaż plik .tvscene."),
          QString::fromUtf8("Sprawdź nazwę i kliknij IMPORTUJ. Jeśli nazwa już istnieje, aplikacja proponuje osobną kopię. Dotychczasowe sceny nie są nadpisywane."),
          QString::fromUtf8("Zaimportowana scena pojawi się w Moje stage i na liście scenariuszy. Obrazy są kopiowane do biblioteki aplikacji; pobrany plik możesz potem przenieść lub usunąć."),
          QString::fromUtf8("Edycja po imporcie: wybierz scenę, otwórz BUDOWANIE → EDYTUJ SCENĘ I OPIS. Wybierz tarczę i zmień dystans, skalę, pozycję, czas lub własny ruch. Możesz powielać i usuwać tarcze. ZASTOSUJ ZMIANY zmienia bieżący widok; ZAPISZ JAKO NOWY STAGE zachowuje własną wersję do eksportu."),
          QString::fromUtf8("Opis zadania wyświetla się w lewym dolnym rogu przed START i jest zapisany w paczce. Zmienisz go w edytorze sceny."),
          QString::fromUtf8("Własna tarcza: DODAJ CEL Z PLIKU otwiera edytor stref. Możesz wrócić przez STREFY WŁASNEJ TARCZY. Narysuj prostokąt, elipsę lub wielokąt; ustaw punkty, no-shoot albo przeszkodę. Pierwsza pasująca strefa na liście wygrywa. Przezroczystość obrazu ogranicza wszystkie strefy."),
          QString::fromUtf8("W edytorze tarczy klikaj obraz, aby sprawdzić wynik; wybierz reakcję i liczbę trafień potrzebną do ukrycia. Zapis powstaje jako własna tarcza dla wybranego celu; inne zapisane sceny zachowują poprzedni wzór. Następnie zapisz scenę."),
          QString::fromUtf8("Rozbudowane paczki (format 2) wymagają aplikacji 1.0.3 lub nowszej. Import starszego formatu 1 pozostaje dostępny. Nowe sceny korzystające z obsługiwanych mechanizmów nie wymagają kolejnego instalatora."),
          QString::fromUtf8("Import przenosi scenę, nie kalibrację stanowiska, profile strzelców, wyniki ani ustawienia kamery. Sprawdź kalibrację na swoim stanowisku przed treningiem."),
          QString::fromUtf8("Starszy eksport JSON nie jest pełną paczką do wymiany: obrazy z komputera autora nie są w nim dołączone. Do udostępniania wybieraj .tvscene.")}},
        {QString::fromUtf8("1. Szybki start"),
         {QString::fromUtf8("Ustaw projektor tak, aby obraz wypełniał ekran treningowy i nie wychodził poza bezpieczny obszar."),
          QString::fromUtf8("Ustaw kamerę na statywie tak, aby widziała cały ekran projekcji bez zasłaniania celów."),
          QString::fromUtf8("W panelu Ustawienia wybierz kamerę, rozdzielczość/FPS i sprawdź podgląd."),
          QString::fromUtf8("Wykonaj kalibrację kamera-projektor albo zostaw tryb manualny, jeśli testujesz bez kamery."),
          QString::fromUtf8("Wybierz scenariusz z górnej listy albo z zakładki Moje stage i naciśnij START.")}},
        {QString::fromUtf8("2. Ustawienia projekcji"),
         {QString::fromUtf8("Ekran projekcji określa przekątną obrazu z rzutnika. Ta wartość służy do skalowania rozmiaru celów."),
          QString::fromUtf8("Dystans strzelca określa odległość stanowiska od ekranu. Zmieniaj go zgodnie z rzeczywistym ustawieniem sali."),
          QString::fromUtf8("Dystans celu ustawiany w builderze wpływa na wielkość celu na ekranie. Im dalszy cel, tym mniejszy obraz."),
          QString::fromUtf8("Położenie trafień ustala kalibracja kamery. Rozmiar projekcji i dystans strzelca służą do wyliczenia skali celów.")}},
        {QString::fromUtf8("3. Kalibracja położenia ekranu"),
         {QString::fromUtf8("W Ustawieniach wybierz kamerę, a następnie naciśnij KALIBRUJ."),
          QString::fromUtf8("Kamera musi widzieć cały obraz aplikacji. Program odczytuje 9 znaczników, a następnie sprawdza dokładność na 9 nowych pozycjach."),
          QString::fromUtf8("SPRAWDŹ ZAPISANY PROFIL weryfikuje wcześniejszą kalibrację. Po przestawieniu sprzętu skalibruj ponownie."),
          QString::fromUtf8("Po sprawdzeniu znaczników kamera analizuje czerwony impuls tylko wewnątrz obrysu ekranu. Kolorowe plansze pomiarowe nie są potrzebne."),
          QString::fromUtf8("Jasność sceny ustawiasz suwakiem. Gdy zbyt jasny obraz utrudnia odczyt lasera, przyciemnij scenę."),
          QString::fromUtf8("TEST TRAFIEŃ NA EKRANIE pozwala sprawdzić mapowanie lasera. RĘCZNE WSKAZANIE PUNKTÓW służy do kalibracji, gdy automatyczny odczyt znaczników się nie powiedzie.")}},
        {QString::fromUtf8("4. Kamera i detekcja lasera"),
         {QString::fromUtf8("ODŚWIEŻ pobiera listę kamer. ZEZWÓL otwiera prośbę systemu o dostęp do kamery."),
          QString::fromUtf8("Wybierz kamerę i format obrazu. Kamerę ustaw nieruchomo, tak aby widziała cały wyświetlany obraz. Kamera USB może potrzebować chwili po podłączeniu, zanim pojawi się na liście."),
          QString::fromUtf8("Nie widać kamery na liście? Sprawdź, czy jest podłączona i czy system ją wykrył jako urządzenie wideo. Odłącz ją i podłącz ponownie, zamknij inne programy, które mogą jej używać, a potem w TarvonaSystem naciśnij ODŚWIEŻ i wybierz kamerę."),
          QString::fromUtf8("LASER → AUTOMATYCZNE STROJENIE ponawia pomiary obrazu bez zmiany sprawdzonej geometrii. Wspólny profil stanowiska działa we wszystkich scenach. Po udanym pomiarze ręczne suwaki są ukryte. Zmiana jasności projekcji wymaga ponownego strojenia."),
          QString::fromUtf8("OBRAZ KAMERY pokazuje zapas jasności i wahania. Zielony kolor nie gwarantuje wykrycia wszystkich impulsów. Brak aktualnego obrazu sceny zatrzymuje automatyczną detekcję. Komunikat o pominiętych klatkach lub niskim rzeczywistym FPS wskazuje na ograniczenie wydajności albo połączenia."),
          QString::fromUtf8("W starszym trybie ręcznym minimalna powierzchnia plamki odrzuca małe szumy. Maksymalna powierzchnia odrzuca zbyt duże refleksy. Minimalny odstęp między strzałami ogranicza powtórne zliczenie błysku; zbyt duży może też blokować szybkie kolejne strzały."),
          QString::fromUtf8("Stary tryb ręczny pozostaje dla wcześniejszych profili. ZAPISZ DLA SCENY utrwala zmiany, COFNIJ przywraca ostatni zapis lub ustawienia początkowe, a DOMYŚLNE wymaga osobnego zapisu. Zestawy ustawień to opcjonalne wartości początkowe, nie modele laserów.")}},
        {QString::fromUtf8("5. Budowanie scenariuszy"),
         {QString::fromUtf8("Wybierz tło, czasy, aktywny cel i dystans. DODAJ TŁO Z PLIKU importuje własne tło."),
          QString::fromUtf8("DODAJ CEL tworzy kolejny egzemplarz wybranego celu na scenie. DODAJ CEL Z PLIKU dodaje własny obraz celu do biblioteki."),
          QString::fromUtf8("Ukryj menu buildera, złap cel myszą i przesuń go na ekranie. Przytrzymaj Shift i przeciągnij pionowo, aby zmieniać dystans co 1 m."),
          QString::fromUtf8("Cele na scenie mogą mieć różne dystanse, typy i rozmiary. Aktywny cel wybierasz z listy Cele na scenie."),
          QString::fromUtf8("ZAPISZ JAKO NOWY STAGE zapisuje bieżący układ do Moje stage.")}},
        {QString::fromUtf8("6. Cele, scoring i dźwięki"),
         {QString::fromUtf8("Tarcze punktowe liczą punkty według ringów lub stref. Poza tarczą wynik to MISS."),
          QString::fromUtf8("Gongi i stal liczą trafiony/nietrafiony oraz używają dźwięku metalu."),
          QString::fromUtf8("NATURA liczy dziki jako trafiony/nietrafiony. Trafiony dzik znika i po czasie pojawia się kolejny."),
          QString::fromUtf8("Pokazuj przestrzeliny steruje widocznością śladów. Średnicę przestrzeliny ustawiasz w Dźwięk / ślady."),
          QString::fromUtf8("TIMER I WIDOK ustawia wspólny głos Dorvi, głośność, opóźnienie i sygnał startowy dla wszystkich scen."),
          QString::fromUtf8("Scenariusze reaktywne mogą chować trafiony cel, odsłaniać kolejny, karać pudło albo kończyć przebieg po no-shoot.")}},
        {QString::fromUtf8("7. Moje stage i historia"),
         {QString::fromUtf8("Moje stage pokazuje zapisane konfiguracje. OTWÓRZ SCENĘ wyświetla instrukcję; START uruchamiasz dopiero w scenie, kliknięciem lub laserem."),
          QString::fromUtf8("Górny napis SCENARIUSZ rozwija listę szybkiego wyboru zapisanych scenariuszy."),
          QString::fromUtf8("Historia treningów zawiera kalendarz z oznaczonymi dniami treningu. Wybierz dzień, aby zobaczyć jego sesje, strzały, trafienia i łączny czas. WSZYSTKIE DNI przywraca całą listę, a DZIŚ wybiera bieżący dzień. Kliknij sesję, aby otworzyć szczegóły i tabelę strzałów. Historia jest dostępna także w poszczególnych scenach."),
          QString::fromUtf8("Profile i biblioteka pozwalają wybrać strzelca, dodać profil, zobaczyć ranking lokalny oraz importować/eksportować profile i scenariusze."),
          QString::fromUtf8("CSV zapisuje dane sesji do pliku, a RAPORT tworzy HTML gotowy do wydruku albo zapisania jako PDF.")}},
    };
    // The vector lives until the program ends, so callers may hold the reference without copying.
    // Its initialisation runs once, even if two threads make the first call together. An
    // InstructionCard takes its own copy of an entry, which is cheap because QString shares its
    // character data until one side is modified.
    return cards;
}

// Kept apart from manualCards(), so a caller after the eight manual cards does not get this one,
// and asking for one set does not build the other.
const InstructionCardText& serviceInformationCard() {
    // One card has the same shape as an entry above: the title, then the paragraphs in display
    // order, here "1." to "4.". QString::fromUtf8 decodes the literal's bytes, so the source must
    // be compiled with UTF-8 as the encoding of narrow strings; otherwise the Polish letters come
    // out wrong and the strings no longer match their keys.
    static const InstructionCardText card{QString::fromUtf8("Informacje serwisowe"),
                                          {QString::fromUtf8("Przy kontakcie technicznym podaj nazwę scenariusza, typ celu, kamerę, format FPS oraz opis objawu."),
          QString::fromUtf8("Dla problemów z trafieniami podaj profil lasera, próg czerwieni, czułość, min. plamę, max. odbicie i ghost hits."),
          QString::fromUtf8("Dla problemów z geometrią podaj przekątną projekcji, dystans strzelca, tryb kalibracji i błąd weryfikacji."),
          QString::fromUtf8("Pliki konfiguracyjne i eksport CSV są lokalne, więc można je dołączyć do analizy bez łączenia z chmurą.")}};
    // The same object is returned at each call, so the reference stays valid until the program
    // ends.
    return card;
}

}  // namespace tarvona
