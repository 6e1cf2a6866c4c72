/*
 * Compares run-time classes alone: painters of one class count as equal.
 */
#include "app/training/target_painter.h"

#include <typeinfo>

namespace tarvona {

bool TargetPainter::shouldRepaint(const TargetPainter& previous) const { return typeid(previous) != typeid(*this); }

}  // namespace tarvona
