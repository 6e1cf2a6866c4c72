#pragma once

class QWidget;

namespace tarvona {

struct TrainingCenterEntry;

// The picture over the upper part of an entry's card, made for that card (the
// card takes it over): for a built-in entry the picture of its scenario, for a
// stage named exactly "Auto Sytuacyjne" or "Vehicle Escape" its car-park
// picture; nullptr for every other entry, whose card shows its background.
// Pictures are decoded off the main thread; the card shows its gradient until
// the picture is in. Main thread only.
QWidget* trainingCenterPicture(const TrainingCenterEntry& entry);

}  // namespace tarvona
