#include <QStringList>
#include <algorithm>

#include "app/l10n/translated_literals.h"
#include "app/main/trainer_home.h"
#include "app/ui/notification_bar.h"

namespace tarvona {

void TrainerHome::_noticeDamagedFile(const char* polishText) {
    NotificationBar* bar = notificationBar();
    if (!bar || !_mounted) return;
    if (std::find(_damagedFileNotices.begin(), _damagedFileNotices.end(), polishText) != _damagedFileNotices.end()) {
        return;
    }
    _damagedFileNotices.push_back(polishText);
    QStringList lines;
    for (const char* text : _damagedFileNotices) lines.append(localizedLiteral(bar, QString::fromUtf8(text)));
    // Kept until dismissed: the shooter must get to read it. A blank line between notices.
    bar->show(lines.join(QStringLiteral("\n\n")), std::chrono::milliseconds::zero());
}

}  // namespace tarvona
