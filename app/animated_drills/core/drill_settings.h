#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tarvona {

// The three animated drills; the index is stored and compared.
enum class DrillKind { biathlon, tunnel, command };
inline constexpr std::array<std::string_view, 3> drillKindNames{"biathlon", "tunnel", "command"};

// Fixed facts of a drill kind.
struct DrillInfo {
    std::string title;       // the scene name and the dialog's title: "Biathlon zimowy" …
    std::string subtitle;    // the catalogue card's line
    std::string storageKey;  // "drill_" + value name + "_sessions": history, rounds, zoom and laser tuning
    std::string asset;       // the backdrop: "assets/images/drill-" + value name + "-v1.png"

    static DrillInfo of(DrillKind kind);
};

// The phase of one drill round. Phases are only compared, never stored or ordered.
enum class DrillPhase {
    cue,        // the command is being spoken (command drill only)
    live,       // the shooting window
    between,    // the mechanism resets after a biathlon or command round
    returning,  // the tunnel target travels back
};

// The kinds of command: colours, symbols, or the two in turn.
inline constexpr std::array<std::string_view, 3> drillRuleNames{"color", "symbol", "mixed"};

// The settings of one drill run. The model relies on positive times and on the
// ranges the settings reader guarantees.
struct DrillSettings {
    int rounds = 5;
    double limit = 15.0;   // seconds of a biathlon or command round's window
    double travel = 3.0;   // seconds the tunnel target takes to come near, and to go back
    double hold = 3.0;     // seconds the tunnel target stays near
    double size = 1.0;     // target size factor
    bool snow = true;      // falling snow over the biathlon range
    bool random = true;    // random layout, commanded panel and lane each round
    bool voice = true;     // speak the command before each command round
    double volume = 0.8;   // loudness of the spoken command, 0..1
    std::string rule = "mixed";  // one of drillRuleNames

    // The ten keys in their stored order, the five times and factors as reals.
    Json toJson() const;
    // The validating reader: every key present, of its type and within its range;
    // otherwise GameSettingsFormatError "Nieprawidłowe ustawienia sceny".
    static DrillSettings fromJson(const Json& map);

    friend bool operator==(const DrillSettings&, const DrillSettings&) = default;
};

// One spoken command: the recording's name and the word shown on screen.
struct DrillCommand {
    std::string_view clip;
    std::string_view text;
};

// Colours 0..5, then symbols 0..5 at 6..11.
inline constexpr std::array<DrillCommand, 12> drillCommands{{
    {"red", "CZERWONY"},
    {"blue", "NIEBIESKI"},
    {"green", "ZIELONY"},
    {"yellow", "ŻÓŁTY"},
    {"orange", "POMARAŃCZOWY"},
    {"purple", "FIOLETOWY"},
    {"circle", "KOŁO"},
    {"triangle", "TRÓJKĄT"},
    {"square", "KWADRAT"},
    {"star", "GWIAZDA"},
    {"diamond", "ROMB"},
    {"cross", "KRZYŻ"},
}};

}  // namespace tarvona
