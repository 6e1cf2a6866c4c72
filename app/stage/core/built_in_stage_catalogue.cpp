// Built-in catalogue, transcribed from the catalogue tables by a one-off script.
#include "app/stage/core/built_in_stages.h"

#include <cstdint>

#include "app/stage/core/target_type_definition.h"

namespace tarvona {

namespace {

// A placed target whose width and height scales are equal.
StageTargetInstance target(std::int64_t type, std::int64_t gong, std::int64_t distance, Point position, double scale,
                           double appearAtSeconds, double exposureSeconds) {
    // Type, gong and distance are all 64-bit integers, so swapped arguments still compile.
    // target(3, 1, 5, ...) means type 3, gong 1, distance index 5.
    StageTargetInstance placed;
    placed.targetTypeIndex = type;
    placed.gongIndex = gong;
    placed.distanceIndex = distance;
    placed.position = position;
    placed.widthScale = scale;
    placed.heightScale = scale;
    placed.appearAtSeconds = appearAtSeconds;
    placed.exposureSeconds = exposureSeconds;
    return placed;
}

// The values every built-in stage shares.
StageConfiguration commonStage() {
    // Each block in makeBuiltInStages starts from this stage and then sets its own values. A field
    // set neither here nor there keeps the default of StageConfiguration, so a new field with
    // another built-in value belongs here.
    StageConfiguration stage;
    stage.builtIn = true;
    stage.instructions = "";
    stage.targetScale = 1.0;
    stage.backgroundDimOpacity = 0.6;
    // Index and name are stored side by side and nothing here ties them, so change both together;
    // the same holds for the path and the speed below.
    stage.movingObjectIndex = 0;
    stage.movingObjectName = "Postać treningowa";
    stage.motionPathIndex = 0;
    stage.motionPathName = "Lewo-prawo";
    stage.motionSpeedIndex = 1;
    stage.motionSpeedName = "Średnio";
    stage.motionDelaySeconds = 1;
    stage.motionRepeatCount = 4;
    stage.voiceProfileIndex = 0;
    stage.shotSoundIndex = 0;
    // No block changes this. Stages that want another gong give it to the single targets, as Plate
    // Rack 6 does with gong 1.
    stage.gongIndex = 0;
    stage.hitMarkerDiameter = 30.0;
    stage.roundCount = 1;
    // No block turns this on, so each built-in stage starts without it although the motion values
    // above are filled in.
    stage.movingTargets = false;
    stage.speakTargetInstructions = false;
    stage.showInactiveTargets = false;
    stage.targetBoardVisible = true;
    stage.physicalTargetSheet = false;
    stage.advanceOnMiss = false;
    stage.maxErrors = -1;
    stage.autoRepeat = false;
    stage.repeatBreakSeconds = 2;
    stage.lowLight = false;
    return stage;
}

// Each stage gets a block of its own so that the name stage can be used again and no value leaks
// from one stage into the next. The order of the blocks is the order of the list; a stage put in
// the middle shifts the index of all that follow.
std::vector<StageConfiguration> makeBuiltInStages() {
    std::vector<StageConfiguration> stages;
    {
        StageConfiguration stage = commonStage();
        stage.name = "IPSC Short";
        stage.description = "ciemna hala / tarcza 15 m";
        stage.category = "IPSC";
        stage.engine = "builder";
        stage.favorite = true;
        // A position in builtInBackgrounds: 0 is its first entry, the dark hall that the
        // description speaks of.
        stage.backgroundIndex = 0;
        // An index, not metres. Each description here that names a distance fits metres = index +
        // 5: 10 goes with 15 m, 2 with 7 m and 20 with 25 m.
        stage.distanceIndex = 10;
        stage.targetTypeIndex = 0;
        // The exposure of the target below repeats this number by hand; change both, or the
        // target's time and the stage's part company.
        stage.parTimeSeconds = 10.0;
        stage.shotLimit = 0;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        stage.targets = {
            target(0, 0, 10, {0.29, 0.55}, 1.0, 0.0, 10.0)};
        // The subscript repeats targetTypeIndex and must change with it, or the stage would list
        // the zones of another target. The table must have an entry there.
        stage.targetHitboxes = builtInTargetTypes()[0].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Steel Drill";
        stage.description = "jasna hala / gong i timer";
        stage.category = "STEEL";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 1;
        stage.distanceIndex = 20;
        stage.targetTypeIndex = 3;
        stage.parTimeSeconds = 8.0;
        stage.shotLimit = 1;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        // The only built-in stage with this mode; the others use standard, sequence or
        // stopOnNoShoot.
        stage.reactionMode = "hideOnHit";
        stage.missReaction = "none";
        stage.hitSound = "metaliczny ping";
        stage.targets = {
            target(3, 0, 20, {0.29, 0.55}, 1.0, 0.0, 8.0)};
        stage.targetHitboxes = builtInTargetTypes()[3].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "SPORT";
        stage.description = "sportowa 25 m / tarcza TS-2 / 10 strzałów";
        stage.category = "SPORT";
        stage.engine = "builder";
        stage.favorite = true;
        stage.backgroundIndex = 6;
        stage.distanceIndex = 20;
        stage.targetTypeIndex = 9;
        // The zero goes together with timedTargets off and an exposure of 999 s; the two NATURA
        // stages use the same three values.
        stage.parTimeSeconds = 0.0;
        // The description quotes this count and the 25 m of the distance index, so keep the text
        // in step.
        stage.shotLimit = 10;
        stage.timedTargets = false;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        stage.targets = {
            target(9, 0, 20, {0.5, 0.52}, 1.0, 0.0, 999.0)};
        stage.targetHitboxes = builtInTargetTypes()[9].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "NATURA";
        stage.description = "las / dziki 2D i 2.5D / hit-miss";
        stage.category = "NATURA";
        stage.engine = "builder";
        stage.favorite = true;
        stage.backgroundIndex = 3;
        stage.distanceIndex = 20;
        // The targets below mix types 11 and 12; as in every stage here, this field holds the type
        // of the first one.
        stage.targetTypeIndex = 11;
        stage.parTimeSeconds = 0.0;
        stage.shotLimit = 0;
        stage.timedTargets = false;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "natural hit";
        // Distance and height on the picture go together: from index 18 to 25 the y value falls
        // from 0.72 to 0.56, so farther animals stand higher up the scene. The scale stays 1.45
        // for all.
        stage.targets = {
            target(11, 0, 18, {0.04, 0.72}, 1.45, 0.0, 999.0),
            target(12, 0, 20, {0.22, 0.66}, 1.45, 0.0, 999.0),
            target(11, 0, 23, {0.5, 0.6}, 1.45, 0.0, 999.0),
            target(12, 0, 25, {0.78, 0.56}, 1.45, 0.0, 999.0)};
        // Written out by hand for both animal types, so a change to types 11 or 12 in the table
        // does not reach this list.
        stage.targetHitboxes = {
            {"dzik", "sylwetka ruchomego dzika", "hit"},
            {"poza", "obszar poza sylwetka", "miss"}};
        stage.stageFeatures = natureStageFeatures();
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Bill Drill";
        stage.description = "IPSC / 6 strzałów / jedna tarcza / 7 m";
        stage.category = "IPSC";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 9;
        stage.distanceIndex = 2;
        stage.targetTypeIndex = 0;
        stage.parTimeSeconds = 12.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        stage.targets = {
            target(0, 0, 2, {0.5, 0.55}, 1.0, 0.0, 12.0)};
        stage.targetHitboxes = builtInTargetTypes()[0].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "El Presidente";
        stage.description = "IPSC / 3 tarcze / 12 strzałów / przejścia";
        stage.category = "IPSC";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 9;
        stage.distanceIndex = 5;
        stage.targetTypeIndex = 0;
        stage.parTimeSeconds = 18.0;
        stage.shotLimit = 12;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        // The three stand at one height and one distance, 0.2 apart and even about the middle of
        // the picture. All are exposed for the full 18 s of the par time.
        stage.targets = {
            target(0, 0, 5, {0.3, 0.55}, 1.0, 0.0, 18.0),
            target(0, 0, 5, {0.5, 0.55}, 1.0, 0.0, 18.0),
            target(0, 0, 5, {0.7, 0.55}, 1.0, 0.0, 18.0)};
        stage.targetHitboxes = builtInTargetTypes()[0].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Low Ready First Shot";
        stage.description = "pierwszy strzał z pozycji gotowości / 7 m";
        stage.category = "SPORT";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 7;
        stage.distanceIndex = 2;
        stage.targetTypeIndex = 6;
        stage.parTimeSeconds = 6.0;
        stage.shotLimit = 10;
        stage.timedTargets = true;
        stage.randomizeTargets = true;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        stage.targets = {
            target(6, 0, 2, {0.5, 0.55}, 1.0, 0.0, 6.0)};
        stage.targetHitboxes = builtInTargetTypes()[6].hitboxes;
        // Replaces the shared values: this is the one built-in stage that repeats, with a break of
        // 3 s instead of 2. Both lines must stay above the push_back, since the stage is moved
        // away there.
        stage.autoRepeat = true;
        stage.repeatBreakSeconds = 3;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Transition Drill";
        stage.description = "trzy cele po kolei / praca na przejściach / 10 m";
        stage.category = "IPSC";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 9;
        stage.distanceIndex = 5;
        stage.targetTypeIndex = 0;
        stage.parTimeSeconds = 10.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "sequence";
        stage.missReaction = "penalty";
        stage.hitSound = "suchy hit";
        // The description has the targets taken in turn, and they are listed from left to right.
        // The middle one lies two index steps farther than the outer pair and a little higher, at
        // y = 0.5.
        stage.targets = {
            target(0, 0, 5, {0.26, 0.55}, 1.0, 0.0, 10.0),
            target(0, 0, 7, {0.5, 0.5}, 1.0, 0.0, 10.0),
            target(0, 0, 5, {0.74, 0.55}, 1.0, 0.0, 10.0)};
        stage.targetHitboxes = builtInTargetTypes()[0].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Timed Peek";
        stage.description = "cele pojawiające się na krótko";
        stage.category = "IPSC";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 11;
        stage.distanceIndex = 7;
        stage.targetTypeIndex = 0;
        stage.parTimeSeconds = 12.0;
        stage.shotLimit = 4;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        // The windows follow from start plus exposure: 1.0 to 3.2, 3.8 to 5.8, 6.4 to 8.4 and 9.0
        // to 11.0 s. They never overlap, leave 0.6 s between targets, and end 1 s inside the par
        // time of 12 s. Moving one start means moving the later ones to keep this.
        stage.targets = {
            target(0, 0, 7, {0.4, 0.54}, 1.0, 1.0, 2.2),
            target(0, 0, 8, {0.62, 0.52}, 1.0, 3.8, 2.0),
            target(0, 0, 9, {0.44, 0.55}, 1.0, 6.4, 2.0),
            target(0, 0, 8, {0.66, 0.51}, 1.0, 9.0, 2.0)};
        stage.targetHitboxes = builtInTargetTypes()[0].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Plate Rack 6";
        stage.description = "6 gongów kolejno / stal / 10 m";
        stage.category = "STEEL";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 8;
        stage.distanceIndex = 5;
        stage.targetTypeIndex = 3;
        stage.parTimeSeconds = 12.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "sequence";
        stage.missReaction = "penalty";
        stage.hitSound = "metaliczny ping";
        // Six plates in a row at y = 0.48, from x = 0.25 to 0.75 in steps of 0.1. The reduced
        // scale of 0.75 suits the narrow step: raising it brings neighbours closer to touching.
        stage.targets = {
            target(3, 1, 5, {0.25, 0.48}, 0.75, 0.0, 12.0),
            target(3, 1, 5, {0.35, 0.48}, 0.75, 0.0, 12.0),
            target(3, 1, 5, {0.45, 0.48}, 0.75, 0.0, 12.0),
            target(3, 1, 5, {0.55, 0.48}, 0.75, 0.0, 12.0),
            target(3, 1, 5, {0.65, 0.48}, 0.75, 0.0, 12.0),
            target(3, 1, 5, {0.75, 0.48}, 0.75, 0.0, 12.0)};
        stage.targetHitboxes = builtInTargetTypes()[3].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Losowe Gongi";
        stage.description = "stal / losowa kolejność i pozycje";
        stage.category = "STEEL";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 8;
        stage.distanceIndex = 8;
        stage.targetTypeIndex = 3;
        stage.parTimeSeconds = 14.0;
        stage.shotLimit = 8;
        stage.timedTargets = true;
        stage.randomizeTargets = true;
        stage.reactionMode = "sequence";
        stage.missReaction = "penalty";
        stage.hitSound = "metaliczny ping";
        stage.targets = {
            target(3, 0, 6, {0.34, 0.46}, 1.0, 0.0, 14.0),
            target(3, 1, 8, {0.5, 0.55}, 1.0, 0.0, 14.0),
            target(3, 2, 10, {0.66, 0.46}, 1.0, 0.0, 14.0)};
        stage.targetHitboxes = builtInTargetTypes()[3].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "IDPA Control";
        stage.description = "IDPA / kontrola stref / 10 strzałów";
        stage.category = "IDPA";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 7;
        stage.distanceIndex = 5;
        stage.targetTypeIndex = 1;
        stage.parTimeSeconds = 20.0;
        stage.shotLimit = 10;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "suchy hit";
        stage.targets = {
            target(1, 0, 5, {0.5, 0.55}, 1.0, 0.0, 20.0)};
        // Written out here rather than read from the table, so later changes to type 1 there do
        // not show in this stage. The third value of each row is the score as text, not a number.
        stage.targetHitboxes = {
            {"-0", "centrum i głowa", "0 kary"},
            {"-1", "strefa pośrednia", "-1"},
            {"-3", "zewnętrzna strefa", "-3"}};
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "NATURA Losowa";
        stage.description = "las / pojedyncze dziki / losowe dystanse";
        stage.category = "NATURA";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 12;
        stage.distanceIndex = 20;
        stage.targetTypeIndex = 11;
        stage.parTimeSeconds = 0.0;
        stage.shotLimit = 0;
        stage.timedTargets = false;
        stage.randomizeTargets = true;
        stage.reactionMode = "standard";
        stage.missReaction = "none";
        stage.hitSound = "natural hit";
        // Depth is kept by hand in three values at once: as the distance index goes 16, 20, 24,
        // the scale goes 1.7, 1.55, 1.45 and y goes 0.68, 0.6, 0.54. A moved target needs all
        // three adjusted to look right.
        stage.targets = {
            target(11, 0, 16, {0.12, 0.68}, 1.7, 0.0, 999.0),
            target(12, 0, 20, {0.46, 0.6}, 1.55, 0.0, 999.0),
            target(11, 0, 24, {0.74, 0.54}, 1.45, 0.0, 999.0)};
        // No zones at all, so whatever reads this list has to accept an empty one.
        stage.targetHitboxes = {};
        stage.stageFeatures = natureStageFeatures();
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Auto Sytuacyjne";
        stage.description = "pojazdy / sekwencja / trening sytuacyjny";
        stage.category = "SYTUACYJNE";
        // One of two stages whose engine is not builder; Vehicle Escape is the other, with an
        // engine name of its own.
        stage.engine = "parking";
        stage.favorite = false;
        stage.backgroundIndex = 5;
        stage.distanceIndex = 12;
        stage.targetTypeIndex = 13;
        stage.parTimeSeconds = 20.0;
        stage.shotLimit = 8;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "sequence";
        stage.missReaction = "escape";
        stage.hitSound = "suchy hit";
        // The exposure of 999 s is longer than the par time of 20 s, so the par time runs out
        // first. Index 10 to 14 again goes with a falling scale, 1.22 to 0.98, and a falling y.
        stage.targets = {
            target(13, 0, 10, {0.32, 0.57}, 1.22, 0.0, 999.0),
            target(14, 0, 12, {0.6, 0.51}, 1.08, 0.0, 999.0),
            target(13, 0, 14, {0.76, 0.47}, 0.98, 0.0, 999.0)};
        // The zones are those of type 13, the first car; the type 14 car in the middle has none of
        // its own here.
        stage.targetHitboxes = builtInTargetTypes()[13].hitboxes;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "No-shoot Decision";
        stage.description = "cele po kolei i no-shoot / decyzja";
        stage.category = "SYTUACYJNE";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 11;
        stage.distanceIndex = 10;
        stage.targetTypeIndex = 6;
        stage.parTimeSeconds = 16.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "stopOnNoShoot";
        stage.missReaction = "penalty";
        stage.hitSound = "suchy hit";
        // Everything appears at 0 s. The targets of types 5 and 16 are exposed for 2.4 and 2.6 s,
        // while the other three carry 999 s and outlast the par time of 16 s.
        stage.targets = {
            target(6, 0, 7, {0.34, 0.55}, 1.1, 0.0, 999.0),
            target(5, 0, 8, {0.56, 0.55}, 1.08, 0.0, 2.4),
            target(15, 0, 7, {0.64, 0.57}, 1.12, 0.0, 999.0),
            target(16, 0, 9, {0.4, 0.53}, 1.08, 0.0, 2.6),
            target(6, 0, 8, {0.72, 0.51}, 1.08, 0.0, 999.0)};
        stage.targetHitboxes = {
            {"centrum", "cel właściwy", "5 pkt"},
            {"no-shoot", "cel zakazany", "kara"}};
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Reactive Pop-up";
        stage.description = "cele po kolei / trafiony znika i odsłania następny";
        stage.category = "SYTUACYJNE";
        stage.engine = "builder";
        stage.favorite = true;
        stage.backgroundIndex = 11;
        stage.distanceIndex = 8;
        stage.targetTypeIndex = 6;
        stage.parTimeSeconds = 18.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "sequence";
        stage.missReaction = "penalty";
        stage.hitSound = "suchy hit";
        // All four start at 0 s and outlast the 18 s par time, so the one-after-another order in
        // the description does not come from these times; compare Timed Peek, where the times make
        // it.
        stage.targets = {
            target(6, 0, 6, {0.3, 0.55}, 1.15, 0.0, 999.0),
            target(6, 0, 7, {0.52, 0.52}, 1.12, 0.0, 999.0),
            target(6, 0, 8, {0.72, 0.49}, 1.08, 0.0, 999.0),
            target(15, 0, 7, {0.64, 0.54}, 1.1, 0.0, 999.0)};
        stage.targetHitboxes = {
            {"centrum", "cel właściwy", "5 pkt"},
            {"obrzeże", "zewnętrzny obrys", "2 pkt"},
            {"miss", "poza celem", "kara za pudło"}};
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "No-shoot Stop";
        stage.description = "cel zakazany kończy przebieg / trening decyzji";
        stage.category = "SYTUACYJNE";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 11;
        stage.distanceIndex = 9;
        stage.targetTypeIndex = 6;
        stage.parTimeSeconds = 16.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "stopOnNoShoot";
        stage.missReaction = "penalty";
        stage.hitSound = "suchy hit";
        stage.targets = {
            target(6, 0, 7, {0.32, 0.55}, 1.12, 0.0, 999.0),
            target(5, 0, 8, {0.54, 0.55}, 1.1, 0.0, 2.2),
            target(6, 0, 9, {0.72, 0.5}, 1.06, 0.0, 999.0)};
        // The second row's text promises a stop, which goes with reactionMode stopOnNoShoot above;
        // change the two together.
        stage.targetHitboxes = {
            {"cel", "trafienie celu właściwego", "5 pkt"},
            {"no-shoot", "trafienie zakazane", "-10 i stop"}};
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Low-light Decision";
        stage.description = "ciemna scena / latarka mentalna / cele i no-shoot";
        stage.category = "SYTUACYJNE";
        stage.engine = "builder";
        stage.favorite = false;
        stage.backgroundIndex = 10;
        stage.distanceIndex = 8;
        stage.targetTypeIndex = 6;
        stage.parTimeSeconds = 20.0;
        stage.shotLimit = 8;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "sequence";
        stage.missReaction = "escape";
        stage.hitSound = "suchy hit";
        // Nearly the layout of No-shoot Stop: types 6, 5, 6 at distance indices 7, 8, 9, with 2.2
        // s for the middle one. The mode differs, though: it is sequence here.
        stage.targets = {
            target(6, 0, 7, {0.3, 0.55}, 1.12, 0.0, 999.0),
            target(5, 0, 8, {0.56, 0.54}, 1.1, 0.0, 2.2),
            target(6, 0, 9, {0.74, 0.5}, 1.06, 0.0, 999.0)};
        stage.targetHitboxes = {
            {"cel", "widoczny cel właściwy", "5 pkt"},
            {"no-shoot", "biała tarcza zakazana", "-10"}};
        stage.lowLight = true;
        stages.push_back(std::move(stage));
    }
    {
        StageConfiguration stage = commonStage();
        stage.name = "Vehicle Escape";
        stage.description = "pojazd ucieka po pudle / trafiony znika";
        stage.category = "SYTUACYJNE";
        stage.engine = "vehicleEscape";
        stage.favorite = false;
        stage.backgroundIndex = 5;
        stage.distanceIndex = 12;
        stage.targetTypeIndex = 13;
        stage.parTimeSeconds = 18.0;
        stage.shotLimit = 6;
        stage.timedTargets = true;
        stage.randomizeTargets = false;
        stage.reactionMode = "sequence";
        stage.missReaction = "escape";
        stage.hitSound = "suchy hit";
        // The same car types and distance indices as Auto Sytuacyjne, placed slightly differently.
        // The two lists are separate, so a change to one does not reach the other.
        stage.targets = {
            target(13, 0, 10, {0.28, 0.58}, 1.2, 0.0, 999.0),
            target(14, 0, 12, {0.58, 0.52}, 1.08, 0.0, 999.0),
            target(13, 0, 14, {0.78, 0.48}, 0.98, 0.0, 999.0)};
        stage.targetHitboxes = {
            {"nadwozie", "widoczny obszar auta", "hit"},
            {"poza", "pudło powoduje ucieczkę", "kara"}};
        stages.push_back(std::move(stage));
    }
    return stages;
}

}  // namespace

// The list is built once, on the first call, and shared from then on as const, so a caller that
// wants to edit a stage must copy it. Building it inside the function also keeps it clear of the
// start-up order of static objects in different files, since it uses the target type table.
const std::vector<StageConfiguration>& builtInStages() {
    static const std::vector<StageConfiguration> stages = makeBuiltInStages();
    return stages;
}

// The same target as in IPSC Short but exposed for 30 s instead of 10. The vector is made new on
// each call, so the caller owns it and may change it freely.
std::vector<StageTargetInstance> initialBuilderTargets() {
    return {target(0, 0, 10, {0.29, 0.55}, 1.0, 0.0, 30.0)};
}

}  // namespace tarvona
