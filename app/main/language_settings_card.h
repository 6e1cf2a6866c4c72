#pragma once

#include <QFrame>

class QAbstractButton;
class QLabel;

namespace tarvona {

class SegmentedButtons;

// The settings card on which the user switches between Polish and English: a
// heading ("Język" under Polish texts, "Language" otherwise) and two segments,
// "Polski" and "English", the one of the language in force marked. Choosing the
// other segment switches the language without waiting for it to be stored.
// Its width is the window's width minus 144, at most 520. Main thread only.
class LanguageSettingsCard : public QFrame {
    Q_OBJECT
public:
    explicit LanguageSettingsCard(QWidget* parent = nullptr);

    QString heading() const;
    QAbstractButton* segment(const QString& languageCode) const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showLanguage();

    QLabel* _heading;
    SegmentedButtons* _segments;
};

}  // namespace tarvona
