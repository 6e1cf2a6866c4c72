#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace tarvona {

// A figure of the statistics: a small grey caption above a value in large
// digits, on a rounded card. The arena's statistics and the run's result show
// their figures in these. Texts are shown as given. Main thread only.
class MetricTileView : public QFrame {
    Q_OBJECT
public:
    MetricTileView(const QString& label, const QString& value, QWidget* parent = nullptr);

    void setTexts(const QString& label, const QString& value);
    QString label() const;
    QString value() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _caption;
    QLabel* _figure;
};

}  // namespace tarvona
