/*
 * Supplies the fixed table of course stages and the text for a stage's distance. The table is
 * built once and lives until the program ends, so references to its stages stay valid.
 */
#include "app/qualification/core/qualification_course.h"

#include "engine/core/decimal_text.h"

namespace tarvona {

std::string QualificationStage::distanceLabel() const {
    return std::to_string(yards) + " yd / " + fixedDecimalText(yards * 0.9144, 2) + " m";
}

const std::array<QualificationStage, 10>& qualificationCourse() {
    // Each row is yards, rounds, seconds, instruction. The position is the stage index that run
    // records store, and the full course's 100 points rest on the rounds adding up to 50.
    static const std::array<QualificationStage, 10> course{{
        {3, 6, 6, "Z kabury: 3 strzały tylko ręką dominującą, zmiana ręki i 3 strzały drugą ręką."},
        {5, 3, 3, "Z kabury: 3 strzały."},
        {5, 3, 2, "Z pozycji gotowości: 3 strzały."},
        {5, 6, 4, "Z pozycji gotowości: 6 strzałów."},
        {7, 5, 5, "Z kabury: 5 strzałów."},
        {7, 8, 8, "Z gotowości: 4 strzały, przeładowanie pustej broni, kolejne 4 strzały."},
        {7, 5, 4, "Z pozycji gotowości: 5 strzałów."},
        {15, 3, 6, "Z kabury: 3 strzały."},
        {15, 3, 5, "Z pozycji gotowości: 3 strzały."},
        {25, 8, 20, "Z kabury: 4 strzały stojąc, następnie 4 strzały klęcząc."},
    }};
    return course;
}

}  // namespace tarvona
