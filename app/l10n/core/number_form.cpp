/*
 * Gives numbers in a text their Polish decimal comma by scanning for runs of digits and points,
 * and formats single numbers for either language. Both work on text, so digits are not parsed or
 * rounded again when the comma is put in.
 */
#include "app/l10n/core/number_form.h"

#include "engine/core/decimal_text.h"

namespace tarvona::l10n {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string withDecimalCommas(std::string_view text) {
    std::string result(text);
    std::size_t i = 0;
    while (i < result.size()) {
        if (!digit(result[i])) {
            ++i;
            continue;
        }
        // One run of digits and points that begins and ends with a digit.
        std::size_t end = i;
        std::size_t points = 0;
        // A point joins the run only between two digits. Looking back at end − 1 stays in range
        // because a run starts with a digit.
        while (end < result.size() && (digit(result[end]) || (result[end] == '.' && end + 1 < result.size() &&
                                                               digit(result[end + 1]) && digit(result[end - 1])))) {
            if (result[end] == '.') ++points;
            ++end;
        }
        // "11.4" has one point and changes; "1.2.3" has two and stays.
        if (points == 1) {
            for (std::size_t j = i; j < end; ++j) {
                if (result[j] == '.') result[j] = ',';
            }
        }
        // Continuing after the whole run keeps the tail "2.3" of "1.2.3" from being taken for a
        // number.
        i = end;
    }
    return result;
}

std::string localDecimalText(double x, int decimals, bool english) {
    const std::string text = fixedDecimalText(x, decimals);
    return english ? text : withDecimalCommas(text);
}

}  // namespace tarvona::l10n
